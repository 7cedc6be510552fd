#pragma once

namespace ember::adventure {
class IAdventureContext;
class IEntity;
} // namespace ember::adventure

namespace ember::test {

// What a player reads off a thing of the land before choosing what to work, as the plays that play a city's quests
// choose: by pointer or by the game's own commands alike.

// The levels of the enemies that a creature brings to a fight, as its tooltip tells them against heroes of the first
// level; 0 for what is no creature.
int Strength(const adventure::IAdventureContext& land, const adventure::IEntity& entity);

// An obstacle that only asks for work: no creature, survivor or refilling cache. Clearing such ones opens the way.
bool IsPlainObstacle(const adventure::IAdventureContext& land, const adventure::IEntity& entity);

} // namespace ember::test
