/*
 * Drives the building sheet of the running game with taps, keys and published events, then reads
 * back what is on show. Each test first brings the city to a state with the fixture's Raise,
 * Upgrade and SetStock, opens a building with Select, and checks texts, open screens or the view
 * model behind them. What is done before Select is what the sheet opens with; what is done after
 * it has to reach the open sheet by itself. The fixture starts a game anew for each test.
 */
#include "city/screens/BuildingScreenTest.h"

#include "city/screens/building/ManagementPanels.h"
#include "city/screens/building/ProcessParamViews.h"
#include "city/screens/building/TooltipView.h"
#include "city/screens/building/TrainLevelUpInfoUI.h"
#include "city/screens/building/UpgradePanel.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/ViewModelTest.h"
#include "drive/ScreenQuery.h"
#include "engine/render/Camera.h"
#include "quests/QuestBoardConfig.h"
#include "session/commands/SettingsCommands.h"
#include "sound/SoundManager.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Joins the visible texts of all active objects that match, in the order they are found, so that a
// test can compare a whole list at once. Where nothing matches, the list is empty.
std::vector<std::string> TextsOf(std::string_view name) {
    std::vector<std::string> texts;
    for (const Handle<SceneObject>& object : drive::FindActive(name))
        std::ranges::move(drive::VisibleTexts(*object), std::back_inserter(texts));
    return texts;
}

// The figures' texts are the game's own: warmth is in degrees Celsius with two decimals whatever the thermometer shows,
// and seconds read "sec" in every language.
TEST_F(BuildingScreenTest, ProductionFiguresHaveAPlusOnlyForGainsAndForStamina) {
    using Info = BuildingProductionInfoViewModel;
    // Each figure is written twice, plain and as a change. A zero takes no plus even as a change.
    // Satiety is shown as a share, 0.25 giving 25%, while stamina is multiplied out, 0.25 of 14
    // giving 3.5, and keeps its plus in the plain form too.
    const struct {
        ProductionParam param;
        const char* plain;
        const char* asChange;
    } cases[] = {
        {Info::DurationParam{3}, "3sec", "+3sec"},
        {Info::DurationParam{-2.25f}, "-2.25sec", "-2.25sec"},
        {Info::ResourceParam{{nullptr, 1.5}}, "1.5", "+1.5"},
        {Info::ResourceParam{{nullptr, 0}}, "0", "0"},
        {Info::WarmParam{1.5}, "1.50C°", "+1.50C°"},
        {Info::WarmParam{-0.25}, "-0.25C°", "-0.25C°"},
        {Info::CitizenParam{{CitizenParamType::Satiety, 0.25f, 12}}, "25%", "+25%"},
        {Info::CitizenParam{{CitizenParamType::Stamina, 0.25f, 14}}, "+3.5", "+3.5"},
    };
    // Runs the whole table under the present settings. The name of the setting goes into each
    // failure, as the two passes are otherwise alike.
    const auto expectAll = [&](const std::string& setting) {
        for (const auto& [param, plain, asChange] : cases) {
            EXPECT_EQ(FormatProductionParam(param, false, 4), plain) << setting;
            EXPECT_EQ(FormatProductionParam(param, true, 4), asChange) << setting;
        }
    };
    session::SetCelsiusTemperatureCommand(false).TryExecute();
    expectAll("in Fahrenheit");
    session::SetCelsiusTemperatureCommand(true).Execute();
    session::SetLanguageCommand(Language::RU).Execute();
    // Gives the change of language time to take hold before the second pass.
    Settle();
    expectAll("in Russian");
}

