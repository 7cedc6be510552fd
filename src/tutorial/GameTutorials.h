#pragma once

#include "tutorial/TutorialBase.h"

#include <memory>
#include <vector>

namespace ember::tutorial {

// One tutorial of the game and the one of the same list that must be complete before it, if any.
struct ListedTutorial {
    std::shared_ptr<TutorialBase> tutorial;
    TutorialBase* required = nullptr;
};

// The game's tutorials, newly made, in the order in which the manager lists them: the first city's chain, each after
// the one before it, then those that wait for a moment of their own.
std::vector<ListedTutorial> GameTutorials();

} // namespace ember::tutorial
