#include "adventure/AdventureManager.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "city/economy/CitiesState.h"
#include "city/economy/CityResourceRewards.h"
#include "city/economy/CityState.h"
#include "city/economy/ResourceContexts.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/simulation/City.h"
#include "city/simulation/CityResource.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/view/InputController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "play/LookPlay.h"
#include "play/PointerHands.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/TemporaryFolder.h"
#include "ui/effects/UiFlyIcon.h"
#include "ui/widgets/HighlightFrameView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace ember::test {
namespace {

using session::ItemId;

adventure::IAdventureMap& Land() {
    return *adventure::AdventureManager::Instance()->Context().Map();
}

constexpr int FirstDrift = 101, Bridge = 105, Funicular = 106, BigDrift = 108, Signpost = 109;
constexpr std::string_view Planks = "76d47471c6f794547ac7e3d6dac9a944";

// The land round the first city, played by pointer alone: the camera is dragged to what the player looks for, and
// everything is done by taps. The game is read only to find the way and to check what a player would see.
class AdventurePlay : public LookPlay {
protected:
    // A new player's game just past the opening's tutorials, with the camp standing and the wreck and the cache of the
    // opening cleared.
    explicit AdventurePlay(std::optional<Look> look = PortraitEnglish, std::string_view kept = "tutorial-done")
        : LookPlay("adventure", look) {
        StartKeptGame(kept);
        _driver->Await("CityMainUI/Heroes");
        _driver->Wait(1);
    }

    static adventure::IEntity* Find(int id) { return Land().GetEntity(id); }

    static adventure::IEntity& Entity(int id) {
        adventure::IEntity* entity = Find(id);
        if (!entity)
            throw std::runtime_error(fmt::format("there is no entity {}", id));
        return *entity;
    }

    // How far from the middle of the screen the player sees a point, in screens.
    static float OffMiddle(Vec3 world) {
        const Vec2 size = GetScreen().Size();
        const Vec2 off = (OnCityScreen(world) - size / 2.0f) / size;
        return std::max(std::abs(off.x), std::abs(off.y));
    }

    // Drags the land until the entity stands near the middle of the screen, as a player looks for it.
    void Bring(int id) {
        DragIntoView([&] { return Entity(id).WorldPosition(); }, fmt::format("entity {}", id));
    }

    // Brings the entity into view, or that far from the middle, and taps it where a finger meets it before anything
    // else, as a player taps what stands behind a taller neighbour.
    void TapEntity(int id, Vec2 offMiddle = {}) {
        Bring(id);
        if (offMiddle != Vec2(0)) {
            const Vec2 middle = GetScreen().Size() / 2.0f;
            _driver->Drag(middle, middle + offMiddle);
        }
        const Handle<SceneObject> object(&Entity(id).AsWorldEntity().Owner());
        const std::optional<Rect> rect = drive::VisibleRect(*object);
        if (!rect)
            throw std::runtime_error(fmt::format("entity {} is out of sight", id));
        const Camera& camera = Core().GetCamera()->GetCamera();
        constexpr float Fractions[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f};
        for (const float y : Fractions)
            for (const float x : Fractions) {
                const Vec2 point = rect->Min() + rect->Size() * Vec2(x, y);
                const auto met = city::InputUtils::FindTapped(camera.ScreenPointToRay(point));
                if (met && met->Entity().Get() == &Entity(id).AsWorldEntity()) {
                    _driver->Tap(Vec2(point.x - 0.5f, GetScreen().Size().y - point.y - 0.5f));
                    return;
                }
            }
        throw std::runtime_error(fmt::format("entity {} is covered by its neighbours", id));
    }

    // The first tap shows the price over the obstacle.
    void ShowPrice(int id) {
        TapEntity(id);
        _driver->Await("WorldCanvas/ResourceTooltip");
    }

    // The energy that the price over the obstacle asks.
    static int ShownPrice() {
        const std::vector<Handle<SceneObject>> found = drive::FindActive("WorldCanvas/ResourceTooltip/Count");
        const std::vector<std::string> texts =
            found.empty() ? std::vector<std::string>{} : drive::VisibleTexts(*found.front());
        if (texts.empty())
            throw std::runtime_error("no price is shown");
        return std::stoi(texts.front());
    }

    // The second, on the price, sends a hero.
    void Send(int id) {
        ShowPrice(id);
        _driver->Tap("WorldCanvas/ResourceTooltip");
        _driver->AwaitGone("WorldCanvas/ResourceTooltip");
    }

    void AwaitCleared(int id) {
        _driver->WaitUntil([&] { return !Find(id); }, fmt::format("entity {} to be cleared", id));
    }

    // The entity that stands on the cell.
    static int At(adventure::AxialPosition cell) {
        for (adventure::IEntity* entity : Land().Entities())
            if (entity->AxialPosition() == cell)
                return entity->InstanceId();
        throw std::runtime_error(fmt::format("nothing stands on {} {}", cell.X, cell.Y));
    }

