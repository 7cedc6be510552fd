#pragma once

#include "base/Describe.h"

#include <string>
#include <string_view>
#include <vector>

namespace ember::tutorial {

// All that the player's progress keeps of the tutorial. The rest is worked out from it at every start.
class TutorState {
public:
    bool IsFirstBattleStarted = false;
    // Won or lost.
    bool IsFirstBattleFinished = false;

    bool IsTutorComplete(std::string_view id) const;
    void Complete(std::string id) { _completedTutors.push_back(std::move(id)); }
    // Takes a completion back, so that the tutorial runs again.
    void Reopen(std::string_view id);

private:
    std::vector<std::string> _completedTutors;
    DESCRIBE(TutorState, void, IsFirstBattleStarted, IsFirstBattleFinished, _completedTutors);
};

// How everybody but the commands sees the record.
using ITutorState = const TutorState;

struct TutorialStartedEvent {
    std::string TutorialId;
};

struct TutorialStepEvent {};

struct TutorialCompleteEvent {
    std::string TutorialId;
};

} // namespace ember::tutorial
