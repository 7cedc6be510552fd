#include "advisor/AdvisorHighlights.h"

#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "city/root/CityUtils.h"
#include "city/root/Pivots.h"
#include "city/screens/BuildingScreenTest.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/screens/building/ConstructionUI.h"
#include "city/screens/building/ResourceSlots.h"
#include "city/screens/heroes/HeroUI.h"
#include "city/screens/notifications/CityNotifications.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/simulation/Citizen.h"
#include "city/view/BuildingView.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "quests/QuestsModel.h"
#include "ui/widgets/HighlightFrameView.h"

#include <algorithm>

namespace ember::advisor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// The first city past its tutorial, where a building's window is framed as the player finds it.
class AdvisorFrames : public city::BuildingScreenTest {
protected:
    // Whether the step was done, once it is.
    template <class Steps>
    bool Run(Steps steps) {
        const Task<bool> run = session::GameSession::GetManager<AdvisorManager>().Execute(std::move(steps));
        _game->WaitUntil([&] { return !run.IsPending(); }, "the advisor's step");
        _game->Wait(0.1);
        return run.Result();
    }

    // The names of what the frames stand on in the building's window or the site's.
    static std::vector<std::string> Framed() {
        std::vector<std::string> names;
        const auto add = [&](const Handle<ui::UiBase>& window) {
            if (window)
                for (const Handle<ui::HighlightFrameView>& frame :
                     window->Owner().GetComponentsInChildren<ui::HighlightFrameView>())
                    if (!frame->Owner().IsDestroyed() && frame->Owner().Parent())
                        names.push_back(frame->Owner().Parent()->Name());
        };
        add(Ui().TryGetUi<city::BuildingUI>());
        add(Ui().TryGetUi<city::ConstructionUI>());
        return names;
    }
};

// A building's level-up is framed where it is held back: by a requirement, by the resources that it lacks, and only
// then by its button; one already under way, or a window that never came, is a step not done.
TEST_F(AdvisorFrames, ALevelUpIsFramedWhereItIsHeldBack) {
    EXPECT_FALSE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>())) << "no building's window";

    Raise("LumberCamp", 1);
    Upgrade("LumberCamp", "Sledges", 5);
    Upgrade("LumberCamp", "Axes", 5);
    Select("LumberCamp");
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    EXPECT_THAT(Framed(), ElementsAre("Requirement")) << "the train's level";

    Raise("Train", 2);
    SetStock("Wood", 0);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    const std::vector<std::string> lacking = Framed();
    EXPECT_THAT(lacking, Not(IsEmpty()));
    EXPECT_TRUE(std::ranges::none_of(lacking, [](const std::string& name) { return name == "Build"; }))
        << "not the button while the price lacks";

    SetStock("Wood", 1000);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    EXPECT_THAT(Framed(), ElementsAre("Build"));

    Tap("LevelUp/Build");
    Select("LumberCamp");
    EXPECT_FALSE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>())) << "under way";
}

// A level that waits for its upgrades frames every upgrade's slot by what it needs: its button, and its price as well
// where the stores cannot pay it; the one that waits for nothing else is framed with the others.
TEST_F(AdvisorFrames, ALevelThatWaitsForItsUpgradesFramesEverySlot) {
    Raise("LumberCamp", 1);
    ASSERT_EQ(House("LumberCamp")->Upgrades().size(), 2u);
    ASSERT_FALSE(House("LumberCamp")->Has(city::BuildingState::LevelUpRequirementsOfUpgradesSatisfied));
    for (const char* resource : {"Wood", "Coal", "Planks", "Iron"})
        SetStock(resource, 1e6);
    Select("LumberCamp");
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    EXPECT_THAT(Framed(), ElementsAre("Buy", "Buy")) << "the axes, which the level waits for, and the sledges";

    SetStock("Wood", 0);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    EXPECT_THAT(Framed(), UnorderedElementsAre("CannotBuy", "Price", "Buy"))
        << "the axes' button, which cannot be pressed yet, beside the wood that it lacks; the sledges' as it was";

    // Once pressed, the window stays as it was framed: nothing frames it anew.
    SetStock("Wood", 1e6);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingLevelUp>()));
    _game->Wait(2.5);
    ASSERT_THAT(Framed(), IsEmpty()) << "a frame pulses a while and goes";
    Named(House("LumberCamp")->Upgrades(), "Axes", &city::BuildingUpgradeViewModel::ConfigName)->LevelUp();
    _game->Wait(1);
    EXPECT_THAT(Framed(), IsEmpty());
}