    static std::vector<Handle<adventure::HeroEntity>> HeroesOut() {
        return Scenes().FindComponents<adventure::HeroEntity>();
    }

    static double Resource(std::string_view guid) {
        return Core().ViewModel().GetResource(guid)->Count().Value().ToDouble();
    }

    // The drift by the track, which holds back the first ring's fog.
    void ClearTheDrift() {
        Send(FirstDrift);
        AwaitCleared(FirstDrift);
        _driver->WaitUntil([] { return HeroesOut().empty(); }, "the hero to come home from the drift");
    }

    // What the entity's loot gives for sure: a resource and its count.
    struct SureLoot {
        std::string guid;
        double count = 0;
    };
    static SureLoot LootOf(const adventure::IEntity& entity) {
        if (const auto* reward = entity.TryGetComponent<adventure::InteractionReward>())
            for (const city::Loot& loot : reward->Loot)
                if (const auto* count = dynamic_cast<const city::CityResourceCountReward*>(loot.Reward().get());
                    count && loot.Probability() >= 1)
                    return {count->Guid(), count->Count().ToDouble()};
        return {};
    }

    // The obstacles in reach whose loot is iron for sure, which the camp does not make, nearest the city first: what a
    // player who has taken the opening's wreck finds once the drift by the track is cleared.
    static std::vector<int> IronInReach() {
        std::vector<adventure::IEntity*> found;
        for (adventure::IEntity* entity : Land().Entities())
            if (entity->IsReachable() && !entity->InFog() && entity->HasComponent<adventure::IsObstacle>() &&
                LootOf(*entity).guid == "iron")
                found.push_back(entity);
        std::ranges::sort(found, {},
                          [](const adventure::IEntity* entity) { return glm::length(entity->WorldPosition()); });
        std::vector<int> ids;
        for (const adventure::IEntity* entity : found)
            ids.push_back(entity->InstanceId());
        if (ids.size() < 2)
            throw std::runtime_error("fewer than two obstacles in reach give iron for sure");
        return ids;
    }
};

TEST_F(AdventurePlay, ATapShowsThePriceAndASecondSendsAHeroWhoWalksWorksPaysOnArrivalAndBringsTheLoot) {
    ClearTheDrift();
    const int wreck = IronInReach().front();
    const SureLoot loot = LootOf(Entity(wreck));
    const int energy = Owned(ItemId::Energy);
    const double iron = Resource(loot.guid);
    ShowPrice(wreck);
    const int price = ShownPrice();
    EXPECT_GE(price, 1);
    EXPECT_TRUE(HeroesOut().empty());
    _driver->Tap("WorldCanvas/ResourceTooltip");

    // The hero comes out of the city and walks to the wreck; the energy is taken only when he stands beside it.
    _driver->WaitUntil([] { return !HeroesOut().empty(); }, "a hero to come out");
    const Handle<adventure::HeroEntity> hero = HeroesOut().front();
    const Vec3 from = hero->WorldPosition();
    const Vec3 to = Entity(wreck).WorldPosition();
    _driver->Wait(0.5);
    EXPECT_NE(hero->WorldPosition(), from) << "he walks";
    EXPECT_EQ(Owned(ItemId::Energy), energy) << "nothing is paid on the way";
    _driver->WaitUntil([&] { return Owned(ItemId::Energy) < energy; }, "the price to be paid");
    EXPECT_LT(glm::distance(hero->WorldPosition(), to), 3.0f) << "paid on arrival";
    EXPECT_EQ(Owned(ItemId::Energy), energy - price);
    EXPECT_EQ(Resource(loot.guid), iron) << "the work takes a while";

    // Then the wreck goes and its iron flies to the stores.
    AwaitCleared(wreck);
    _driver->WaitUntil([] { return !Scenes().FindComponents<ui::UiFlyIcon>().empty(); }, "the loot to fly");
    _driver->WaitUntil([&] { return Resource(loot.guid) == iron + loot.count; }, "the iron to land");
    EXPECT_EQ(Owned(ItemId::Energy), energy - price);
}

TEST_F(AdventurePlay, TappedObstaclesAreWorkedOldestFirstAndAnIdleHeroGoesHomeWhenTheCityComesIntoView) {
    ClearTheDrift();
    const std::vector<int> iron = IronInReach();
    Send(iron[0]);
    Send(iron[1]);
    ASSERT_EQ(HeroesOut().size(), 1U) << "a new game has one hero, so the second obstacle waits";
    AwaitCleared(iron[0]);
    EXPECT_TRUE(Find(iron[1])) << "the older is worked first";
    AwaitCleared(iron[1]);

    // Away from the city the idle hero waits where he worked; he goes home as soon as the city is seen again.
    const auto cityVisible = [] { return adventure::AdventureManager::Instance()->Context().CityVisibility().Value(); };
    const Vec2 middle = GetScreen().Size() / 2.0f;
    for (int step = 0; step < 8 && cityVisible(); ++step) {
        _driver->Drag(middle - Vec2(200, 0), middle + Vec2(200, 0));
    }
    ASSERT_FALSE(cityVisible());
    _driver->Wait(8);
    ASSERT_EQ(HeroesOut().size(), 1U) << "he waits out of the city's sight";
    for (int step = 0; step < 8 && !cityVisible(); ++step)
        _driver->Drag(middle + Vec2(200, 0), middle - Vec2(200, 0));
    ASSERT_TRUE(cityVisible());
    _driver->WaitUntil([] { return HeroesOut().empty(); }, "the hero to go home", 3);
}

// Whenever the game is quit while a hero works an obstacle, it comes back with the price paid at most once, the loot
// given exactly once with the obstacle gone, or neither.
TEST_F(AdventurePlay, QuittingAtAnyMomentOfTheWorkLosesNothing) {
    ClearTheDrift();
    const int wreck = IronInReach().front();
    const SureLoot loot = LootOf(Entity(wreck));
    const int energy = Owned(ItemId::Energy);
    const double iron = Resource(loot.guid);
    int price = 0;
    // From the tap through the walk out beyond the drift to the work's end.
    for (const double moment : {0.0, 0.7, 1.4, 2.0, 2.6, 3.2, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 12.0}) {
        SCOPED_TRACE(fmt::format("quit {} s after the tap", moment));
        if (!Find(wreck))
            break;
        if (Owned(ItemId::Energy) == energy) {
            ShowPrice(wreck);
            price = ShownPrice();
            _driver->Tap("WorldCanvas/ResourceTooltip");
            _driver->AwaitGone("WorldCanvas/ResourceTooltip");
        } else {
            TapEntity(wreck);
            _driver->Await("WorldCanvas/FreeTooltip");
            _driver->Tap("WorldCanvas/FreeTooltip");
        }
        _driver->Wait(moment);
        Restart();
        const bool paid = Owned(ItemId::Energy) == energy - price;
        EXPECT_TRUE(paid || Owned(ItemId::Energy) == energy);
        if (Find(wreck)) {
            EXPECT_EQ(Resource(loot.guid), iron);
        } else {
            EXPECT_TRUE(paid);
            EXPECT_EQ(Resource(loot.guid), iron + loot.count);
        }
    }
    // A price paid before a quit is never asked again: the obstacle offers its work for nothing.
    if (Find(wreck) && Owned(ItemId::Energy) == energy - price) {
        TapEntity(wreck);
        _driver->Await("WorldCanvas/FreeTooltip");
        _driver->Tap("WorldCanvas/FreeTooltip");
    } else if (Find(wreck)) {
        Send(wreck);
    }
    AwaitCleared(wreck);
    _driver->WaitUntil([&] { return Resource(loot.guid) == iron + loot.count; }, "the iron to land");
    Restart();
    EXPECT_FALSE(Find(wreck));
    EXPECT_EQ(Resource(loot.guid), iron + loot.count);
    EXPECT_EQ(Owned(ItemId::Energy), energy - price);
}

// The drift by the track holds back the first ring's high fog. Once it is cleared the fog lifts, and a survivor who
// stood under it answers a tap at once and becomes a citizen.
TEST_F(AdventurePlay, ClearingTheDriftLiftsTheFogAndASurvivorWhoStoodUnderItIsRescuedAtOnce) {
    const int survivor = At({83, 43});
    ASSERT_TRUE(Land().IsBlocked(Entity(survivor)));
    ASSERT_FALSE(Land().IsHighFogUnlocked(1));
    Send(FirstDrift);
    AwaitCleared(FirstDrift);
    _driver->WaitUntil([] { return Land().IsHighFogUnlocked(1); }, "the first ring's fog to lift");
    EXPECT_FALSE(Land().IsBlocked(Entity(survivor)));

    // The two who wait there are rescued by a hero, and join the city.
    const int energy = Owned(ItemId::Energy);
    const int citizens = int(Core().GetCity().Citizens().Count());
    ASSERT_GE(Core().GetCity().CitizensCountLimit(), citizens + 2);
    TapEntity(survivor);
    _driver->Await("WorldCanvas/FreeTooltip");
    _driver->Tap("WorldCanvas/FreeTooltip");
    AwaitCleared(survivor);
    _driver->WaitUntil([&] { return int(Core().GetCity().Citizens().Count()) == citizens + 2; }, "two new citizens");
    EXPECT_EQ(Owned(ItemId::Energy), energy - 2);
}

// Once the first ring's fog has lifted, a tap on what stands farthest out of reach brings the camera to the first
// obstacle in the way, says that the way is blocked, and offers that obstacle's price.
TEST_F(AdventurePlay, ATapOnSomethingOutOfReachBringsTheCameraToTheFirstObstacleInTheWay) {
    Send(FirstDrift);
    AwaitCleared(FirstDrift);
    const adventure::AxialPosition city = Land().SafeAreaPositions().front();
    int target = 0;
    for (const adventure::IEntity* entity : Land().Entities())
        if (!entity->IsReachable() && !Land().IsBlocked(*entity) && entity->HasComponent<adventure::IsObstacle>() &&
            (!target || entity->AxialPosition().GetDistance(city) > Entity(target).AxialPosition().GetDistance(city)))
            target = entity->InstanceId();
    ASSERT_TRUE(target) << "something stands out of reach";
    TapEntity(target, Vec2(0, 150));
    const Vec3 looked = Core().GetCamera()->Owner().Position();
    _driver->Await("WorldCanvas/Notification");
    _driver->Expect("WorldCanvas/Notification", "The way is blocked. Clear this first");
    const adventure::IEntity* first =
        adventure::AdventureManager::Instance()->Context().EntitiesPathController()->PathEntity();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsReachable());
    _driver->Await("WorldCanvas/ResourceTooltip");
    _driver->Wait(1);
    EXPECT_GT(glm::distance(Core().GetCamera()->Owner().Position(), looked), 2.0f) << "the camera moved";
    EXPECT_LT(OffMiddle(first->WorldPosition()), 0.05f) << "to the obstacle";
}

