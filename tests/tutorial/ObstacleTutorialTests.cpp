#include "tutorial/scripts/ObstacleTutorials.h"

#include "adventure/EntityStates.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "city/screens/main/CityMainUI.h"
#include "engine/canvas/Canvas.h"
#include "quests/QuestsModel.h"
#include "quests/QuestsState.h"
#include "session/Descriptions.h"
#include "tutorial/MapTutorialFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/UiManager.h"
#include "ui/widgets/UiAttachTarget.h"
#include "ui/widgets/UniversalButton.h"

#include <fstream>
#include <sstream>

namespace ember::tutorial {
namespace {

using adventure::BlockerUI;
using adventure::EntityEvent;
using session::GameSession;

constexpr std::string_view PlanksGuid = "76d47471c6f794547ac7e3d6dac9a944";

// An amount of planks that the test says can be paid or not.
class Planks final : public city::ICityPrice, public city::ICityResource {
public:
    explicit Planks(bool affordable) : affordable(affordable) {}
    bool Check() const override { return affordable; }
    void Apply(session::PlayerProgress&, session::ItemChangeReason) const override {}
    session::PriceDescription GetDescription(session::PriceDescriptionType) const override {
        using localization::LocaleData, localization::LocalizationHelper::GetText_Const;
        return {guid, LocaleData(GetText_Const("20")), LocaleData(GetText_Const(affordable ? "30" : "4"))};
    }
    const std::string& Guid() const override { return guid; }

    bool affordable;
    std::string guid{PlanksGuid};
};

ui::UiManager& Ui() {
    return GameSession::GetUiManager();
}

// The land of the first city with the obstacle popup open on it, as a tap on an obstacle opens it.
class ObstacleTutorials : public MapTutorials {
protected:
    ObstacleTutorials() {
        AddContent("Entities/Bridge_state_1.json",
                   R"({"$type": "EntityConfig", "tags": ["TAG_BRIDGE"], "components": []})");
    }
    ~ObstacleTutorials() override {
        Ui().CloseAllOpenedUI();
        StepSeconds(1);
        _entities.clear();
        _adventure.reset();
    }

    // The game's own, as its list of tutorials holds it.
    template <class T>
    static T* Listed() {
        T* tutorial = GameSession::GetManager<TutorialManager>().GetTutorial<T>();
        if (!tutorial)
            throw std::runtime_error("the game does not list the tutorial");
        return tutorial;
    }

    Handle<BlockerUI> OpenPopup(city::CityPrices cost) {
        const auto model = std::make_shared<adventure::BlockerUIModel>(
            _adventure->Context(), _blocker, nullptr, std::move(cost), std::nullopt, nullptr,
            [this](bool success) { _closings.push_back(success); }, [](const city::ICityPrice&) {});
        const Handle<BlockerUI> popup = Await(Ui().GetOrCreateUiAsync<BlockerUI>(model));
        StepSeconds(0.5f);
        return popup;
    }

    static bool FillButtonsShown(const BlockerUI& popup) {
        for (const auto& slot : popup.SlotsModels())
            if (slot->View && slot->View->FillButton() && !slot->View->FillButton()->Owner().IsActiveInHierarchy())
                return false;
        return true;
    }

    static bool MainAnswers() {
        const Handle<city::CityMainUI> main = Ui().TryGetUi<city::CityMainUI>();
        const Handle<CanvasGroup> group = main ? main->GetCanvasGroup() : Handle<CanvasGroup>();
        return !group || group->Interactable();
    }

    template <class Window>
    static Handle<Window> Shown() {
        return Ui().TryGetUi<Window>();
    }

