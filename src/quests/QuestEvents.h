#pragma once

#include <string>

// The quests' news on the global bus. The quest commands publish the state events while they run; the quest book
// queues them and reacts on its next update, and only then publishes what screens listen to.
namespace ember::quests {

struct QuestStateActivateEvent {
    std::string Id;
};

struct QuestStateCompleteEvent {
    std::string Id;
};

struct QuestStateFinishEvent {
    std::string Id;
};

// Every quest book starts again: the event names no city.
struct AllQuestClearEvent {};

struct QuestActivatedEvent {
    std::string Id;
};

// A quest's task is done, and its reward waits.
struct QuestCompletedEvent {
    std::string Id;
};

// Its reward has been taken.
struct QuestFinishedEvent {
    std::string Id;
};

// A quest's progress has changed.
struct QuestIncrementEvent {
    std::string Id;
};

// A slot has been filled or emptied.
struct QuestSlotsUpdatedEvent {};

struct QuestsInitializedEvent {};

// A quest book row's Go button was pressed.
struct QuestGoButtonEvent {};

} // namespace ember::quests
