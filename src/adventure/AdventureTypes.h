#pragma once

namespace ember::adventure {

// The adventure's types that content and saves name: entity configurations and placements, the components they
// author, and the scene components of map entities and heroes.
void RegisterAdventureTypes();

} // namespace ember::adventure