    std::shared_ptr<adventure::BlockerState> _blocker = std::make_shared<adventure::BlockerState>();
    std::vector<bool> _closings;
};

TEST_F(ObstacleTutorials, TheSearchForLackingPlanksIsShownEachTimeThePopupOpensUntilTheBridgeIsCleared) {
    const auto blocker = Listed<Tutorial7Blocker>();
    EnterCity();
    StartAdventure();

    // Another resource, planks paid already, or planks that can be paid: nothing to teach.
    struct Case {
        const char* what;
        std::shared_ptr<Planks> planks;
        bool paid;
    };
    for (const Case& without : {Case{"affordable", std::make_shared<Planks>(true), false},
                                Case{"paid", std::make_shared<Planks>(false), true}}) {
        SCOPED_TRACE(without.what);
        _blocker = std::make_shared<adventure::BlockerState>();
        if (without.paid)
            _blocker->Complete(0);
        const Handle<BlockerUI> popup = OpenPopup({without.planks});
        StepSeconds(0.5f);
        EXPECT_FALSE(Shown<Tutorial7BlockerUI>());
        EXPECT_TRUE(CameraFree());
        Ui().CloseAllOpenedUI();
        StepSeconds(1);
    }

    // Lacking: the fill buttons go, the search button is lit and followed by the arrow, and its press ends the run.
    _blocker = std::make_shared<adventure::BlockerState>();
    const Handle<BlockerUI> popup = OpenPopup({std::make_shared<Planks>(false)});
    StepSeconds(1);
    const Handle<Tutorial7BlockerUI> window = Shown<Tutorial7BlockerUI>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(CameraFree());
    EXPECT_FALSE(FillButtonsShown(*popup));
    const auto* step = dynamic_cast<Tutorial7BlockerStep1*>(window->Steps().front().Get());
    ASSERT_TRUE(step && step->Arrow());
    EXPECT_TRUE(step->Arrow()->GetComponent<ui::UiAttachTarget>());
    const Handle<ui::UniversalButton> search = popup->GetSearchSlot(PlanksGuid)->View->SearchButton();
    EXPECT_NEAR(step->Arrow()->Position().x, search->Owner().Position().x, 0.01f) << "the arrow stands on the button";

    search->Press();
    StepSeconds(1);
    EXPECT_FALSE(Shown<Tutorial7BlockerUI>());
    EXPECT_TRUE(CameraFree());
    EXPECT_FALSE(blocker->IsComplete()) << "only clearing the bridge completes it";
    Ui().CloseAllOpenedUI();
    StepSeconds(1);

    // Again: this time the planks come from elsewhere, which brings the fill buttons back.
    const auto planks = std::make_shared<Planks>(false);
    const Handle<BlockerUI> again = OpenPopup({planks});
    StepSeconds(1);
    ASSERT_TRUE(Shown<Tutorial7BlockerUI>());
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{});
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown<Tutorial7BlockerUI>()) << "still too few";
    planks->affordable = true;
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{});
    StepSeconds(1);
    EXPECT_FALSE(Shown<Tutorial7BlockerUI>());
    EXPECT_TRUE(FillButtonsShown(*again));
    EXPECT_TRUE(CameraFree());
    Ui().CloseAllOpenedUI();
    StepSeconds(1);

    // And once more, closing the popup ends it.
    OpenPopup({std::make_shared<Planks>(false)});
    StepSeconds(1);
    ASSERT_TRUE(Shown<Tutorial7BlockerUI>());
    Ui().CloseAllOpenedUI();
    StepSeconds(1);
    EXPECT_FALSE(Shown<Tutorial7BlockerUI>());
    EXPECT_TRUE(CameraFree());

    // Another entity's removal does nothing; the bridge's, done or not, completes it.
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, &Place(1, "TAG_other")});
    EXPECT_FALSE(blocker->IsComplete());
    GlobalEventManager::Publish(
        EntityEvent{EntityEvent::TypeId::Destroyed, &Place(2, "TAG_BRIDGE", "Entities/Bridge_state_1")});
    EXPECT_TRUE(blocker->IsComplete());
    OpenPopup({std::make_shared<Planks>(false)});
    StepSeconds(1);
    EXPECT_FALSE(Shown<Tutorial7BlockerUI>());
}