// A cache counts while the game is closed and shows what it holds over itself; a tap pays it out and it counts
// again from nothing.
TEST_F(AdventurePlay, ACacheFillsWhileTheGameIsClosedAndPaysOnATap) {
    Send(FirstDrift);
    AwaitCleared(FirstDrift);
    const int cache = At({95, 53});
    // It has counted since the opening's tutorials: what it holds is paid out first.
    _driver->Away(10 * 60);
    AwaitCity();
    Bring(cache);
    _driver->Await("WorldCanvas/GeneratorTooltip");
    TapEntity(cache);
    _driver->Expect("WorldCanvas/GeneratorTooltip/Count", "0");
    // Two minutes a tick, two portions of raw food each: ten minutes away fill five.
    _driver->Away(10 * 60);
    AwaitCity();
    const double food = Resource("raw_food");
    Bring(cache);
    _driver->Await("WorldCanvas/GeneratorTooltip");
    _driver->Expect("WorldCanvas/GeneratorTooltip/Count", "10");
    TapEntity(cache);
    _driver->WaitUntil([&] { return Resource("raw_food") == food + 10; }, "the cache's food");
    _driver->Expect("WorldCanvas/GeneratorTooltip/Count", "0");
}

// The first city's land just past the opening's tutorials, with its way east cleared by its hero: the drift by the
// track and the deep drift are gone, the wilds' fog is lifted, and the broken bridge over the ravine and the funicular
// stand within reach.
class WildsLandPlay : public AdventurePlay {
protected:
    explicit WildsLandPlay(std::optional<Look> look = PortraitEnglish) : AdventurePlay(look) {
        ClearTheDrift();
        Send(BigDrift);
        AwaitCleared(BigDrift);
        _driver->WaitUntil([] { return Land().IsHighFogUnlocked(2); }, "the wilds' fog to lift");
        _driver->WaitUntil([] { return HeroesOut().empty(); }, "the hero to come home from the deep drift");
    }