// Ten closings in all, five ways for each of two buildings. The failure message gives the way by
// its index in the list, counted from 0, so way 4 is the focus hint.
TEST_F(BuildingScreenTest, EveryWayOfClosingLetsGoOfTheBuildingOnce) {
    const std::function<void()> ways[] = {
        [&] { _game->Tap("Header/Close"); },
        [&] { _game->Tap(Vec2(270, 200)); },
        [&] { _game->PressKey(Key::Escape); },
        [&] { Ui().TryGetUi<BuildingSheet>()->HandleDeviceExitButton(); },
        [&] {
            // A focus hint shuts the sheet only when it is immediate, and then within the call
            // itself: both checks follow the publishing with no frame between.
            GlobalEventManager::Publish(HintFocusEvent{.Immediate = false});
            EXPECT_TRUE(Ui().IsUIOpened<BuildingSheet>());
            GlobalEventManager::Publish(HintFocusEvent{.Immediate = true});
            EXPECT_FALSE(Ui().IsUIOpened<BuildingSheet>());
        },
    };
    for (const char* name : {"Shelter", "LumberCamp"}) {
        for (const auto& close : ways) {
            // The inbox is new on each turn, so it holds the events of this one closing. Two
            // events would mean that the building was let go of twice, none that it was still
            // held.
            Inbox<BuildingDeselectedEvent> deselected;
            Select(name);
            close();
            _game->Wait(0.5);
            EXPECT_FALSE(Ui().IsUIOpened<BuildingSheet>());
            ASSERT_EQ(deselected.Events.size(), 1u) << name << ", way " << &close - ways;
            EXPECT_EQ(deselected.Events[0].Building, House(name));
        }
    }
}

TEST_F(BuildingScreenTest, AnotherBuildingReplacesTheOneShownAndIsTheOnlyOneFollowed) {
    Raise("LumberCamp", 1);
    Select("LumberCamp");
    // Selected twice on purpose: if either selection were still followed after the step to the
    // shelter, the changes below would show on the shelter's sheet.
    Select("LumberCamp");
    Select("Shelter");

    // A worker, an upgrade, the stock and a level-up under way: each of them would alter the sheet
    // if it were still the camp's.
    House("LumberCamp")->AssignNewWorker();
    Upgrade("LumberCamp", "Axes", 5);
    SetStock("Wood", 1000);
    House("LumberCamp")->LevelUp();
    _game->Wait(1);

    _game->Expect("BuildingUI/Title", "Shelter");
    EXPECT_FALSE(_game->IsVisible("Workers"));
    // The shelter's own two upgrades. The camp's axes are at level 5 by now and would read
    // otherwise.
    EXPECT_THAT(TextsOf("UpgradeLevel"), ElementsAre("Lvl 1", "Lvl 1"));
}

// The content lives as long as the screen: stepping between two buildings keeps it, the train has one of its own and
// the next building after it a new one, and a screen opened again makes its content afresh.
TEST_F(BuildingScreenTest, TheContentLastsAsLongAsTheScreenUnlessTheTrainComesOrGoes) {
    Raise("LumberCamp", 1);
    // The content is the first child of the sheet's body. The body must be on show when this is
    // called, since front() needs at least one match.
    const auto content = []() -> Handle<SceneObject> {
        return drive::FindActive("BuildingUI/Body").front()->Children().front().get();
    };

    Select("LumberCamp");
    const Handle<SceneObject> camps = content();
    Select("Shelter");
    EXPECT_EQ(content(), camps);
    _game->Expect("BuildingUI/Title", "Shelter");

    Select("Train");
    const Handle<SceneObject> trains = content();
    EXPECT_NE(trains, camps);
    // A handle to a destroyed object tests false, which tells destroyed content from content that
    // is only hidden.
    EXPECT_FALSE(camps) << "the last building's content is destroyed";
    Select("Shelter");
    EXPECT_FALSE(trains);
    const Handle<SceneObject> shelters = content();

    _game->PressKey(Key::Escape);
    // The screen has to be gone, not merely closing, for the next Select to count as a new
    // opening.
    _game->AwaitGone("BuildingUI");
    Select("Shelter");
    EXPECT_FALSE(shelters);
    _game->Expect("BuildingUI/Title", "Shelter");
}

