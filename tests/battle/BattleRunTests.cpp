#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "base/Files.h"
#include "battle/BattleCore.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "battle/CharacterStates.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/main/CityMainUI.h"
#include "city/simulation/City.h"
#include "city/simulation/CityHeroStorage.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "quests/screens/QuestBookUI.h"
#include "rendering/ReducedResolution.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/OutsideServices.h"
#include "shop/screens/BankUI.h"
#include "shop/store/InappManager.h"
#include "shop/store/TestStore.h"
#include "support/UiTest.h"
#include "tutorial/TutorState.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/screens/CurtainUI.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/UniversalButton.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <set>

namespace ember::battle {
namespace {

using session::GameSession;
using session::ItemId;

constexpr char FirstFight[] = "Battle/Configs/City1/Stragglers";
constexpr int Cost = 5;

// The first city of a new game past the tutorial, and the first fight of its map, started as a creature starts it.
class BattleRunTest : public test::UiTest {
protected:
    BattleRunTest() {
        PassTutorials();
        EnterCurrentCity();
    }

    static city::CityCore& City() { return *GameSession::GetManager<city::CityCoresManager>().TryGetFirst(); }
    static int Owned(ItemId item) { return Progress().ItemsState.GetItemCount(item); }
    static HeadlessGraphicsDevice& Device() { return dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()); }

    Handle<BattleMainUI> AwaitScreen() {
        Await(WaitUntil([] { return Ui().IsUIOpened<BattleMainUI>() && !Ui().IsUiShown<ui::CurtainUI>(); }));
        return Ui().TryGetUi<BattleMainUI>();
    }

    // Every hero on the field, and the start paid.
    Handle<BattleMainUI> PlaceAndStart() {
        const Handle<BattleMainUI> screen = AwaitScreen();
        Tap(*screen, "Auto");
        Tap(*screen, "Start");
        return screen;
    }

    template <class T>
    static std::vector<Handle<T>> Fighters() {
        return Scenes().FindComponents<T>();
    }

    // The labels of the land round the city, which stand aside while a battle is fought.
    static bool WorldLabelsShown() {
        return adventure::AdventureManager::Instance()->Context().WorldCanvas()->Owner().IsActiveSelf();
    }

    // Whatever became of the attempt, the city runs again as before it.
    static void ExpectCityGivenBack() {
        EXPECT_TRUE(WorldLabelsShown());
        EXPECT_FALSE(City().IsBattle());
        EXPECT_EQ(Time().TimeScale(), 1);
        EXPECT_FALSE(Ui().IsUiShown<ui::CurtainUI>());
        EXPECT_FALSE(Ui().IsUIOpened<BattleMainUI>());
        EXPECT_FALSE(Scenes().FindComponent<BattleFieldStructure>(Inactive::Include));
        EXPECT_TRUE(Fighters<CharacterBase>().empty());
    }