    // A tap on an obstacle within reach opens its popup.
    void OpenPopup(int id) {
        TapEntity(id);
        _driver->Await("BlockerUI/Buttons");
        _driver->Wait(1);
    }

    static int PaidSlots() { return int(drive::FindActive("BlockerUI/Slots/Slot/Paid").size()); }

    static adventure::IEntity* WholeBridge() {
        for (adventure::IEntity* entity : Land().Entities())
            if (entity->RuntimeConfig() && entity->RuntimeConfig()->Name == "Bridge_state_3")
                return entity;
        return nullptr;
    }

    // The bridge in whatever stage it stands.
    static adventure::IEntity* TheBridge() {
        for (adventure::IEntity* entity : Land().Entities())
            if (std::ranges::count(entity->Tags(), "TAG_BRIDGE"))
                return entity;
        return nullptr;
    }
};

// The bridge is paid a slot at a time, planks, then wood, then iron, with the game quit after each: what was paid
// shows paid and is never asked again, and nothing is paid twice. Once every slot is filled, Clear sends a hero, and
// the broken bridge gives way to its half-mended stage, which asks its own price and stays after a restart, and that
// to the bridge mended whole.
TEST_F(WildsLandPlay, TheBridgeIsPaidSlotBySlotAcrossRestartsAndThenBecomesItsMendedStagesOneAfterTheOther) {
    // The planks that its first slot asks, as a player who has gathered them brings them.
    SetStock(Planks, 20);
    _driver->Wait(0.5);
    const double planks = Resource(Planks), iron = Resource("iron");
    const std::vector<double> paidAfter[] = {{20, 0, 0}, {20, 40, 0}, {20, 40, 6}};
    for (int paid = 0; paid < 3; ++paid) {
        SCOPED_TRACE(fmt::format("slot {}", paid + 1));
        OpenPopup(Bridge);
        EXPECT_EQ(PaidSlots(), paid);
        EXPECT_EQ(drive::FindActive("BlockerUI/Slots/Slot/Fill").size(), size_t(3 - paid));
        EXPECT_TRUE(_driver->IsVisible("BlockerUI/Buttons/Disabled")) << "Clear waits for every slot";
        const double woodBefore = Resource("wood");
        _driver->Tap("BlockerUI/Fill");
        _driver->WaitUntil([&] { return PaidSlots() == paid + 1; }, "the slot to show paid");
        // The lumber camp works on meanwhile, so the wood is told by what each slot takes and by the restart taking
        // nothing.
        const double woodAfter = Resource("wood");
        EXPECT_NEAR(woodBefore - woodAfter, paidAfter[paid][1] - (paid ? paidAfter[paid - 1][1] : 0), 1);
        Restart();
        EXPECT_EQ(Resource(Planks), planks - paidAfter[paid][0]);
        EXPECT_GE(Resource("wood"), woodAfter);
        EXPECT_EQ(Resource("iron"), iron - paidAfter[paid][2]);
        ASSERT_TRUE(Find(Bridge)) << "the bridge stays broken while anything is unpaid";
    }

    OpenPopup(Bridge);
    EXPECT_EQ(PaidSlots(), 3);
    EXPECT_TRUE(drive::FindActive("BlockerUI/Slots/Slot/Fill").empty());
    const double woodPaid = Resource("wood");
    _driver->Tap("BlockerUI/Complete");
    _driver->AwaitGone("BlockerUI");
    _driver->WaitUntil([] { return !Find(Bridge) && TheBridge(); }, "the mended bridge", 60);
    _driver->Wait(2);
    Shoot("half-mended-bridge");
    const adventure::IEntity& mended = *TheBridge();
    EXPECT_EQ(mended.RuntimeConfig()->Name, "Bridge_state_2");
    const int mendedId = mended.InstanceId();
    Restart();
    EXPECT_FALSE(Find(Bridge));
    ASSERT_TRUE(Find(mendedId));
    EXPECT_EQ(Resource(Planks), planks - 20);
    EXPECT_GE(Resource("wood"), woodPaid) << "Clear takes nothing more";
    EXPECT_EQ(Resource("iron"), iron - 6);
    OpenPopup(mendedId);
    EXPECT_EQ(PaidSlots(), 0) << "the mended stage has a price of its own";
    _driver->Expect("BlockerUI/Slots/Slot/Count", fmt::format("{}/30", Resource(Planks)));

    // Paid too, the half-mended bridge gives way to the bridge mended whole, which stands there for good.
    SetStock(Planks, 30);
    _driver->Wait(0.5);
    _driver->Tap("BlockerUI/Fill");
    _driver->WaitUntil([&] { return PaidSlots() == 1; }, "the slot to show paid");
    _driver->Tap("BlockerUI/Complete");
    _driver->AwaitGone("BlockerUI");
    _driver->WaitUntil([&] { return !Find(mendedId) && WholeBridge(); }, "the bridge mended whole", 60);
    _driver->Wait(2);
    Shoot("mended-bridge");
    const int wholeId = WholeBridge()->InstanceId();
    Restart();
    EXPECT_FALSE(Find(mendedId));
    EXPECT_TRUE(Find(wholeId)) << "the mended bridge stays after a restart";
}

