/*
 * Marks the quests of the current city as finished by running a command of its own on the
 * session's progress, so a session must be running.
 */
#include "support/FinishedBook.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestsState.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/commands/BaseCommand.h"
#include "session/progress/PlayerProgress.h"

namespace ember::test {
namespace {

using session::GameSession;

class FinishQuestsCommand final : public session::BaseCommand {
    void ExecuteInternal() override {
        const std::string cityId = Progress().CitiesState.CurrentCityId();
        quests::QuestsState& book = Progress().CitiesState.Get(cityId).GetQuestsState();
        // The same city id picks both the saved state and the config, so the quests marked belong
        // to the book changed. The city must have a quest board.
        const quests::QuestBoardConfig& board = *GameSession::GetConfigs().AllCitiesConfig().Get(cityId).QuestBoard();
        // Pointers let one loop go over both lists without copying them.
        for (const auto* list : {&board.Main(), &board.Side()})
            for (const quests::QuestConfig& quest : *list)
                book.Stage[quest.Id()] = quests::QuestStage::Finished;
        // Finished quests must not go on holding places in the book.
        book.Slots.clear();
    }
};

} // namespace

void FinishTheBook() {
    FinishQuestsCommand().Execute();
}

} // namespace ember::test