TEST_F(ObstacleTutorials, TheFunicularIsShownOnceTheWatchtowerQuestIsFinishedAlsoAfterAReload) {
    const auto funicular = Listed<TutorialRepairFunicular>();
    EnterCity();
    StartAdventure();
    const adventure::MapEntity& station = Place(1, "Funicular_st1_destroy");
    auto& stages = const_cast<quests::QuestsState&>(Core()->QuestsModel()->ObserveContext().GetQuestsState()).Stage;
    const std::string quest = "254fbbeeddd1443ea7827835eae0210c";

    // Other quests, or the watchtower's quest only completed, do not start it.
    GlobalEventManager::Publish(quests::QuestFinishedEvent{"another"});
    stages.insert_or_assign(quest, quests::QuestStage::Completed);
    GlobalEventManager::Publish(quests::QuestFinishedEvent{"another"});
    StepSeconds(1);
    EXPECT_TRUE(CameraFree());

    // Finished: read from the saved stage, whether or not the quest still has a model.
    stages.insert_or_assign(quest, quests::QuestStage::Finished);
    ASSERT_EQ(Core()->QuestsModel()->FindModel(quest), nullptr) << "the fixture city has no such quest";
    GlobalEventManager::Publish(quests::QuestFinishedEvent{"another"});
    StepSeconds(1);
    EXPECT_FALSE(CameraFree());
    EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>(
        [&](const OneAdventureEntityTapRestriction& only) { return only.EntityId() == station.Guid(); }));
    EXPECT_FALSE(MainAnswers());
    EXPECT_FALSE(Shown<TutorialRepairFunicularUI>()) << "the window waits for the station's popup";

    const Handle<BlockerUI> popup = OpenPopup({std::make_shared<Planks>(false)});
    StepSeconds(1);
    const Handle<TutorialRepairFunicularUI> window = Shown<TutorialRepairFunicularUI>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(Restricted<OneAdventureEntityTapRestriction>());
    EXPECT_FALSE(funicular->IsComplete());
    window->TapAnyPlace();
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown<TutorialRepairFunicularUI>());
    EXPECT_FALSE(popup);
    EXPECT_THAT(_closings, testing::ElementsAre(false));
    EXPECT_TRUE(CameraFree());
    EXPECT_TRUE(MainAnswers());
    EXPECT_TRUE(funicular->IsComplete());
}

TEST_F(ObstacleTutorials, WithoutTheLandOrWithoutItsObstacleNothingIsLockedAndNothingFails) {
    const auto funicular = Listed<TutorialRepairFunicular>();
    const auto bridge = Listed<Tutorial72BlockerBuild>();
    const auto blocker = Listed<Tutorial7Blocker>();
    EnterCity();
    auto& stages = const_cast<quests::QuestsState&>(Core()->QuestsModel()->ObserveContext().GetQuestsState()).Stage;
    stages.insert_or_assign("254fbbeeddd1443ea7827835eae0210c", quests::QuestStage::Finished);

    // No land at all: each precondition says no rather than failing.
    EXPECT_FALSE(bridge->CanStart());
    EXPECT_TRUE(funicular->CanStart());
    EXPECT_FALSE(blocker->CanStart());

    // A land without the station: the tutorial has nothing left to show, and says so without locking anything.
    StartAdventure();
    GlobalEventManager::Publish(quests::QuestFinishedEvent{"another"});
    StepSeconds(1);
    EXPECT_TRUE(funicular->IsComplete());
    EXPECT_TRUE(CameraFree());
    EXPECT_FALSE(Restricted<IRestriction>());
    EXPECT_FALSE(bridge->CanStart()) << "the fixture city has no watchtower";
    EXPECT_FALSE(blocker->CanStart()) << "no popup";
}