// What a slot takes from the city's storage reaches the city's record at once, as the slot's mark does: a game that
// ended before the next quit would otherwise keep both the paid slot and the planks.
TEST_F(WildsLandPlay, ASlotsPaymentReachesTheCitysRecordAtOnce) {
    SetStock(Planks, 20);
    Core().GetCity().Save();
    _driver->Wait(0.2);
    const auto recorded = [] {
        for (const city::CityResource::State& resource :
             Required(session::GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState())
                 .State()
                 .Resources.Resources)
            if (resource.Identifier == Planks)
                return resource.Count.ToDouble();
        return 0.0;
    };
    ASSERT_EQ(recorded(), 20);
    OpenPopup(Bridge);
    _driver->Tap("BlockerUI/Fill");
    _driver->WaitUntil([&] { return PaidSlots() == 1; }, "the slot to show paid");
    _driver->Wait(0.2);
    EXPECT_LT(recorded(), 20) << "the planks paid are gone from the record too";
}

// The funicular's slots, planks and energy, are its price: once they are paid and it is cleared, a hero goes to mend
// it and takes nothing more on his arrival, and it leaves the land.
TEST_F(WildsLandPlay, TheFunicularsHeroTakesNothingMoreThanItsSlots) {
    SetStock(Planks, 100);
    const int energy = Owned(ItemId::Energy);
    ASSERT_GE(energy, 10) << "enough for the slot and a second taking";
    OpenPopup(Funicular);
    for (int slot = 0; slot < 2; ++slot) {
        _driver->Tap("BlockerUI/Fill");
        _driver->WaitUntil([&] { return PaidSlots() == slot + 1; }, "the slot to show paid");
    }
    Shoot("funicular-paid");
    _driver->Tap("BlockerUI/Complete");
    _driver->AwaitGone("BlockerUI");
    _driver->WaitUntil([] { return !HeroesOut().empty(); }, "a hero to come out");
    _driver->Wait(1.5);
    Shoot("funicular-hero");
    AwaitCleared(Funicular);
    EXPECT_EQ(Resource(Planks), 60);
    EXPECT_EQ(Owned(ItemId::Energy), energy - 5);
    Restart();
    EXPECT_FALSE(Find(Funicular));
    EXPECT_EQ(Resource(Planks), 60);
}

