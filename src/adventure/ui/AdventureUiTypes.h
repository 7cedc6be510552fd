#pragma once

namespace ember::adventure {

// The components and screens of the interface over the adventure map.
void RegisterAdventureUiTypes();

} // namespace ember::adventure