    template <class T>
    static void KillAll() {
        for (const Handle<T>& fighter : Fighters<T>())
            fighter->Hit(1e9f);
    }
};

TEST_F(BattleRunTest, AWinClosedAtOncePaysOnceAndGivesBackACityAtNormalSpeed) {
    const services::AnalyticsDestinations offline{"", "", services::CreateLocalAttributionService(),
                                                  services::CreateLocalSocialEventsService()};
    Await(GameSession::AddManager<services::AnalyticsManager>(offline).Initialize());
    const auto milestones = [this] {
        std::vector<std::string> names;
        for (const std::string& line : _log.Infos()) {
            if (line.starts_with("[analytics] first_fight"))
                names.push_back(line.substr(12, line.find(':') - 12));
        }
        return names;
    };
    const int energy = Owned(ItemId::Energy), gems = Owned(ItemId::Gem);
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = PlaceAndStart();
    EXPECT_TRUE(City().IsBattle());
    EXPECT_FALSE(WorldLabelsShown());
    EXPECT_EQ(Owned(ItemId::Energy), energy - Cost);
    EXPECT_TRUE(Progress().TutorialState.IsFirstBattleStarted);
    EXPECT_THAT(milestones(), testing::ElementsAre("first_fight_start"));
    Tap(*screen, "Speed");
    EXPECT_EQ(Time().TimeScale(), 2);

    KillAll<EnemyCharacter>();
    EXPECT_TRUE(Progress().TutorialState.IsFirstBattleFinished);
    EXPECT_THAT(milestones(), testing::ElementsAre("first_fight_start", "first_fight_end"));
    // A shot that lands on the last hero afterwards changes nothing.
    KillAll<HeroCharacter>();
    Await(WaitUntil([] { return Ui().IsUIOpened<BattleWinUI>(); }));
    EXPECT_FALSE(Ui().IsUiShown<BattleLoseUI>());
    // Closed by the veil once it has come in, before its second cell has popped in.
    StepSeconds(0.3f);
    const Handle<BattleWinUI> popup = Ui().TryGetUi<BattleWinUI>();
    const int cells = popup->Owner().FindBelow("Rewards")->ChildCount();
    Tap(*popup, "Collect");
    EXPECT_LT(cells, 3);
    EXPECT_EQ(Await(fight), BattleResult::Win);
    EXPECT_TRUE(WorldLabelsShown());
    EXPECT_EQ(Owned(ItemId::Energy), energy - Cost + 10);
    EXPECT_EQ(Owned(ItemId::Gem), gems + 5);
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_FALSE(City().IsBattle());
    EXPECT_TRUE(Fighters<CharacterBase>().empty());
    EXPECT_FALSE(Scenes().FindComponent<BattleFieldStructure>());
}

// Content may set an enemy's level as high as it likes: each one's strength saturates at a limit, and so does their
// sum.
TEST_F(BattleRunTest, TheStrengthsOfSaturatedEnemiesAddUpToTheHighestShownStrength) {
    std::string giants = ReadFile("content/" + std::string(FirstFight) + ".json");
    for (size_t at = 0; (at = giants.find(R"("levelOffset": -1)", at)) != std::string::npos;)
        giants.replace(at, 17, R"("levelSetManually": true, "level": 2147483647)");
    AddContent("Battle/Configs/Giants.json", giants);
    PassTutorials();
    EnterCurrentCity();
    const Task<BattleResult> fight = City().StartBattle("Battle/Configs/Giants", Cost);
    const Handle<BattleMainUI> screen = AwaitScreen();
    const std::vector<Handle<EnemyCharacter>> giantsOnField = Fighters<EnemyCharacter>();
    ASSERT_EQ(giantsOnField.size(), 2u);
    const int each = giantsOnField[0]->Strength();
    ASSERT_TRUE(each == INT_MIN || each == INT_MAX) << each;
    ASSERT_EQ(giantsOnField[1]->Strength(), each);
    EXPECT_EQ(TextOf(*screen, "Top/Theirs/Strength/Value"), std::to_string(each));
}

TEST_F(BattleRunTest, ReplayFromThePauseStartsAFreshAttemptThatAsksForANewStart) {
    const int energy = Owned(ItemId::Energy);
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    Handle<BattleMainUI> screen = PlaceAndStart();
    Tap(*screen, "Speed");
    Tap(*screen, "PauseButton");
    EXPECT_EQ(Time().TimeScale(), 0);
    const Vec3 before = Fighters<EnemyCharacter>().front()->Position();
    StepSeconds(1);
    EXPECT_EQ(Fighters<EnemyCharacter>().front()->Position(), before);
    Tap(*screen, "SafeArea/Pause/Frame/Window/Resume");
    EXPECT_EQ(Time().TimeScale(), 2);
    Tap(*screen, "PauseButton");
    Tap(*screen, "SafeArea/Pause/Frame/Window/Buttons/Replay");

    screen = AwaitScreen();
    EXPECT_TRUE(fight.IsPending());
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_TRUE(Fighters<HeroCharacter>().empty());
    EXPECT_EQ(Fighters<EnemyCharacter>().size(), 2u);
    EXPECT_EQ(Owned(ItemId::Energy), energy - Cost);
    Tap(*screen, "Exit");
    EXPECT_EQ(Await(fight), BattleResult::Exit);
    EXPECT_EQ(Owned(ItemId::Energy), energy - Cost);
}

TEST_F(BattleRunTest, ALostFightOffersAReplayAndLeavingTwiceLeavesOnce) {
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    PlaceAndStart();
    KillAll<HeroCharacter>();
    Await(WaitUntil([] { return Ui().IsUIOpened<BattleLoseUI>(); }));
    // The winners stand on under the popup, without the bars that would show round its edges.
    ASSERT_FALSE(Fighters<EnemyCharacter>().empty());
    for (const Handle<EnemyCharacter>& enemy : Fighters<EnemyCharacter>())
        EXPECT_FALSE(enemy->HealthBar()->Owner().IsActiveInHierarchy());
    const Handle<BattleLoseUI> popup = Ui().TryGetUi<BattleLoseUI>();
    Await(WaitUntil([popup] { return popup && popup->IsShown(); }));
    StepSeconds(0.5f);
    // The second tap comes while the popup goes, after the buttons would take another press.
    const auto centre = [&](std::string_view path) {
        return RectTransform::Of(*popup->Owner().FindBelow(path)).ScreenRect().Center();
    };
    const Vec2 exit = centre("Exit"), replay = centre("Replay");
    GetInput().Press(exit);
    GetInput().Release(exit);
    Step(7);
    ASSERT_TRUE(popup);
    GetInput().Press(replay);
    GetInput().Release(replay);
    EXPECT_EQ(Await(fight), BattleResult::Lose);
    EXPECT_FALSE(City().IsBattle());
}

TEST_F(BattleRunTest, AFightThatCannotBeFoughtIsRefusedBeforeTheCurtain) {
    AddContent("Battle/Configs/Broken.json", R"({"$type": "BattleConfig", "battleFieldScene": "Scenes/Battle/Drifts",
        "enemiesOnField": [{"config": "Battle/Configs/Enemies", "template": "Battle/Enemies/Husk", "slotIndex": 8}]})");
    EnterCurrentCity();
    const Task<BattleResult> fight = City().StartBattle("Battle/Configs/Broken", Cost);
    EXPECT_EQ(Await(fight), BattleResult::Exit);
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("puts an enemy on position 8")));
    EXPECT_FALSE(Ui().IsUiShown<ui::CurtainUI>());
    EXPECT_FALSE(City().IsBattle());

    // With every hero away there is nobody to fight: refused as well, and the city never froze.
    city::CityHeroStorage& heroes = City().GetCity().Heroes();
    for (const auto& hero : heroes.UnlockedHeroes())
        heroes.ChangeHeroHidden(*hero, true);
    StepSeconds(2);
    const int energy = Owned(ItemId::Energy);
    EXPECT_EQ(Await(City().StartBattle(FirstFight, Cost)), BattleResult::Exit);
    EXPECT_FALSE(Ui().IsUiShown<ui::CurtainUI>());
    EXPECT_FALSE(City().IsBattle());
    EXPECT_EQ(Owned(ItemId::Energy), energy);
}