// The fixture's lodge, standing, is the watchtower here; the bridge costs wood, which the city has.
class BridgeTutorial : public ObstacleTutorials {
protected:
    BridgeTutorial() {
        std::ifstream file("tests/content/Fixture/Lodge.json");
        std::stringstream text;
        text << file.rdbuf();
        std::string lodge = text.str();
        lodge.insert(lodge.find('{') + 1, R"("$name": "Watchtower",)");
        AddContent("Fixture/Lodge.json", lodge);
        AddContent("Entities/Bridge.json", R"({"$type": "EntityConfig", "tags": ["TAG_BRIDGE"], "components": [
            {"$type": "InteractionCost", "prices": [
                {"$type": "CityResourceCountPrice", "cityId": "city1", "guid": "wood", "count": 20}]}]})");
    }

    adventure::MapEntity& PlaceBridge() {
        adventure::MapEntity& bridge = Place(7, "TAG_BRIDGE", "Entities/Bridge");
        bridge.SetIsReachable(true);
        return bridge;
    }
};

TEST_F(BridgeTutorial, OnceEverythingIsAffordableThePlayerIsLedToFillTheSlotsAndClearTheBridge) {
    const auto tutorial = Listed<Tutorial72BlockerBuild>();
    EnterCity();
    StartAdventure();
    adventure::MapEntity& bridge = PlaceBridge();
    const auto shown = [] { return Shown<Tutorial72BlockerBuildUI>(); };
    const auto step = [&](size_t index) { return shown()->Steps()[index]->Owner().IsActiveSelf(); };

    // Out of reach, or too dear, it waits; every resource change and every closed screen asks again.
    bridge.SetIsReachable(false);
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{});
    StepSeconds(0.5f);
    EXPECT_FALSE(shown());
    bridge.SetIsReachable(true);
    SetStock("Wood", 10);
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{});
    StepSeconds(0.5f);
    EXPECT_FALSE(shown());
    SetStock("Wood", 200);
    GlobalEventManager::Publish(adventure::EntityBecomeReachableEvent{&bridge});
    StepSeconds(1);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(step(0));
    EXPECT_FALSE(CameraFree());
    EXPECT_FALSE(MainAnswers());
    EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>(
        [&](const OneAdventureEntityTapRestriction& only) { return only.EntityId() == bridge.Guid(); }));

    // Closed while its slots are being filled, the popup gives the city back at once, and the tutorial may start
    // again.
    const auto wood = std::make_shared<Planks>(true);
    OpenPopup({wood});
    StepSeconds(1);
    EXPECT_TRUE(step(1));
    EXPECT_FALSE(Restricted<OneAdventureEntityTapRestriction>());
    Ui().TryGetUi<BlockerUI>()->TweenOutAndClose(false).Forget();
    StepSeconds(1.5f);
    EXPECT_FALSE(tutorial->IsComplete());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(CameraFree());
    EXPECT_TRUE(MainAnswers());
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{});
    StepSeconds(1);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(step(0));

    // Filled, then cleared.
    const Handle<BlockerUI> popup = OpenPopup({wood});
    StepSeconds(1);
    ASSERT_TRUE(step(1));
    popup->SlotsModels()[0]->FillCallback(0);
    StepSeconds(1);
    EXPECT_FALSE(step(1));
    EXPECT_TRUE(step(2));
    EXPECT_FALSE(tutorial->IsComplete());
    popup->CompleteButton()->Press();
    StepSeconds(1.5f);
    EXPECT_THAT(_closings, testing::ElementsAre(false, true));
    EXPECT_TRUE(tutorial->IsComplete());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(CameraFree());
    EXPECT_TRUE(MainAnswers());
}

TEST_F(BridgeTutorial, TheBridgeClearedAnyOtherWayCompletesIt) {
    const auto tutorial = Listed<Tutorial72BlockerBuild>();
    EnterCity();
    StartAdventure();
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroying, &PlaceBridge()});
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, &Place(8, "TAG_other")});
    EXPECT_FALSE(tutorial->IsComplete());
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, &Place(9, "TAG_BRIDGE")});
    EXPECT_TRUE(tutorial->IsComplete());
}

} // namespace
} // namespace ember::tutorial