// Tapped near the edge of the screen, the bridge opens its popup with the camera brought over to it.
TEST_F(WildsLandPlay, AnObstaclesPopupBringsTheCameraToIt) {
    const Vec2 size = GetScreen().Size();
    TapEntity(Bridge, size * Vec2(0.3f, 0.25f));
    _driver->Await("BlockerUI/Buttons");
    _driver->WaitUntil([] { return OffMiddle(Entity(Bridge).WorldPosition()) < 0.1f; }, "the camera on the bridge");
}

// With EMBERLINE_PICTURES naming a folder, the bridge's popup with a slot paid, and with all three paid and Clear
// offered, is photographed there in each look.
class BridgePictures : public WildsLandPlay {
protected:
    BridgePictures() : WildsLandPlay(std::nullopt) {}
};

TEST_P(BridgePictures, TheBridgesPopupPaidSlotBySlot) {
    SetStock(Planks, 20);
    OpenPopup(Bridge);
    _driver->Tap("BlockerUI/Fill");
    _driver->WaitUntil([&] { return PaidSlots() == 1; }, "the slot to show paid");
    _driver->Wait(0.5);
    Shoot("blocker-popup-paid");
    _driver->Tap("BlockerUI/Fill");
    _driver->Tap("BlockerUI/Fill");
    _driver->Await("BlockerUI/Buttons/Complete");
    _driver->Wait(0.5);
    Shoot("blocker-popup-complete");
}

INSTANTIATE_TEST_SUITE_P(Looks, BridgePictures, FourLooks(), LookName);

// Resource search, from the slot of the bridge's popup that the player cannot pay: with no planks in store, the
// bridge's tutorial lets only their search be pressed. No building of the city can make planks yet and the opening's
// boards are long taken, so the search tells the planks' own hint, which names the sawmill.
TEST_F(WildsLandPlay, ResourceSearchSaysWhereAResourceThatNothingGivesComesFrom) {
    SetStock(Planks, 0);
    _driver->Wait(0.5);
    OpenPopup(Bridge);
    _driver->Await("Tutorial7BlockerUI/Step1/Bubble");
    _driver->Tap("BlockerUI/Search");
    _driver->Await("WorldCanvas/Notification");
    _driver->Expect("WorldCanvas/Notification", "Sawn from wood at the sawmill. Sturdier buildings need them.");
    Shoot("search-sawmill");
}

// A mouse's quickest click, pressed and let go before the next frame, on a world tooltip does what a held press does:
// the husks' fight opens, the bridge's popup opens, and a price sends a hero.
TEST_F(WildsLandPlay, AQuickClickOnAWorldTooltipDoesWhatAHeldPressDoes) {
    const auto quickClick = [&](std::string_view tooltip) {
        _driver->Await(tooltip);
        for (const Handle<SceneObject>& found : drive::FindActive(tooltip))
            if (const std::optional<Vec2> at = drive::TapPoint(*found)) {
                GetInput().Press(*at);
                GetInput().Release(*at);
                _driver->Wait(0.2);
                return;
            }
        throw std::runtime_error(fmt::format("no {} can be pressed", tooltip));
    };

    SetStock(Planks, 20);
    TapEntity(IronInReach().front());
    quickClick("WorldCanvas/ResourceTooltip");
    _driver->AwaitGone("WorldCanvas/ResourceTooltip");
    _driver->WaitUntil([] { return !HeroesOut().empty(); }, "a hero sent to the wreck");

    Bring(Bridge);
    quickClick("WorldCanvas/BlockerTooltip");
    _driver->Await("BlockerUI/Buttons");
    _driver->Wait(1);
    _driver->PressKey(Key::Escape);
    _driver->AwaitGone("BlockerUI");

    TapEntity(At({105, 55}));
    quickClick("WorldCanvas/BattleTooltip");
    _driver->Await("BattleMainUI/Start");
}

// A first city with every bed taken and some of its people sleeping outdoors, filled by survivors taken in rather than
// shelter built: the last group of two still waits by its fire out on the land, in reach.
class FullCityPlay : public AdventurePlay {
protected:
    explicit FullCityPlay(std::optional<Look> look = PortraitEnglish) : AdventurePlay(look, "full-city") {}

    static int Citizens() { return int(Core().GetCity().Citizens().Count()); }

    // The survivors who wait on the land.
    static int Waiting() {
        for (adventure::IEntity* entity : Land().Entities())
            if (std::ranges::count(entity->Tags(), "TAG_survivor") && entity->IsReachable() && !entity->InFog())
                return entity->InstanceId();
        throw std::runtime_error("no survivors wait in reach");
    }
};