// Under a battle the city and its clock stand still and take no taps, while tasks go on; it comes back at its own pace,
// with the screens that the battle closed still closed.
TEST_F(BattleRunTest, TheCityStandsStillUnderABattleWhileTasksRunAndComesBackAtNormalSpeed) {
    auto& hud = *Ui().TryGetUi<city::CityMainUI>();
    hud.Owner().FindBelow("Quests")->GetComponent<ui::UniversalButton>()->Press();
    StepSeconds(1);
    ASSERT_TRUE(Ui().IsUIOpened<quests::QuestBookUI>());
    // A tutorial's window, which closing all windows spares, is one of the city's screens here.
    Await(Ui().GetOrCreateUiAsync<tutorial::Tutorial5QuestUI>());
    ASSERT_TRUE(Ui().IsUIOpened<tutorial::TutorUIBase>());
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = AwaitScreen();
    EXPECT_FALSE(Ui().IsUIOpened<quests::QuestBookUI>());
    EXPECT_FALSE(Ui().IsUIOpened<tutorial::TutorUIBase>());
    EXPECT_FALSE(hud.IsShown());

    const int64_t ticks = City().GetCity().Time().Ticks;
    const Task<> meanwhile = Delay(1);
    StepSeconds(3);
    EXPECT_FALSE(meanwhile.IsPending());
    EXPECT_EQ(City().GetCity().Time().Ticks, ticks);

    Tap(*screen, "Exit");
    EXPECT_EQ(Await(fight), BattleResult::Exit);
    EXPECT_TRUE(hud.IsShown());
    const int64_t back = City().GetCity().Time().Ticks;
    StepSeconds(2);
    // A tick is a tenth of a second: the city neither races to make up the battle nor crawls.
    EXPECT_NEAR(static_cast<double>(City().GetCity().Time().Ticks - back), 20, 3);
}