// Each kind's Go does what its row names, in the city as a new player has it: the camera on the building, its window
// with what to press framed, and no other building on the way; the kitchen and the dwellings are only looked at.
TEST_F(AdvisorFrames, EachKindsGoShowsWhatItsRowNames) {
    SetStock("Wood", 0);
    ASSERT_FALSE(House("HuntingLodge")->Has(city::BuildingState::Built));
    ASSERT_LT(House("Train")->Level().Value(), 2);
    const struct {
        const char* quest;
        bool done;
        const char* window; // the window left open, and the building that it shows
        std::vector<std::string> framed;
    } rows[] = {
        // Its level waits for the furnace and for the lodge: the train's upgrades are framed, not the lodge's site.
        {"c1-train-2", true, "BuildingUI Train", {"Buy", "CannotBuy", "Price"}},
        // The site waits for the train's level, so it has no window to open: the Go is not done, and no other
        // building's window opens instead.
        {"c1-sawmill", false, "", {}},
        {"c1-lodge", false, "ConstructionUI HuntingLodge", {}},
        {"c1-cook", true, "BuildingUI Kitchen", {"Hire"}},
        {"c1-coal-crew", true, "BuildingUI CoalPit", {"Buy"}},
        {"c1-first-meals", true, "", {}},
        {"c1-dawns", true, "", {}},
    };
    for (const auto& row : rows) {
        Ui().CloseAllOpenedUI();
        _game->Wait(0.5);
        EXPECT_EQ(Run(Core().QuestsModel()->GetQuestAdvisorActions(row.quest)), row.done) << row.quest;
        std::string window;
        if (const Handle<city::ConstructionUI> site = Ui().TryGetUi<city::ConstructionUI>())
            window = "ConstructionUI " + site->GetBuilding()->Name();
        else if (const Handle<city::BuildingUI> building = Ui().TryGetUi<city::BuildingUI>())
            window = "BuildingUI " + building->GetBuilding()->Name();
        EXPECT_EQ(window, row.window) << row.quest;
        std::vector<std::string> framed = Framed();
        std::ranges::sort(framed);
        EXPECT_EQ(framed, row.framed) << row.quest;
    }
}

// An upgrade is framed by its button when asked and by its price while the stores cannot pay it; one that the window
// does not show is a step not done.
TEST_F(AdvisorFrames, AnUpgradeIsFramedByWhatHoldsItBackAndItsButtonWhenAsked) {
    Raise("LumberCamp", 1);
    Select("LumberCamp");
    const std::string axes =
        Named(House("LumberCamp")->Upgrades(), "Axes", &city::BuildingUpgradeViewModel::ConfigName)->Id();
    SetStock("Wood", 0);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingUpgrade>(axes, false)));
    EXPECT_THAT(Framed(), ElementsAre("Price"));
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingUpgrade>(axes, true)));
    EXPECT_THAT(Framed(), UnorderedElementsAre("CannotBuy", "Price")) << "the button, which cannot be pressed yet";
    for (const char* resource : {"Wood", "Coal", "Planks", "Iron"})
        SetStock(resource, 1e6);
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingUpgrade>(axes, true)));
    EXPECT_THAT(Framed(), ElementsAre("Buy"));
    EXPECT_FALSE(Run(std::make_shared<AdvisorHighlightBuildingUpgrade>("no-such-upgrade", true)));
}