// With the city full for them (less room left than the group), a tap on the survivors (and on their Go, when there
// is room for one of them) sends nobody and takes nothing: the city says that it has no room, and the two stay by their
// fire, also after a restart, to be rescued once there is room.
TEST_F(FullCityPlay, WithTheCityFullASurvivorIsNotTakenInAndNobodyIsLost) {
    const int survivor = Waiting();
    const int citizens = Citizens();
    const auto* group = Find(survivor)->TryGetComponent<adventure::AdventureSurvivor>();
    ASSERT_TRUE(group);
    ASSERT_LT(Core().GetCity().CitizensCountLimit() - citizens, int(group->Items.size()));
    const int energy = Owned(ItemId::Energy);
    TapEntity(survivor);
    // With room for one but not for both, the tooltip still offers the rescue, and its Go is refused.
    _driver->WaitUntil(
        [&] { return _driver->IsVisible("WorldCanvas/Notification") || _driver->IsVisible("WorldCanvas/FreeTooltip"); },
        "the survivors' tooltip or the city's refusal");
    if (!_driver->IsVisible("WorldCanvas/Notification"))
        _driver->Tap("WorldCanvas/FreeTooltip");
    _driver->Await("WorldCanvas/Notification");
    _driver->Expect("WorldCanvas/Notification", "The city has no room for more people. Build more shelter first.");
    _driver->Wait(5);
    EXPECT_FALSE(_driver->IsVisible("WorldCanvas/FreeTooltip"));
    EXPECT_TRUE(HeroesOut().empty()) << "nobody is sent";
    EXPECT_TRUE(Find(survivor));
    EXPECT_EQ(Citizens(), citizens);
    EXPECT_EQ(Owned(ItemId::Energy), energy);
    Restart();
    EXPECT_TRUE(Find(survivor));
    EXPECT_EQ(Citizens(), citizens);
    EXPECT_EQ(Owned(ItemId::Energy), energy);
}

// The city fills while a hero works on the survivors, whose price he paid on arrival: nobody joins and nobody is
// lost, the price stays theirs, also after a restart, and once there is room the next rescue asks nothing more.
TEST_F(FullCityPlay, SurvivorsPaidForWhileTheCityFilledAreRescuedLaterForNothingMore) {
    const int survivor = Waiting();
    // Two leave the city, and make room.
    const auto makeRoom = [&] {
        const int before = Citizens();
        for (int i = 0; i < 2; ++i)
            Core().GetCity().Citizens()[i]->SetStatus(city::CitizenStatus::Alive, false);
        _driver->WaitUntil([&] { return Citizens() == before - 2; }, "two citizens to leave");
    };
    const auto rescue = [&] {
        TapEntity(survivor);
        _driver->Await("WorldCanvas/FreeTooltip");
        _driver->Tap("WorldCanvas/FreeTooltip");
    };
    makeRoom();
    const int citizens = Citizens();
    const int energy = Owned(ItemId::Energy);
    rescue();
    _driver->WaitUntil([&] { return Owned(ItemId::Energy) == energy - 2; }, "the hero to pay on arrival");
    // Two homeless newcomers take the room while he works.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Core().GetCity().SpawnCitizen(true, false));
    _driver->Await("WorldCanvas/Notification");
    _driver->Expect("WorldCanvas/Notification", "The city has no room for more people. Build more shelter first.");
    EXPECT_TRUE(Find(survivor));
    EXPECT_EQ(Citizens(), citizens + 2);
    EXPECT_EQ(Owned(ItemId::Energy), energy - 2);

    Restart();
    ASSERT_TRUE(Find(survivor));
    EXPECT_EQ(Owned(ItemId::Energy), energy - 2);
    makeRoom();
    rescue();
    AwaitCleared(survivor);
    _driver->WaitUntil([&] { return Citizens() == citizens + 2; }, "the two survivors to join");
    EXPECT_EQ(Owned(ItemId::Energy), energy - 2) << "nothing more is asked";
}

// With EMBERLINE_PICTURES naming a folder, the land, its fog, a walking hero, the tooltips over obstacles, a cache, the
// bridge and the husks, and the bridge's popup are photographed there in each look.
class AdventurePictures : public AdventurePlay {
protected:
    AdventurePictures() : AdventurePlay(std::nullopt) {}
};

