#pragma once

#include "city/root/CityCoreTest.h"
#include "quests/QuestsModel.h"

namespace ember::quests {

// The fixture city with a quest board of the test's own, entered as the game does.
class QuestBookTest : public city::CityCoreTest {
protected:
    // `board` is the body of a "QuestBoardConfig" asset; its task kinds need no entry.
    void UseBoard(std::string_view board) { AddContent("Fixture/City.json", test::FixtureCityWithQuestBoard(board)); }

    static QuestsModel& Book() { return Required(Core()->QuestsModel()); }
    static const QuestsState& Quests() { return Record().GetQuestsState(); }
    static QuestStage StageOf(const std::string& id) { return Quests().GetStage(id); }
    static std::vector<std::string> SlotIds() {
        std::vector<std::string> ids;
        for (const IQuestModel* model : Book().SlotModels())
            ids.push_back(model->Id());
        return ids;
    }
};

} // namespace ember::quests