// In the first city, while the train is at its first level and its upgrades still hold its level back, the level-up
// button of the slot that is set up or pressed last is framed.
TEST_F(BuildingScreenTest, TheFirstTrainFramesTheLevelUpOfTheUpgradeLastPressed) {
    ASSERT_EQ(House("Train")->Level().Value(), 1);
    ASSERT_FALSE(House("Train")->Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied));
    // A slot knows its upgrade by id alone, so the name is looked up among the train's upgrades.
    const auto nameOf = [](const UpgradePanelSlot& slot) {
        return Named(House("Train")->Upgrades(), slot.UpgradeId(), &BuildingUpgradeViewModel::Id)->ConfigName();
    };
    const auto slots = [] {
        std::vector<Handle<UpgradePanelSlot>> shown;
        for (const Handle<UpgradePanelSlot>& slot : Scenes().FindComponents<UpgradePanelSlot>())
            if (slot->IsActiveAndEnabled())
                shown.push_back(slot);
        return shown;
    };
    // Gives a list and not one name, so that two frames at once fail the checks just as no frame
    // does.
    const auto framed = [&] {
        std::vector<std::string> names;
        for (const Handle<UpgradePanelSlot>& slot : slots())
            if (!slot->LevelUpBtnRoot()->GetComponentsInChildren<ui::HighlightFrameView>().empty())
                names.push_back(nameOf(*slot));
        return names;
    };
    // Puts the price of one level in store for each upgrade beforehand, so that every slot's
    // button can be paid for when its turn comes.
    for (const auto& upgrade : House("Train")->Upgrades())
        Core().ViewModel().AddResource(upgrade->LevelUpPrice().Value().Config, upgrade->LevelUpPrice().Value().Count);
    Select("Train");
    ASSERT_GE(slots().size(), 2u);
    ASSERT_EQ(framed().size(), 1u);
    // Which slot is framed at first depends on the order of their set-up, so it is read here and
    // not assumed. The loop passes over it, as pressing a slot that is framed already could not
    // show the frame moving; with two slots or more, at least one press is left to check.
    const std::string last = framed().front();
    for (const Handle<UpgradePanelSlot>& slot : slots()) {
        const std::string name = nameOf(*slot);
        if (name == last)
            continue;
        slot->LevelUpBtn()->Press();
        Settle();
        EXPECT_THAT(framed(), ElementsAre(name));
    }
}

TEST_F(BuildingScreenTest, UpgradesGiveWayToTheLevelUpWhichNamesWhatItWaitsFor) {
    Raise("LumberCamp", 1);
    Select("LumberCamp");
    // Only the sledges have reached what a camp of the first level allows, so there is a single
    // warning and the upgrades stay on show. Once the axes are there too, the level-up takes their
    // place.
    Upgrade("LumberCamp", "Sledges", 5);
    EXPECT_THAT(TextsOf("Upgrade/Warning"), ElementsAre("Lumber Camp", " Lv. 2 required"));

    Upgrade("LumberCamp", "Axes", 5);
    SetStock("Wood", 1000);
    EXPECT_FALSE(_game->IsVisible("Upgrades"));
    EXPECT_EQ(drive::FindActive("LevelUp/Price").size(), 2u);
    _game->Expect("Requirement", "Train Lv. 2 required");
    // The wood is there but the train's level is not, so this tap must start nothing.
    Tap("CannotBuild");
    EXPECT_FALSE(House("LumberCamp")->Has(BuildingState::LevelUpInProgress));

    // The train is raised while the camp's sheet is open, so the requirement has to vanish without
    // the sheet being opened again.
    Raise("Train", 2);
    EXPECT_FALSE(_game->IsVisible("Requirement"));
    Tap("LevelUp/Build");
    _game->Wait(0.5);
    EXPECT_FALSE(Ui().IsUIOpened<BuildingUI>());

    Select("LumberCamp");
    // The boost finishes the level-up that is under way and closes the sheet, as starting it did.
    Tap("Boost");
    _game->Wait(0.5);
    EXPECT_FALSE(Ui().IsUIOpened<BuildingUI>());
    EXPECT_EQ(House("LumberCamp")->Level().Value(), 2);
}

