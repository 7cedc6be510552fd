#pragma once

namespace ember::tutorial {

// Lets content name the tutorials' windows and their steps.
void RegisterTutorialTypes();

} // namespace ember::tutorial