// A site is framed by its Build once the stock pays for it, and until then by the resources that it lacks.
TEST_F(AdvisorFrames, ASiteIsFramedByItsBuildOnceItIsPaidFor) {
    const auto site = std::ranges::find_if(Core().ViewModel().Buildings(), [](const auto& building) {
        return !building->Has(city::BuildingState::Built) &&
               building->Has(city::BuildingState::LevelUpGlobalRequirementsSatisfied);
    });
    ASSERT_NE(site, Core().ViewModel().Buildings().end());
    const std::string name = (*site)->Name();
    const auto& price = (*site)->Model().Config().LevelUpPrice;
    ASSERT_FALSE(price.IsEmpty());
    for (const city::CityResource& part : price)
        SetStock(part.Config->Name(), 0);
    Select(name);
    ASSERT_TRUE(Ui().IsUIOpened<city::ConstructionUI>());
    const auto build = std::make_shared<AdvisorHighlightBuildingBuild>(0.f);
    EXPECT_TRUE(Run(build));
    EXPECT_EQ(Framed().size(), size_t(price.Count())) << "each lacking resource";
    EXPECT_EQ(build->DebugLog, "UI,VM,State,Panel,Obj,OK");

    for (const city::CityResource& part : price)
        Core().ViewModel().AddResource(part.Config, part.Count);
    Settle();
    EXPECT_TRUE(Run(std::make_shared<AdvisorHighlightBuildingBuild>(0.f)));
    EXPECT_THAT(Framed(), ElementsAre("Build"));
}

// A hero's window opens unless one is open already, or the city or the hero is not there.
TEST_F(AdvisorFrames, AHerosWindowOpensOnlyWhereNoneIsOpen) {
    ASSERT_FALSE(Core().ViewModel().Heroes().empty());
    const std::string hero = Core().ViewModel().Heroes().front()->Id();
    EXPECT_FALSE(Run(std::make_shared<AdvisorOpenHeroUI>("city2", hero)));
    EXPECT_FALSE(Run(std::make_shared<AdvisorOpenHeroUI>("city1", "nobody")));
    EXPECT_FALSE(Ui().IsUIOpened<city::HeroUI>());
    EXPECT_TRUE(Run(std::make_shared<AdvisorOpenHeroUI>("city1", hero)));
    EXPECT_TRUE(Ui().IsUIOpened<city::HeroUI>());
    EXPECT_FALSE(Run(std::make_shared<AdvisorOpenHeroUI>("city1", hero)));

    // The level that the hero's experience can buy is framed, as the way to a trained hero.
    ASSERT_TRUE(Core().ViewModel().Heroes().front()->CanLevelUp().Value());
    const auto frames = Ui().TryGetUi<city::HeroUI>()->Owner().GetComponentsInChildren<ui::HighlightFrameView>();
    EXPECT_TRUE(std::ranges::any_of(frames, [](const auto& frame) {
        return frame->Owner().Parent() && frame->Owner().Parent()->Name() == "LevelUp";
    }));
}

// A lacking resource of a building's level is searched from its slot: the screen of the building that makes it opens.
TEST_F(AdvisorFrames, ALackingResourceIsSearchedFromItsSlotToItsMaker) {
    Raise("Train", 2);
    Raise("Sawmill", 1);
    Raise("Watchtower", 1);
    Upgrade("Train", "Furnace", 10);
    SetStock("Planks", 0);
    Select("Train");
    ASSERT_TRUE(Ui().IsUIOpened<city::BuildingUI>());
    std::optional<Vec2> search;
    for (const Handle<city::CityResourceSlot>& slot : Scenes().FindComponents<city::CityResourceSlot>())
        if (slot->IsActiveAndEnabled() && !slot->IsEnough())
            for (const Handle<SceneObject>& button : drive::FindActive("BuildingUI/Search"))
                if (button->IsChildOf(slot->Owner()))
                    search = drive::TapPoint(*button);
    ASSERT_TRUE(search) << "the lacking planks' search";
    _game->Tap(Vec2(search->x, GetScreen().Size().y - search->y));
    _game->Wait(2);
    const Handle<city::BuildingUI> shown = Ui().TryGetUi<city::BuildingUI>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetBuilding()->Name(), "Sawmill");
}

// The arrow that a building's focus put up, by the building's name.
const adventure::WorldArrow* ArrowOver(const std::string& buildingId) {
    for (const Handle<adventure::WorldArrow>& arrow : Scenes().FindComponents<adventure::WorldArrow>())
        if (arrow->IsActiveAndEnabled() && arrow->ArrowModel().Key == adventure::MarkerKey(buildingId))
            return arrow.Get();
    return nullptr;
}