// The requirement's button closes the screen at once and leads the camera to what the requirement names.
TEST_F(BuildingScreenTest, ALevelUpsRequirementLeadsToTheBuildingItNames) {
    Raise("LumberCamp", 1);
    Upgrade("LumberCamp", "Sledges", 5);
    Upgrade("LumberCamp", "Axes", 5);
    Select("LumberCamp");
    _game->Expect("Requirement", "Train Lv. 2 required");
    Tap("Requirement/Show");
    EXPECT_FALSE(Ui().IsUIOpened<BuildingUI>());
    _game->Wait(1);

    SceneObject& camera = Core().GetCamera()->GetCamera().Owner();
    // The camera's place is noted, then the train is focused directly. If that barely moves the
    // camera, the button had already led it there, and the test needs no coordinates of its own.
    const Vec3 led = camera.Position();
    Core().OnBuildingFocus(House("Train")->Id(), /*withUI=*/false, 0, 0.5f);
    _game->Wait(1);
    EXPECT_LT(glm::distance(camera.Position(), led), 0.01f);
    EXPECT_FALSE(Ui().IsUIOpened<BuildingUI>()) << "the train's own screen stays shut";
}

TEST_F(BuildingScreenTest, AFinishedBuildingOffersNothing) {
    // Level 3 is the camp's last, but its upgrades go on: with the axes at 15 the sledges alone
    // are still listed, and the sign of completion comes only when both are done.
    Raise("LumberCamp", 3);
    Select("LumberCamp");
    _game->Expect("Header/Level", "Lv. MAX");
    EXPECT_FALSE(_game->IsVisible("LevelUp"));

    Upgrade("LumberCamp", "Axes", 15);
    EXPECT_EQ(drive::FindActive("List/Upgrade").size(), 1u);
    EXPECT_FALSE(_game->IsVisible("Completed"));

    Upgrade("LumberCamp", "Sledges", 15);
    EXPECT_TRUE(_game->IsVisible("Completed"));
    EXPECT_FALSE(_game->IsVisible("Arrow2"));
}

TEST_F(BuildingScreenTest, AmountsAndGainsFollowTheWorkers) {
    Raise("Sawmill", 2);
    Upgrade("Sawmill", "Blades", 6);
    Select("Sawmill");
    _game->Expect("Cost", "0");
    // Read before anyone is hired. The sheet shows a cost of 0 for the empty building while the
    // view model gives the cost for one worker, which makes both figures the base that is doubled
    // below.
    const BigDouble cost = House("Sawmill")->ProductionInfo().RequiredResources()[0].Value.Count;
    // std::stod accepts the leading plus and stops at the first character that cannot belong to
    // the number.
    const double gain = std::stod(TextsOf("Deltas").at(0));
    EXPECT_GT(gain, 0) << "an empty building counts as having one worker";

    // Past the tutorial one person is free; the cook makes two.
    ASSERT_TRUE(House("Kitchen")->UnassignWorker());
    Tap("Hire");
    Tap("Hire");
    _game->Expect("Workers", "2/2");
    _game->Expect("Cost", (cost * 2).ToString());
    _game->Expect("Deltas", Format("+{0}", gain * 2));

    Tap("Result/Hint");
    _game->Wait(0.5);
    EXPECT_THAT(TextsOf("Note"), ElementsAre("Planks", "Produced at: Sawmill"));
}

TEST_F(BuildingScreenTest, AChestsTooltipListsWhatIsCertainBeforeWhatIsPossible) {
    Raise("LumberCamp", 1);
    Select("LumberCamp");
    const auto& chest = Assets().Load<quests::QuestBoardConfig>("Samples/QuestChests").CityProgressRewards().at(0);
    // The hint of the open sheet is handed a chest's contents in place of its resource, so that no
    // building with a chest is needed.
    drive::FindActive("Result/Hint").at(0)->GetComponent<TooltipView>()->InitializeAsQuestLootBox(chest);
    Tap("Result/Hint");
    _game->Wait(0.5);
    EXPECT_THAT(TextsOf("Note"), ElementsAre("Attention", "Free", "5", "40", "?"));
    EXPECT_FALSE(_game->IsVisible("Note/Search"));
}

