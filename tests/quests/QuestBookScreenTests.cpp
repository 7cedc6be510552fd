/*
 * Plays the quest book window through a running main screen and reads the result back from the
 * scene. A test writes its own quest board into the fixture city with UseBoard, enters the city so
 * that the quest model is built from it, and opens the window with OpenBook. From then on it
 * presses the window's buttons and steps time in small amounts, comparing rows, sprites, sizes and
 * fades with the model behind Book. The board has to be in place before EnterCity, and the helpers
 * that look inside the window need it to be open.
 */
#include "quests/QuestBookTest.h"

#include "city/screens/MainScreenTest.h"
#include "cutscenes/CutsceneManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "quests/screens/QuestBookUI.h"
#include "shop/RewardSlot.h"
#include "shop/screens/RewardPopups.h"
#include "sound/SoundManager.h"
#include "ui/UIConstants.h"
#include "ui/effects/UiFlyIcon.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::quests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// `task` is pasted in as a JSON object, without quotes. `extra` lands straight after the reward's
// closing brace, so it must be empty or begin with a comma. The doubled braces are literal ones to
// fmt.
std::string Quest(std::string_view id, std::string_view type, std::string_view task, std::string_view extra = "") {
    return fmt::format(R"({{"id": "{}", "type": "{}", "task": {}, "priority": 5,
        "reward": {{"$type": "RewardItem", "itemId": "Gem", "count": 1}}{}}})",
                       id, type, task, extra);
}

// EatNone has a goal of zero, so its quest is done as soon as it enters a slot. The other two stay
// unfinished for as long as these tests run.
constexpr char Build[] = R"({"$type": "QuestTaskBuildingConstruct", "id": "Fixture/Infirmary"})";
constexpr char EatMany[] = R"({"$type": "QuestTaskCitizenEat", "count": 1000})";
constexpr char EatNone[] = R"({"$type": "QuestTaskCitizenEat", "count": 0})";

// Begins with a comma because it is handed to Quest as `extra`.
std::string After(std::string_view id) {
    return fmt::format(R"(, "requirements": [{{"$type": "RequirementQuestCompleted", "questId": "{}"}}])", id);
}

