#pragma once

namespace ember::battle {

// The battle's described types, for content to name.
void RegisterBattleTypes();

} // namespace ember::battle
