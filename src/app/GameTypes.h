#pragma once

namespace ember::app {

// Fills the type registry with everything that content and saves may name. Called before any thread starts.
void RegisterGameTypes();

} // namespace ember::app