class QuestBookScreenTest : public city::MainScreenTest {
protected:
    // The fixture's chest gives to the running city, and shows a picture when it opens.
    void UseBoard(std::string_view board) {
        // Each pattern must occur in the fixture's text: a failed find gives npos, and replace
        // then throws std::out_of_range. Only the first match is changed, and the edits come
        // before AddContent is given the text.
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

    // The second spent here counts in the tests that time an animation from the opening of the
    // book.
    QuestBookUI& OpenBook() {
        Press("Quests");
        StepSeconds(1);
        return Required(Ui().TryGetUi<QuestBookUI>());
    }
    // Dereferences both lookups, so the book must be open and the path must exist. An inactive
    // part still has to be found, or asking after a hidden one would crash instead of answering
    // false.
    static bool BookShows(std::string_view path) {
        return Ui().TryGetUi<QuestBookUI>()->Owner().FindBelow(path)->IsActiveInHierarchy();
    }
    // Keeps the order of the components in the window, since the tests compare the order of the
    // rows as well as their ids.
    static std::vector<std::string> Rows() {
        std::vector<std::string> ids;
        for (const auto& row : Ui().TryGetUi<QuestBookUI>()->Owner().GetComponentsInChildren<QuestBookItem>())
            ids.push_back(row->QuestId());
        return ids;
    }
    static QuestsModel& Book() { return Required(Core()->QuestsModel()); }
    static SceneObject& BookPart(std::string_view path) {
        return Required(Ui().TryGetUi<QuestBookUI>()->Owner().FindBelow(path));
    }
    // Screen coordinates let parts under different parents be compared with each other.
    static Rect ScreenRectOf(std::string_view path) { return RectTransform::Of(BookPart(path)).ScreenRect(); }
};

TEST_F(QuestBookScreenTest, RowsPutMainQuestsFirstAndShowHowFarEachHasCome) {
    // One board covers both cases: m1 and s1 are unfinished, while s2 is done on arrival and can
    // be claimed.
    UseBoard(fmt::format(R"("main": [{}], "side": [{}, {}])", Quest("m1", "Main", Build), Quest("s1", "Side", EatMany),
                         Quest("s2", "Side", EatNone)));
    EnterCity();
    QuestBookUI& book = OpenBook();
    EXPECT_THAT(Rows(), ElementsAre("m1", "s1", "s2"));
    // Each row's object is named by its quest id, so the search goes to the row first and then to
    // the figures inside it.
    const auto text = [&](std::string_view row) {
        return book.Owner().FindBelow(row)->FindBelow("Done")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("m1"), "0/1");
    EXPECT_EQ(text("s1"), "0/1000");
    // A goal of zero is shown as it is, though the quest counts as done.
    EXPECT_EQ(text("s2"), "0/0");
    // A done quest's icon frame, track and figures say so.
    const ui::UIConstants& constants = ui::UIConstants::Instance();
    for (const auto& [row, done] : {std::pair{"m1", false}, {"s1", false}, {"s2", true}}) {
        // Names the row in a failure message, as the checks below are shared by all three.
        SCOPED_TRACE(row);
        SceneObject& item = *book.Owner().FindBelow(row);
        // Sprites are compared by address, which relies on a repeated Load giving the same object.
        EXPECT_EQ(item.FindBelow("Frame")->GetComponent<Image>()->GetSprite(),
                  &Assets().Load<Sprite>(done ? "Icons/Quests/RowIconBgComplete" : "Icons/Quests/RowIconBg"));
        EXPECT_EQ(item.FindBelow("Bar")->GetComponent<Image>()->GetSprite(),
                  &Assets().Load<Sprite>(done ? "Icons/Quests/RowBarBgComplete" : "Icons/Quests/RowBarBg"));
        EXPECT_EQ(item.FindBelow("Done")->GetComponent<Text>()->GetColor(),
                  done ? constants.TextCompleteWhite : constants.TextIncompleteGrey);
    }
    // s2 is the only completed row, so the claim button is its own, while the Go button is that of
    // m1, the first row.
    EXPECT_EQ(book.GetTakeRewardButton(),
              book.Owner().FindBelow("s2")->Find("Claim")->GetComponent<ui::UniversalButton>());
    EXPECT_EQ(book.GetShowButton(), book.Owner().FindBelow("m1")->Find("Go")->GetComponent<ui::UniversalButton>());
    EXPECT_FALSE(BookShows("Complete"));
    EXPECT_TRUE(BookShows("GlobalMap"));

    // Claiming is heard and sends the reward off to its counter at once; it flies the row out to the right as it
    // fades, then pays, and the book refills.
    auto& sounds = sound::SoundManager::Instance();
    // The sound manager is shared by the whole process, so it may already be initialized when this
    // test starts.
    if (!sounds.IsInitialized())
        Await(sounds.Initialize());
    // Taken before the press, because the row moves once it is claimed.
    const Rect before = ScreenRectOf("s2");
    book.GetTakeRewardButton()->Press();
    Step();
    EXPECT_TRUE(sounds.IsPlaying(sound::SoundId::SimpleReward));
    StepSeconds(0.1f);
    EXPECT_THAT(Ui().CommonCanvas().Owner().GetComponentsInChildren<ui::UiFlyIcon>(), Not(IsEmpty()));
    StepSeconds(0.2f);
    EXPECT_GT(ScreenRectOf("s2").x, before.x + 1);
    EXPECT_LT(BookPart("s2").GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    // About 0.3 seconds after the press the row is on its way out, but the quest is not finished
    // yet: the model changes only after the flight.
    EXPECT_EQ(Book().FinishedQuestCount(), 0);
    StepSeconds(1);
    EXPECT_EQ(Book().FinishedQuestCount(), 1);
    EXPECT_THAT(Rows(), ElementsAre("m1", "s1"));
}

// Empty slots alone do not complete a city: two quests that wait for each other never show, and the ending would
// be refused.
TEST_F(QuestBookScreenTest, TheCityIsCompleteOnlyWhenEveryQuestIsFinished) {
    // m1 waits for m2 and m2 for m1, so neither can ever enter a slot.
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
    // s1 is done on arrival and is claimed through the model, so one quest is already finished
    // when the book opens and the milestone at `questCount` 1 is reached.
    Book().SlotModels().at(0)->ClaimCompleted();
    Step();
    OpenBook();
    // The record keeps the milestone's index in `cityProgressRewards`, here 0, and holds it once.
    EXPECT_THAT(Book().ObserveContext().GetQuestsState().TakenProgressRewards, ElementsAre(0));
    EXPECT_TRUE(Ui().TryGetUi<shop::GachaClaimRewardUI>());
    EXPECT_FALSE(BookShows("Chest"));
    EXPECT_EQ(Ui().TryGetUi<QuestBookUI>()->Owner().FindBelow("Counter")->GetComponent<Text>()->GetText(), "1/2");
    EXPECT_TRUE(Book().IsAllRewardsTaken());
}

// Go plays a quest's own cutscene in place of the advisor's hints; an action can queue one as well.
TEST_F(QuestBookScreenTest, GoPlaysTheQuestsOwnCutsceneAndAnActionQueuesOne) {
    // The cutscene is a single pause of two seconds, which sets the waits below: half a second or
    // one second falls inside it, and three more seconds fall after its end.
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
    // Stops the test if the first cutscene is still running, since it could pass for the one that
    // Go starts.
    ASSERT_FALSE(cutscenes.IsInProgress());

    QuestBookUI& book = OpenBook();
    book.GetShowButton()->Press();
    StepSeconds(1);
    // Go closes the book as well, and one second after the press the cutscene is still in its
    // pause.
    EXPECT_FALSE(Ui().TryGetUi<QuestBookUI>());
    EXPECT_TRUE(cutscenes.IsInProgress());
    StepSeconds(3);
    EXPECT_FALSE(cutscenes.IsInProgress());
}

TEST_F(QuestBookScreenTest, TheReadMorePanelUnfoldsOverTheBodyAndFoldsAway) {
    UseBoard(fmt::format(R"("main": [{}], "side": [])", Quest("m1", "Main", EatMany)));
    EnterCity();
    OpenBook();
    SceneObject& panel = BookPart("About");
    const auto& root = *panel.GetComponent<CanvasGroup>();
    const auto& content = *BookPart("AboutContent").GetComponent<CanvasGroup>();
    // The size of the body is what the panel must unfold to.
    const Vec2 body = RectTransform::Of(BookPart("Body")).Size();
    EXPECT_FALSE(panel.IsActiveSelf());

    BookPart("ReadMore").GetComponent<ui::UniversalButton>()->Press();
    StepSeconds(0.1f);
    EXPECT_TRUE(panel.IsActiveInHierarchy());
    EXPECT_GT(root.Alpha(), 0);
    // The fades are staggered: the panel is already showing while its content is still fully
    // transparent.
    EXPECT_EQ(content.Alpha(), 0);
    EXPECT_LT(RectTransform::Of(panel).Size().y, body.y);
    StepSeconds(0.5f);
    // Exact equality holds because the animation has ended on its final values by now.
    EXPECT_EQ(root.Alpha(), 1);
    EXPECT_EQ(content.Alpha(), 1);
    EXPECT_EQ(RectTransform::Of(panel).Size(), body);

    // Its own close button folds it into a strip a tenth as tall, and then hides it.
    BookPart("AboutClose").GetComponent<ui::UniversalButton>()->Press();
    StepSeconds(0.1f);
    EXPECT_TRUE(panel.IsActiveSelf());
    // On the way back the content is already fading while the panel is still active.
    EXPECT_LT(content.Alpha(), 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_EQ(root.Alpha(), 0);
    // The height stays at the folded size after hiding: a body 600 high leaves a panel 60 high,
    // with its width unchanged.
    EXPECT_NEAR(RectTransform::Of(panel).Size().y, body.y * 0.1f, 0.01f);
    EXPECT_NEAR(RectTransform::Of(panel).Size().x, body.x, 0.01f);
}

// After a second it nods up and down, fading, and starts again every two seconds for as long as the book is open.
TEST_F(QuestBookScreenTest, TheCompleteCityPanelKeepsNoddingWhileTheBookIsOpen) {
    UseBoard(fmt::format(R"("main": [], "side": [{}])", Quest("s1", "Side", EatNone)));
    EnterCity();
    // The board's only quest is done on arrival, so this one claim finishes them all.
    Book().SlotModels().at(0)->ClaimCompleted();
    Step();
    ASSERT_TRUE(Book().IsAllQuestsFinished());
    OpenBook();
    ASSERT_TRUE(BookShows("Complete"));
    SceneObject& panel = BookPart("Complete");
    // Read before the nod has moved the panel, so that it gives the height to measure from.
    const float rest = panel.LocalPosition().y, restX = panel.LocalPosition().x;
    // Steps frame by frame at 60 a second, so 1.5 seconds make 90 frames, and returns the farthest
    // distance from rest in either direction. Looking only at the last frame could miss the swing.
    const auto swing = [&](float seconds) {
        float largest = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            largest = std::max(largest, std::abs(panel.LocalPosition().y - rest));
        }
        return largest;
    };
    // The book opened a second ago.
    EXPECT_GT(swing(1.9f), 8);
    EXPECT_LE(swing(0.1f), 32);
    // Two seconds of swinging make one full round, so the panel is back near its rest.
    EXPECT_NEAR(panel.LocalPosition().y, rest, 4);
    // Movement after that round shows that the nod repeats.
    EXPECT_GT(swing(1.5f), 8);
    EXPECT_EQ(panel.LocalPosition().x, restX);
    EXPECT_TRUE(IsTweening(&panel));
}

// A chest stands between the bar's ends at its milestone's place, clamped to the bar.
TEST_F(QuestBookScreenTest, MilestoneChestsStandAlongTheBarAtTheirPlaces) {
    // Neither quest can be finished here, so both chests stay closed. The second position lies
    // beyond the bar on purpose, to meet the clamp.
    UseBoard(fmt::format(R"("main": [], "side": [{}, {}],
        "cityProgressRewards": [{{"questCount": 2, "progressPosition": 0.25, "reward": "#Chest"}},
                                {{"questCount": 2, "progressPosition": 1.5, "reward": "#Chest"}}])",
                         Quest("s1", "Side", EatMany), Quest("s2", "Side", EatMany)));
    EnterCity();
    OpenBook();
    StepSeconds(0.5f);
    const float start = ScreenRectOf("Start").Center().x, end = ScreenRectOf("End").Center().x;
    // On a very short bar the tolerance of one pixel would prove nothing.
    ASSERT_GT(end - start, 100);
    std::vector<float> chests;
    for (const auto& box : BookPart("Chests").GetComponentsInChildren<QuestBookLootBox>())
        chests.push_back(RectTransform::Of(box->Owner()).ScreenRect().Center().x);
    ASSERT_EQ(chests.size(), 2);
    // With ends at 100 and 500 the first chest stands at 200, and the second, asked for at 1.5,
    // stands at 500.
    EXPECT_NEAR(chests[0], start + (end - start) * 0.25f, 1);
    EXPECT_NEAR(chests[1], end, 1);

    // A tap on a chest not yet reached tells what it holds, in a note that leans along the bar from it, so that the
    // last chest's does not run off the screen.
    for (const auto& box : BookPart("Chests").GetComponentsInChildren<QuestBookLootBox>()) {
        box->Owner().FindBelow("Hint")->GetComponent<ui::UniversalButton>()->Press();
        StepSeconds(0.5f);
        SceneObject& note = *box->Owner().FindBelow("Note");
        ASSERT_TRUE(note.IsActiveInHierarchy());
        EXPECT_THAT(note.GetComponentsInChildren<shop::RewardSlot>(), Not(IsEmpty()));
        const Rect chest = RectTransform::Of(box->Owner()).ScreenRect(), shown = RectTransform::Of(note).ScreenRect();
        // The chest lies a quarter of the way along its note, or at the note's right edge for the
        // last one. For a chest at 300 and a note 200 wide, the note starts at 250.
        EXPECT_NEAR(shown.x + shown.width * (chest.Center().x < end - 1 ? 0.25f : 1.f), chest.Center().x, 1);
        StepSeconds(4);
    }
}

} // namespace
} // namespace ember::quests