// In the first city the button that places every hero is framed until all of them stand on the field.
TEST_F(BattleRunTest, TheFirstCityFramesPlaceAllUntilEveryHeroIsPlaced) {
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = AwaitScreen();
    const auto framed = [&] {
        return static_cast<bool>(screen->GetAutoSetButton()->Owner().GetComponentInChildren<ui::HighlightFrameView>());
    };
    EXPECT_TRUE(framed());
    Tap(*screen, "Auto");
    EXPECT_FALSE(framed());
    Tap(*screen, "Exit");
    EXPECT_EQ(Await(fight), BattleResult::Exit);
    EXPECT_TRUE(Scenes().FindComponents<ui::HighlightFrameView>().empty());
}

// Short of energy, with the free offers used up, the start opens the shop over the battle; leaving it with enough
// starts the fight at once.
TEST_F(BattleRunTest, StartingShortOfEnergyOpensTheShopAndComingBackWithEnoughStarts) {
    GameSession::AddManager<shop::InappManager>(std::make_shared<shop::TestStore>());
    ChangeProgress([](session::PlayerProgress& progress) {
        progress.EnergyState.FreeEnergyConfirmedCount = 1000;
        progress.ItemsState.SetAmount(ItemId::Energy, 2 - progress.ItemsState.GetItemCount(ItemId::Energy),
                                      session::ItemChangeReason::Cheat);
    });
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = PlaceAndStart();
    StepSeconds(1);
    ASSERT_TRUE(Ui().IsUIOpened<shop::BankUI>());
    EXPECT_EQ(Fighters<EnemyCharacter>().front()->State()->TypeName(), "PreBattleState");
    EXPECT_EQ(Owned(ItemId::Energy), 2);

    // As a purchase would: the shop sees that the start can be paid and closes itself.
    ChangeProgress([](session::PlayerProgress& progress) {
        progress.ItemsState.SetAmount(ItemId::Energy, 10, session::ItemChangeReason::Cheat);
    });
    StepSeconds(1);
    EXPECT_FALSE(Ui().IsUIOpened<shop::BankUI>());
    EXPECT_EQ(Owned(ItemId::Energy), 12 - Cost);
    EXPECT_NE(Fighters<EnemyCharacter>().front()->State()->TypeName(), "PreBattleState");
    Tap(*screen, "PauseButton");
    Tap(*screen, "SafeArea/Pause/Frame/Window/Buttons/Exit");
    EXPECT_EQ(Await(fight), BattleResult::Exit);
}