TEST_F(BuildingScreenTest, TheSpeedBonusShowsOnlyWhereThereIsOne) {
    Select("Shelter");
    EXPECT_FALSE(_game->IsVisible("Buffs"));

    // Only the train has such a bonus, and its own sheet has no place for it.
    Ui().TryGetUi<BuildingUI>()->Owner().FindBelow("Buffs")->GetComponent<BuffsPanel>()->Initialize(House("Train"));
    // Raised after the panel was set up, so the bonus has to appear on a panel that already
    // follows the train.
    Upgrade("Train", "Lanterns", 4);
    _game->Expect("Buffs", "108%");
}

TEST_F(BuildingScreenTest, TheTrainsSoundFollowsItsTurboSwitch) {
    const TrainViewModel& train = *Core().ViewModel().GetTrain();
    const sound::SoundManager& sounds = sound::SoundManager::Instance();
    Core().OnBuildingSelected(train.Id(), 0.5f);
    _game->WaitUntil([&] { return sounds.IsPlaying(train.SoundOnFocus()); }, "the train's sound", 2);
    EXPECT_FALSE(sounds.IsPlaying(train.SoundOnFocusTurbo()));
    // Tapped through the driver and not the fixture's Tap, whose settling would let a quarter of a
    // second pass before anyone listens for the whistle.
    _game->Tap("Turbo/Switch");
    _game->WaitUntil([&] { return sounds.IsPlaying(train.SoundOnFocusTurbo()); }, "the whistle", 2);
}

TEST_F(BuildingScreenTest, HiringWithNobodyFreeSaysSo) {
    // The sawmill comes last, when the people have run out. The calls' results are not checked;
    // the 0/1 below shows that nobody was left for it.
    for (const char* name : {"LumberCamp", "CoalPit", "Kitchen", "HuntingLodge", "Sawmill"}) {
        Raise(name, 1);
        House(name)->AssignNewWorker();
    }
    // Opened after the buildings are staffed, so that refusals from the preparation are not
    // counted, only that of the tap.
    Inbox<NeedMoreWorkersEvent> refusals;
    Select("Sawmill");
    Tap("Hire");
    _game->Expect("Workers", "0/1");
    EXPECT_EQ(refusals.Events.size(), 1u);
}

TEST_F(BuildingScreenTest, TheTrainListsItsUnlocksWithNewBuildingsLast) {
    Upgrade("Train", "Furnace", 5);
    Select("Train");
    EXPECT_THAT(TextsOf("LevelUp/Gains"), IsSupersetOf({"2", "0.4/sec"}));
    Tap("Unlocks");
    _game->Wait(0.5);
    // Past the tutorial, the buildings of the opening grow, and three new ones may be built.
    EXPECT_THAT(TextsOf("Unlock/Name"),
                ElementsAre("Shelter", "Lumber Camp", "Coal Pit", "Kitchen", "Sawmill", "Infirmary", "Cabin"));
    EXPECT_EQ(drive::FindActive("Unlock/New").size(), 3u);

    // The list of unlocks closes within the call, as the check comes with no wait.
    GlobalEventManager::Publish(ExternalCloseBuildingUIEvent{.Immediate = true});
    EXPECT_FALSE(Ui().IsUIOpened<TrainLevelUpInfoUI>());
}

TEST_F(BuildingScreenTest, TheTrainHasAFlameForEachLevelAndNoTurboWhileItIsOut) {
    Raise("Train", 3);
    Select("Train");
    // A second selection must not add a second set of flames: three are expected, not six.
    Select("Train");
    EXPECT_EQ(drive::FindActive("Flame").size(), 3u);

    Tap("Turbo/Switch");
    EXPECT_TRUE(_game->IsVisible("HandlerOn"));
    SetStock("Coal", 0);
    // SetStock lets only a quarter of a second pass, so the test waits until the train itself says
    // that it is out before it touches the switch again.
    _game->WaitUntil([] { return !Core().ViewModel().GetTrain()->Active().Value(); }, "the fire to go out");
    Tap("Turbo/Switch");
    EXPECT_FALSE(_game->IsVisible("HandlerOn"));
}

} // namespace
} // namespace ember::city
