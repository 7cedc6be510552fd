#include "quests/QuestBookTest.h"

#include "city/screens/MainScreenTest.h"
#include "cutscenes/CutsceneManager.h"
#include "quests/screens/QuestBookUI.h"
#include "shop/screens/RewardPopups.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::quests {
namespace {

using testing::ElementsAre;

std::string Quest(std::string_view id, std::string_view type, std::string_view task, std::string_view extra = "") {
    return fmt::format(R"({{"id": "{}", "type": "{}", "task": {}, "priority": 5,
        "reward": {{"$type": "RewardItem", "itemId": "Gem", "count": 1}}{}}})",
                       id, type, task, extra);
}

constexpr char Build[] = R"({"$type": "QuestTaskBuildingConstruct", "id": "Fixture/Infirmary"})";
constexpr char EatMany[] = R"({"$type": "QuestTaskCitizenEat", "count": 1000})";
constexpr char EatNone[] = R"({"$type": "QuestTaskCitizenEat", "count": 0})";

std::string After(std::string_view id) {
    return fmt::format(R"(, "requirements": [{{"$type": "RequirementQuestCompleted", "questId": "{}"}}])", id);
}

class QuestBookScreenTest : public city::MainScreenTest {
protected:
    // The fixture's chest gives to the running city, and shows a picture when it opens.
    void UseBoard(std::string_view board) {
        std::string city = test::FixtureCityWithQuestBoard(board);
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{R"("name": "fixture.chest",)",
                                                  R"("name": "fixture.chest", "icon": "Icons/Gem",)"},
              {R"({"$type": "CityResourceCountReward", "guid": "meat")",
               R"({"$type": "CityResourceCountReward", "cityId": "city1", "guid": "meat")"},
              {R"({"$type": "CityHeroExpReward", "count": 40})",
               R"({"$type": "CityHeroExpReward", "cityId": "city1", "count": 40})"}})
            city.replace(city.find(from), from.size(), to);
        AddContent("Fixture/City.json", city);
    }

    QuestBookUI& OpenBook() {
        Press("Quests");
        StepSeconds(1);
        return Required(Ui().TryGetUi<QuestBookUI>());
    }
    static bool BookShows(std::string_view path) {
        return Ui().TryGetUi<QuestBookUI>()->Owner().FindBelow(path)->IsActiveInHierarchy();
    }
    static std::vector<std::string> Rows() {
        std::vector<std::string> ids;
        for (const auto& row : Ui().TryGetUi<QuestBookUI>()->Owner().GetComponentsInChildren<QuestBookItem>())
            ids.push_back(row->QuestId());
        return ids;
    }
    static QuestsModel& Book() { return Required(Core()->QuestsModel()); }
};

TEST_F(QuestBookScreenTest, RowsPutMainQuestsFirstAndShowHowFarEachHasCome) {
    UseBoard(fmt::format(R"("main": [{}], "side": [{}, {}])", Quest("m1", "Main", Build), Quest("s1", "Side", EatMany),
                         Quest("s2", "Side", EatNone)));
    EnterCity();
    QuestBookUI& book = OpenBook();
    EXPECT_THAT(Rows(), ElementsAre("m1", "s1", "s2"));
    const auto text = [&](std::string_view row) {
        return book.Owner().FindBelow(row)->FindBelow("Done")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("m1"), "0/1");
    EXPECT_EQ(text("s1"), "0/1000");
    EXPECT_EQ(text("s2"), "0/0");
    EXPECT_EQ(book.GetTakeRewardButton(),
              book.Owner().FindBelow("s2")->Find("Claim")->GetComponent<ui::UniversalButton>());
    EXPECT_EQ(book.GetShowButton(), book.Owner().FindBelow("m1")->Find("Go")->GetComponent<ui::UniversalButton>());
    EXPECT_FALSE(BookShows("Complete"));
    EXPECT_TRUE(BookShows("GlobalMap"));

    // Claiming flies the row out, pays, and the book refills.
    book.GetTakeRewardButton()->Press();
    StepSeconds(1);
    EXPECT_EQ(Book().FinishedQuestCount(), 1);
    EXPECT_THAT(Rows(), ElementsAre("m1", "s1"));
}

// Empty slots alone do not complete a city: two quests that wait for each other never show, and the ending would
// be refused.
TEST_F(QuestBookScreenTest, TheCityIsCompleteOnlyWhenEveryQuestIsFinished) {
    UseBoard(fmt::format(R"("main": [{}, {}], "side": [])", Quest("m1", "Main", Build, After("m2")),
                         Quest("m2", "Main", Build, After("m1"))));
    EnterCity();
    OpenBook();
    EXPECT_THAT(Rows(), testing::IsEmpty());
    EXPECT_FALSE(BookShows("Complete"));
    EXPECT_TRUE(BookShows("GlobalMap"));
}

TEST_F(QuestBookScreenTest, AReachedMilestoneOpensItsChestOnceAndTheBarFills) {
    UseBoard(fmt::format(R"("main": [], "side": [{}, {}],
        "cityProgressRewards": [{{"questCount": 1, "progressPosition": 0.5, "reward": "#Chest"}}])",
                         Quest("s1", "Side", EatNone), Quest("s2", "Side", EatMany)));
    EnterCity();
    Book().SlotModels().at(0)->ClaimCompleted();
    Step();
    OpenBook();
    EXPECT_THAT(Book().ObserveContext().GetQuestsState().TakenProgressRewards, ElementsAre(0));
    EXPECT_TRUE(Ui().TryGetUi<shop::GachaClaimRewardUI>());
    EXPECT_FALSE(BookShows("Chest"));
    EXPECT_EQ(Ui().TryGetUi<QuestBookUI>()->Owner().FindBelow("Counter")->GetComponent<Text>()->GetText(), "1/2");
    EXPECT_TRUE(Book().IsAllRewardsTaken());
}

// Go plays a quest's own cutscene in place of the advisor's hints; an action can queue one as well.
TEST_F(QuestBookScreenTest, GoPlaysTheQuestsOwnCutsceneAndAnActionQueuesOne) {
    AddContent("Fixture/Look.json",
               R"({"$type": "CutsceneConfig", "steps": [{"$type": "StepConfigPause", "seconds": 2}]})");
    UseBoard(fmt::format(R"("main": [{}], "side": [{}])",
                         Quest("m1", "Main", EatMany, R"(, "customGoCutscene": "Fixture/Look")"),
                         Quest("s1", "Side", EatMany,
                               R"(, "actions": [{"$type": "QuestActionCutscene", "cutscene": "Fixture/Look",
                                   "trigger": "OnActivate", "cityId": "city1"}])")));
    const auto& cutscenes = session::GameSession::GetManager<cutscenes::CutsceneManager>();
    EnterCity();
    // The side quest's action queued its cutscene when the quest entered the book.
    StepSeconds(0.5);
    EXPECT_TRUE(cutscenes.IsInProgress());
    StepSeconds(3);
    ASSERT_FALSE(cutscenes.IsInProgress());

    QuestBookUI& book = OpenBook();
    book.GetShowButton()->Press();
    StepSeconds(1);
    EXPECT_FALSE(Ui().TryGetUi<QuestBookUI>());
    EXPECT_TRUE(cutscenes.IsInProgress());
    StepSeconds(3);
    EXPECT_FALSE(cutscenes.IsInProgress());
}

} // namespace
} // namespace ember::quests