// Content that breaks once the curtain has fallen ends the attempt as its exit would, with the reason in the log.
TEST_F(BattleRunTest, ContentThatBreaksUnderTheCurtainGivesTheCityBack) {
    const struct {
        const char* path;
        const char* text;
        const char* reason;
    } cases[] = {
        {"Battle/Enemies/Husk.json", R"({"name": "Husk"})", "has no EnemyCharacter"},
        {"Battle/Heroes/Woodcutter.json", "{", "cannot go on"},
        {"Battle/Heroes/Woodcutter.json", R"({"name": "Woodcutter"})", "has no HeroCharacter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::ifstream authored(std::string("content/") + c.path);
        const std::string original{std::istreambuf_iterator<char>(authored), {}};
        ASSERT_FALSE(original.empty());
        AddContent(c.path, c.text);
        EnterCurrentCity();
        const int energy = Owned(ItemId::Energy);
        EXPECT_EQ(Await(City().StartBattle(FirstFight, Cost)), BattleResult::Exit);
        EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr(c.reason)));
        ExpectCityGivenBack();
        EXPECT_EQ(Owned(ItemId::Energy), energy);
        AddContent(c.path, original);
    }
}

TEST_F(BattleRunTest, AWinWhosePopupCannotOpenStillPaysAndLeaves) {
    AddContent("BattleWinUI.json", R"({"name": "BattleWinUI"})");
    EnterCurrentCity();
    const int gems = Owned(ItemId::Gem);
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    PlaceAndStart();
    KillAll<EnemyCharacter>();
    EXPECT_EQ(Await(fight), BattleResult::Win);
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(testing::HasSubstr("cannot go on")));
    EXPECT_EQ(Owned(ItemId::Gem), gems + 5);
    ExpectCityGivenBack();
}

// The pause panel goes with the screen when the fight is decided: a pause taken just before the last blow must not
// stop the clock that brings the result.
TEST_F(BattleRunTest, TheLastBlowUndoesAPauseTakenWithIt) {
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = PlaceAndStart();
    Tap(*screen, "Speed");
    Tap(*screen, "PauseButton");
    ASSERT_EQ(Time().TimeScale(), 0);
    KillAll<HeroCharacter>();
    EXPECT_EQ(Time().TimeScale(), 2);
    Await(WaitUntil([] { return Ui().IsUIOpened<BattleLoseUI>(); }), 5);
    StepSeconds(1);
    Tap(*Ui().TryGetUi<BattleLoseUI>(), "Exit");
    EXPECT_EQ(Await(fight), BattleResult::Lose);
    ExpectCityGivenBack();
}

// Leaving the city in the middle of a paused fight cancels it, and takes the field and the stopped clock with it.
TEST_F(BattleRunTest, ACityThatGoesMidFightTakesTheFightWithIt) {
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    const Handle<BattleMainUI> screen = PlaceAndStart();
    Tap(*screen, "PauseButton");
    ASSERT_EQ(Time().TimeScale(), 0);
    EnterCurrentCity();
    EXPECT_FALSE(fight.IsPending());
    EXPECT_THROW(fight.Result(), CancelledError);
    ExpectCityGivenBack();
}

// One fight at a time: a second asked for while one is on, at once or while the first's curtain lifts, is refused
// and touches nothing of the first, which ends as it would alone; once it has ended the next one can be fought.
TEST_F(BattleRunTest, ASecondFightAskedForWhileOneIsOnIsRefused) {
    const int energy = Owned(ItemId::Energy);
    const Task<BattleResult> first = City().StartBattle(FirstFight, Cost);
    const Task<BattleResult> atOnce = City().StartBattle("Battle/Configs/City1/Pack", Cost);
    EXPECT_EQ(Await(atOnce, 1), BattleResult::Exit);
    const Handle<BattleMainUI> screen = PlaceAndStart();
    EXPECT_EQ(Scenes().FindComponents<BattleFieldStructure>().size(), 1u);
    KillAll<EnemyCharacter>();
    Await(WaitUntil([] { return Ui().IsUIOpened<BattleWinUI>(); }));
    StepSeconds(1);
    Tap(*Ui().TryGetUi<BattleWinUI>(), "Collect");
    // The city has its screen back while the curtain still lifts off it.
    Await(WaitUntil([] { return !City().IsBattle(); }));
    ASSERT_TRUE(first.IsPending());
    const Task<BattleResult> straightAfter = City().StartBattle("Battle/Configs/City1/Pack", Cost);
    EXPECT_EQ(Await(first), BattleResult::Win);
    EXPECT_EQ(Await(straightAfter, 1), BattleResult::Exit);
    ExpectCityGivenBack();
    EXPECT_EQ(Owned(ItemId::Energy), energy - Cost + 10);

    const Task<BattleResult> next = City().StartBattle("Battle/Configs/City1/Pack", Cost);
    Tap(*AwaitScreen(), "Exit");
    EXPECT_EQ(Await(next), BattleResult::Exit);
    ExpectCityGivenBack();
}

