#pragma once

#include <string>

// The quest book's news on the global bus.
namespace ember::quests {

// A slot has been filled or emptied.
struct QuestSlotsUpdatedEvent {};

// A quest's task is done, and its reward waits.
struct QuestCompletedEvent {
    std::string QuestId;
};

} // namespace ember::quests