// A warning's tap only moves the camera, and a locked expedition only says what opens it: no arrow stands over the
// ill's infirmary, nor over the watchtower's site.
TEST_F(AdvisorFrames, AWarningAndALockedExpeditionPutUpNoArrow) {
    const std::string infirmary = House("Infirmary")->Id();
    Core().ViewModel().Citizens().front()->Model().SetStatus(city::CitizenStatus::Disease, true);
    Core().ViewModel().BeforeSimulationTick();
    EXPECT_TRUE(city::CityNotificationsManager::CreateNotification<city::CitizenDiseaseNotification>()->Click());
    _game->Wait(1);
    EXPECT_FALSE(ArrowOver(infirmary));

    const auto& watchtower = House("Watchtower");
    ASSERT_FALSE(watchtower->Has(city::BuildingState::Built));
    Tap("CityMainUI/Expedition");
    _game->Await("LockedTooltip");
    EXPECT_FALSE(ArrowOver(watchtower->Id()));
    _game->Wait(1.5);
    EXPECT_FALSE(_game->IsVisible("LockedTooltip")) << "it stays about a second";
}

// The news that the stores pay for a building points at the first such site with an arrow, on the city's ground.
TEST_F(AdvisorFrames, TheNewsOfWhatCanBeBuiltPointsAtItsSite) {
    for (const char* resource : {"Wood", "Coal", "Planks", "Iron"})
        SetStock(resource, 1e6);
    const auto site = std::ranges::find_if(Core().ViewModel().Buildings(), [](const auto& building) {
        return !building->Has(city::BuildingState::Built) && building->Has(city::BuildingState::CanLevelUp);
    });
    ASSERT_NE(site, Core().ViewModel().Buildings().end());
    const auto news = city::CityNotificationsManager::CreateNotification<city::ConstructionNotification>();
    ASSERT_TRUE(news->PrepareToShow());
    EXPECT_TRUE(news->Click());
    _game->Wait(1);
    EXPECT_TRUE(ArrowOver((*site)->Id())) << (*site)->Name();
}

// A free place is news while anybody is well, whoever could take it: people without a home too. Its tap brings the
// camera to the place and opens nothing.
TEST_F(AdvisorFrames, AFreePlaceIsNewsWhoeverCouldTakeItAndOpensNothing) {
    Raise("Train", 2);
    for (const auto& building : Core().ViewModel().Buildings())
        if (building->Has(city::BuildingState::Built) && !building->HasVacantWorkplace() && building->UnassignWorker())
            break;
    Settle();
    for (const auto& citizen : Core().ViewModel().Citizens())
        if (!citizen->Work().Value())
            citizen->AssignHome(nullptr);
    Settle();
    ASSERT_TRUE(std::ranges::any_of(Core().ViewModel().Buildings(), &city::BuildingViewModel::HasVacantWorkplace));
    const auto news = city::CityNotificationsManager::CreateNotification<city::FreeWorkplaceNotification>();
    ASSERT_TRUE(news->PrepareToShow());
    EXPECT_TRUE(news->Click());
    _game->Wait(1.5);
    EXPECT_FALSE(Ui().TryGetUi<city::ConstructionUI>());
    EXPECT_FALSE(Ui().TryGetUi<city::BuildingUI>());
}

// With every place taken there is no news, though someone is without work and upgrades could make room.
TEST_F(AdvisorFrames, NoFreePlaceIsNoNewsWhateverWouldMakeRoom) {
    for (const auto& building : Core().ViewModel().Buildings())
        while (building->HasVacantWorkplace() && building->AssignNewWorker())
            Settle();
    ASSERT_TRUE(std::ranges::none_of(Core().ViewModel().Buildings(), &city::BuildingViewModel::HasVacantWorkplace));
    ASSERT_TRUE(std::ranges::any_of(Core().ViewModel().Citizens(), [](const auto& citizen) {
        return !citizen->Work().Value() && !citizen->Has(city::CitizenStatus::Disease);
    }));
    EXPECT_FALSE(
        city::CityNotificationsManager::CreateNotification<city::FreeWorkplaceNotification>()->PrepareToShow());
}

} // namespace
} // namespace ember::advisor