// A device may build a shader's variant for each way of drawing that it meets first, which takes a software device a
// good part of a second. Every way in which a fight draws the field once it is on was met while it loaded.
TEST_F(BattleRunTest, EveryWayThatAFightDrawsWasMetWhileItLoaded) {
    const auto ways = [](std::set<std::string>& into) {
        for (const HeadlessGraphicsDevice::NotedDraw& draw : Device().LastFrame()) {
            const RenderState& state = draw.state;
            into.insert(fmt::format("{} pass {} keywords {} blend {} depth {} {} cull {} stencil {} into {}x{}",
                                    draw.program->Key(), draw.pass, draw.keywords, EnumName(state.blend),
                                    EnumName(state.depthTest), state.depthWrite, EnumName(state.cull),
                                    state.stencil.enabled, draw.target ? draw.target->Width() : 0,
                                    draw.target ? draw.target->Height() : 0));
        }
    };
    // The world drawn into a smaller picture than the screen, as on a slow device, so that its ways are told apart from
    // the screen's. As a player comes to a fight: from a city that has been on the screen a while.
    const Handle<SceneObject> settings = SceneObject::Create("Rendering");
    Scenes().KeepAcrossLoads(*settings);
    settings->AddComponent<rendering::ReduceResolutionManager>();
    StepSeconds(2);
    ASSERT_TRUE(rendering::ReduceResolutionManager::GetRenderTexture());
    std::set<std::string> loading, fighting;
    const Task<BattleResult> fight = City().StartBattle(FirstFight, Cost);
    while (!Ui().IsUIOpened<BattleMainUI>() || Ui().IsUiShown<ui::CurtainUI>()) {
        Step();
        ways(loading);
    }
    PlaceAndStart();
    for (int frame = 0; frame < 3000 && !Fighters<EnemyCharacter>().empty(); ++frame) {
        Step();
        ways(fighting);
    }
    ASSERT_TRUE(Fighters<EnemyCharacter>().empty());
    std::vector<std::string> unmet;
    std::ranges::set_difference(fighting, loading, std::back_inserter(unmet));
    EXPECT_THAT(unmet, testing::IsEmpty());
}