TEST_P(AdventurePictures, TheLandItsFogAHeroAndTheTooltips) {
    ShowPrice(FirstDrift);
    _driver->Wait(0.5);
    Shoot("resource-tooltip");
    _driver->Tap("WorldCanvas/ResourceTooltip");
    _driver->WaitUntil([] { return !HeroesOut().empty(); }, "a hero to come out");
    _driver->Wait(0.6);
    Shoot("walking-hero");
    AwaitCleared(FirstDrift);
    const int survivor = At({83, 43});
    Bring(survivor);
    _driver->Wait(2.5);
    Shoot("fog-lifting");
    TapEntity(survivor);
    _driver->Await("WorldCanvas/FreeTooltip");
    _driver->Wait(0.5);
    Shoot("free-tooltip");
    const Vec2 middle = GetScreen().Size() / 2.0f;
    for (int step = 0; step < 3; ++step)
        _driver->Drag(middle - Vec2(0, 250), middle + Vec2(0, 250));
    _driver->Wait(1);
    Shoot("fog");

    // The cache's count over it, the deep drift that lifts the wilds' fog, the bridge's price and its popup, and the
    // husks' fight.
    Bring(At({95, 53}));
    _driver->Await("WorldCanvas/GeneratorTooltip");
    _driver->Wait(0.5);
    Shoot("generator-tooltip");
    Send(BigDrift);
    AwaitCleared(BigDrift);
    _driver->WaitUntil([] { return Land().IsHighFogUnlocked(2); }, "the wilds' fog to lift");
    Bring(Bridge);
    _driver->Wait(2.5);
    _driver->Await("WorldCanvas/BlockerTooltip");
    Shoot("blocker-tooltip");
    _driver->Tap("WorldCanvas/BlockerTooltip");
    _driver->Await("BlockerUI/Buttons");
    _driver->Wait(1);
    Shoot("blocker-popup");
    // Short of planks, the bridge's tutorial lets only their search be pressed.
    _driver->Await("Tutorial7BlockerUI/Step1/Bubble");
    _driver->Tap("BlockerUI/Search");
    _driver->AwaitGone("Tutorial7BlockerUI");
    _driver->AwaitGone("BlockerUI");
    TapEntity(At({105, 55}));
    _driver->Await("WorldCanvas/BattleTooltip");
    _driver->Wait(0.5);
    Shoot("battle-tooltip");

    // Back by the city, the signpost tells of the way east.
    TapEntity(Signpost);
    _driver->Await("WorldCanvas/TextTooltip");
    _driver->Wait(0.5);
    Shoot("text-tooltip");
}

INSTANTIATE_TEST_SUITE_P(Looks, AdventurePictures, FourLooks(), LookName);

// A citizen who sleeps outdoors, tapped, offers the way to a bed: pressed, the tooltip goes and the first dwelling
// that can still give beds opens its window, with the upgrade that adds one framed, or, as in the full city, where its
// beds wait for the dwelling's next level, with that level offered. With EMBERLINE_PICTURES naming a folder, the
// tooltip and the dwelling's window are photographed there in each look.
class HomelessPictures : public FullCityPlay {
protected:
    HomelessPictures() : FullCityPlay(std::nullopt) {}
};

TEST_P(HomelessPictures, ATapOnACitizenWithNoBedLeadsToWhereABedCouldBe) {
    // Those who sleep outdoors, the one nearest the middle of the screen first.
    const auto homeless = [] {
        std::vector<Handle<city::CitizenView>> found;
        for (const Handle<city::CitizenView>& citizen : Scenes().FindComponents<city::CitizenView>())
            if (!citizen->ViewModel()->Home().Value() && citizen->Owner().IsActiveInHierarchy())
                found.push_back(citizen);
        std::ranges::sort(found, {}, [](const Handle<city::CitizenView>& citizen) {
            return glm::length(OnCityScreen(citizen->Owner().Position()) - GetScreen().Size() / 2.0f);
        });
        return found;
    };
    ASSERT_FALSE(homeless().empty()) << "somebody sleeps outdoors";
    const auto chest = [](const city::CitizenView& citizen) { return citizen.Owner().Position() + Vec3(0, 1, 0); };
    const Handle<city::CitizenView> first = homeless().front();
    DragIntoView([&] { return chest(*first); }, "a citizen with no bed");
    _driver->WaitUntil(
        [&] {
            // One who walks out of sight gives way to another in sight.
            for (const Handle<city::CitizenView>& citizen : homeless()) {
                const Vec2 at = OnCityScreen(chest(*citizen));
                if (at.x < 0 || at.y < 0 || at.x >= GetScreen().Size().x || at.y >= GetScreen().Size().y)
                    continue;
                _driver->Tap(at);
                break;
            }
            return _driver->IsVisible("WorldCanvas/HomelessTooltip");
        },
        "the homeless citizen's tooltip");
    _driver->Wait(0.5);
    Shoot("homeless-tooltip");
    _driver->Tap("WorldCanvas/HomelessTooltip");
    _driver->AwaitGone("WorldCanvas/HomelessTooltip");
    _driver->Await("BuildingUI");
    _driver->WaitUntil(
        [&] {
            return !Scenes().FindComponents<ui::HighlightFrameView>().empty() ||
                   _driver->IsVisible("BuildingUI/LevelUp/Offer/Foot/Buttons/Build");
        },
        "the upgrade that adds a bed framed, or the dwelling's next level offered");
    const city::BuildingViewModel* shown = PointerHands::ShownBuilding();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Type(), city::BuildingType::Dwelling);
    _driver->Wait(0.5);
    Shoot("homeless-way-to-a-bed");
}

INSTANTIATE_TEST_SUITE_P(Looks, HomelessPictures, FourLooks(), LookName);

} // namespace
} // namespace ember::test