// The field's camera frames what matters: while heroes are placed, every slot and every creature, clear of the panels
// along the top and the bottom; once the fight is on, every fighter still standing, wherever the fight moves, from
// nearer than the whole field is seen.
TEST_F(BattleRunTest, TheCameraFramesTheSlotsAndTheCreaturesThenTheFightersStanding) {
    const Task<BattleResult> fight = City().StartBattle("Battle/Configs/City1/Brute", Cost);
    const Handle<BattleMainUI> screen = AwaitScreen();
    const Handle<BattleFieldStructure> field = Scenes().FindComponent<BattleFieldStructure>();
    const Camera& camera = *field->GetCamera();
    const auto within = [&](Vec3 point, float bottom, float top) {
        const Vec3 at = camera.WorldToViewportPoint(point);
        return at.z > 0 && at.x > 0.02f && at.x < 0.98f && at.y > bottom && at.y < top;
    };
    const float placing = -camera.Owner().LocalPosition().z;
    for (const auto& slot : field->Slots())
        EXPECT_TRUE(within(slot->Position(), 0.27f, 0.89f)) << "a slot under a panel or out of the picture";
    for (const Handle<EnemyCharacter>& enemy : Fighters<EnemyCharacter>())
        EXPECT_TRUE(within(enemy->Position(), 0.27f, 0.89f) && within(enemy->Head(), 0.27f, 0.89f));
    Tap(*screen, "Auto");
    Tap(*screen, "Start");
    for (int look = 0; look < 8 && Ui().IsUiShown<BattleMainUI>(); ++look) {
        StepSeconds(1);
        for (const Handle<CharacterBase>& fighter : Fighters<CharacterBase>())
            if (fighter->IsAlive())
                EXPECT_TRUE(within(fighter->Position(), 0, 1) && within(fighter->Head(), 0, 1)) << "at look " << look;
        if (look == 2)
            EXPECT_LT(-camera.Owner().LocalPosition().z, placing * 0.8f) << "the fight is not seen nearer";
    }
    KillAll<HeroCharacter>();
    Await(WaitUntil([] { return Ui().IsUIOpened<BattleLoseUI>(); }));
    StepSeconds(1);
    Tap(*Ui().TryGetUi<BattleLoseUI>(), "Exit");
    EXPECT_EQ(Await(fight), BattleResult::Lose);
}

// Blows that land on fighters heaped together print their numbers apart, each still clear of the others as they rise.
TEST_F(BattleRunTest, TheNumbersOfBlowsOnAHeapDoNotCoverEachOther) {
    const Task<BattleResult> fight = City().StartBattle("Battle/Configs/City1/Brute", Cost);
    PlaceAndStart();
    const Camera& camera = *Scenes().FindComponent<BattleFieldStructure>()->GetCamera();
    const std::vector<Handle<EnemyCharacter>> enemies = Fighters<EnemyCharacter>();
    ASSERT_GE(enemies.size(), 3u);
    for (size_t index = 1; index < 3; ++index)
        enemies[index]->SetPosition(enemies[0]->Position() + Vec3(0.3f * static_cast<float>(index), 0, 0));
    for (int blow = 0; blow < 3; ++blow) {
        for (size_t index = 0; index < 3; ++index)
            enemies[index]->Hit(1);
        Step(3);
    }
    // The digits of a number of one or two over its place: some 0.5 by 0.56 of the world (its font is 0.7 high, and a
    // digit stands some four fifths of that), seen from the camera.
    const auto box = [&](const Text& number) {
        const Vec3 middle = number.Owner().Position();
        const Vec3 low =
            camera.WorldToScreenPoint(middle - camera.Owner().Right() * 0.25f - camera.Owner().Up() * 0.28f);
        const Vec3 high =
            camera.WorldToScreenPoint(middle + camera.Owner().Right() * 0.25f + camera.Owner().Up() * 0.28f);
        return Rect::FromCorners(glm::min(Vec2(low), Vec2(high)), glm::max(Vec2(low), Vec2(high)));
    };
    for (int frame = 0; frame < 50; frame += 10) {
        std::vector<Rect> shown;
        for (const Handle<Text>& text : Scenes().FindComponents<Text>())
            if (text->Owner().Name() == "Number" && text->Owner().IsActiveInHierarchy())
                shown.push_back(box(*text));
        ASSERT_EQ(shown.size(), 9u);
        for (size_t one = 0; one < shown.size(); ++one)
            for (size_t other = one + 1; other < shown.size(); ++other)
                EXPECT_FALSE(shown[one].Overlaps(shown[other])) << one << " and " << other << " at frame " << frame;
        Step(10);
    }
    Tap(*Ui().TryGetUi<BattleMainUI>(), "PauseButton");
    Tap(*Ui().TryGetUi<BattleMainUI>(), "SafeArea/Pause/Frame/Window/Buttons/Exit");
    EXPECT_EQ(Await(fight), BattleResult::Exit);
}

} // namespace
} // namespace ember::battle
