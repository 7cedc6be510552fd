#include "adventure/AdventureManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/GridCell.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/tags/TagSelector.h"
#include "adventure/tags/TagsController.h"
#include "balance/Player.h"
#include "battle/BattleConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/simulation/CityTime.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/PointerHands.h"
#include "play/SecondCityHands.h"
#include "play/TutorialChain.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "support/TemporaryFolder.h"
#include "tutorial/Restrictions.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/widgets/HighlightFrameView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <ranges>

namespace ember::test {
namespace {

using session::GameSession;

// A new game played by pointer alone, as a stranger would: the consent, the arrival, the tutorial, and then the first
// city's quests as its book leads to them. It reads the game only to find its way and to check what a player would
// see; every change is made by a tap or a drag. It quits and starts again on the way. Any logged error fails it.
class WholeGamePlay : public testing::Test {
protected:
    WholeGamePlay() : _driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = _data.Path()}) {}

    static city::CityCore& Core() { return PointerHands::Core(); }
    static quests::QuestsModel& Book() { return Required(Core().QuestsModel()); }
    // The quests in the book's slots, with their stages.
    static std::string SlotIds() {
        if (!session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst())
            return "no city";
        std::string ids;
        for (const quests::IQuestModel* model : Book().SlotModels())
            ids += fmt::format("{} ({}) ", model->Id(), EnumName(model->Stage()));
        return ids;
    }
    // Since the city began.
    static double GameMinutes() {
        return static_cast<double>(city::CityTime::TicksToRealTime(Core().GetCity().Time().Ticks)) / 1000 / 60;
    }

    // The consent, and the arrival's dialogue tapped through line by line.
    void Arrive() {
        _driver.Await("GDPRUI/Ok");
        _driver.Tap("GDPRUI/Ok");
        _driver.Await("DialogueUI/Line");
        int lines = 0;
        while (!_driver.IsVisible("Tutorial01CollectIronUI")) {
            ASSERT_LT(lines, 40) << "the arrival does not end";
            if (TapIfReady("DialogueUI/Next"))
                ++lines;
            _driver.Wait(1.5);
        }
        EXPECT_GE(lines, 3);
    }

    // Quits and comes back a minute later.
    void Restart() {
        _hands.CloseSheet();
        _driver.Away(60);
        _driver.Await("City/Train");
        _driver.Wait(2);
        ++_restarts;
    }

    bool TapIfReady(std::string_view name) {
        const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
        if (found.empty() || !drive::TapPoint(*found.front()))
            return false;
        _driver.Tap(name);
        return true;
    }

    // The topmost control of that name on the screen, that a press reaches.
    static std::optional<Vec2> Topmost(std::string_view name) {
        std::optional<Vec2> best;
        for (const Handle<SceneObject>& control : drive::FindActive(name))
            if (const std::optional<Vec2> point = drive::TapPoint(*control); point && (!best || point->y > best->y))
                best = point;
        return best;
    }

    // The Go of the topmost row that has not been followed for a while.
    std::optional<Vec2> NextGo() const {
        std::optional<Vec2> best;
        for (const Handle<SceneObject>& control : drive::FindActive("QuestBookUI/Go")) {
            const std::optional<Vec2> point = drive::TapPoint(*control);
            const auto followed = _followed.find(control->Parent() ? control->Parent()->Name() : "");
            if (point && (followed == _followed.end() || GameMinutes() - followed->second > 10) &&
                (!best || point->y > best->y))
                best = point;
        }
        return best;
    }

    // The quest of the row at that point of the book.
    static std::string RowOf(Vec2 point) {
        for (const Handle<SceneObject>& go : drive::FindActive("QuestBookUI/Go"))
            if (drive::TapPoint(*go) == point && go->Parent())
                return go->Parent()->Name();
        return "?";
    }

    void TapAt(Vec2 screenPoint) { _hands.TapAt(screenPoint); }

    // Opens the quest book, claims the topmost done quest or follows the Go of the topmost one, and does what it
    // frames. Says whether it claimed one.
    bool FollowTheBook() {
        _hands.CloseSheet();
        _driver.Tap("CityMainUI/Quests");
        _driver.Await("QuestBookUI/Close");
        _driver.Wait(1);
        if (const std::optional<Vec2> claim = Topmost("QuestBookUI/Claim")) {
            TapAt(*claim);
            _driver.Wait(2);
            CloseBook();
            ++_claimed;
            fmt::print("{} quests claimed at {:.0f} minutes of the city's time\n", _claimed, GameMinutes());
            std::fflush(stdout);
            return true;
        }
        if (const std::optional<Vec2> go = NextGo()) {
            fmt::print("Go at {:.0f} minutes: {}\n", GameMinutes(), RowOf(*go));
            std::fflush(stdout);
            const std::string quest = RowOf(*go);
            _followed[quest] = GameMinutes();
            TapAt(*go);
            _driver.AwaitGone("QuestBookUI/Window");
            _driver.Wait(2);
            PressWhatIsFramed();
            WorkOnTheLand(quest);
            return false;
        }
        CloseBook();
        return false;
    }

    // What the claim brought, such as a milestone's chest, is taken first.
    // With the whole board claimed, the book stays open at the city's end, as its tutorial holds it.
    void CloseBook() {
        _hands.Tidy();
        if (_driver.IsVisible("QuestBookUI/Close") && !Book().IsAllQuestsFinished()) {
            _driver.Tap("QuestBookUI/Close");
            _driver.AwaitGone("QuestBookUI/Window");
        }
    }

    // The control that a frame stands over, as the advisor and the tutorials put it, is pressed.
    void PressWhatIsFramed() {
        for (const Handle<ui::HighlightFrameView>& frame : Scenes().FindComponents<ui::HighlightFrameView>()) {
            if (!frame->IsActiveAndEnabled())
                continue;
            for (Handle<SceneObject> control = frame->Owner().Parent(); control; control = control->Parent()) {
                if (!drive::IsControl(*control))
                    continue;
                if (const std::optional<Vec2> point = drive::TapPoint(*control)) {
                    TapAt(*point);
                    _driver.Wait(1);
                }
                return;
            }
        }
    }

    static adventure::IAdventureContext& Land() { return Required(adventure::AdventureManager::Instance()).Context(); }

    // The first entity of the land with that tag, if any is left.
    static adventure::IEntity* Tagged(std::string_view tag) {
        const adventure::TagsController* tags = Land().MapEntitiesTags();
        if (!tags)
            return nullptr;
        const std::vector<adventure::IEntity*> found =
            tags->Get<adventure::IEntity>(adventure::TagSelector({std::string(tag)}));
        return found.empty() ? nullptr : found.front();
    }

    static Vec2 OnScreen(Vec3 world) {
        const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(world);
        return {at.x, GetScreen().Size().y - at.y};
    }

    // Drags the land until the entity stands near the middle of the screen, as a player looks for it. Says whether
    // it got there: the land's edge may hold it off.
    bool Bring(const adventure::IEntity& entity) {
        const int id = entity.InstanceId();
        const Vec2 size = GetScreen().Size();
        const Vec2 middle = size / 2.0f;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const adventure::IEntity* still = Land().Map()->GetEntity(id);
            if (!still)
                return false;
            const Vec2 off = OnScreen(still->WorldPosition()) - middle;
            if (std::abs(off.x) < size.x * 0.15f && std::abs(off.y) < size.y * 0.12f)
                return true;
            _driver.Drag(middle + glm::clamp(off, -size * 0.35f, size * 0.35f), middle);
        }
        fmt::print("  entity {} stays out of the middle of the screen\n", id);
        return false;
    }

    static std::string NameOf(const adventure::IEntity& entity) {
        return "Adventure/Entities/" + entity.AsWorldEntity().Owner().Name();
    }

    // A tap on an obstacle within reach opens its popup; one out of reach shows its tooltip, whose tap sends a hero
    // who opens it on arrival.
    // A tutorial may have put the tooltip up already.
    void OpenPopup(const adventure::IEntity& entity) {
        if (!IsShown("WorldCanvas/BlockerTooltip")) {
            if (!Bring(entity))
                throw drive::DriveError("entity {} could not be brought into view", entity.InstanceId());
            _driver.Tap(NameOf(entity));
        }
        _driver.WaitUntil([] { return IsShown("BlockerUI/Buttons") || IsShown("WorldCanvas/BlockerTooltip"); },
                          "the obstacle's popup or tooltip");
        if (!IsShown("BlockerUI/Buttons"))
            TapAt(Topmost("WorldCanvas/BlockerTooltip").value());
        _driver.Await("BlockerUI/Buttons");
        _driver.Wait(1);
    }

    // Some control of that name can be tapped.
    static bool IsShown(std::string_view name) { return Topmost(name).has_value(); }

    // The tutorial whose window is up, if any.
    static Handle<tutorial::TutorUIBase> TutorialWindow() {
        for (const Handle<tutorial::TutorUIBase>& window : Scenes().FindComponents<tutorial::TutorUIBase>())
            if (window->IsActiveAndEnabled())
                return window;
        return {};
    }

    // Does what the tutorial whose window is up asks, as a player who reads it would. Says whether one was up.
    bool FollowTutorial() {
        const Handle<tutorial::TutorUIBase> window = TutorialWindow();
        if (!window)
            return FollowTutorialArrow();
        const std::string id = window->ID();
        const std::string name = window->Owner().Name();
        fmt::print("The tutorial {} at {:.0f} minutes\n", id, GameMinutes());
        std::fflush(stdout);
        _driver.Wait(1.5);
        if (id == "72BlockerBuild") {
            if (_driver.IsVisible(name + "/Step0/Bubble"))
                OpenPopup(Required(Tagged("TAG_BRIDGE")));
            else if (_driver.IsVisible(name + "/Step1/Bubble"))
                _driver.Tap("BlockerUI/Fill");
            else if (_driver.IsVisible(name + "/Step2/Bubble"))
                _driver.Tap("BlockerUI/Complete");
        } else if (id == "RepairFunicular" && !_driver.IsVisible("BlockerUI/Buttons")) {
            OpenPopup(Required(Tagged("Funicular_st1_destroy")));
        } else if (id == "7Blocker") {
            _driver.Tap("BlockerUI/Search");
        } else if (const std::optional<Vec2> next = Topmost(name + "/Tap")) {
            TapAt(*next);
        } else {
            PressWhatIsFramed();
        }
        _driver.Wait(1);
        return true;
    }

    // A tutorial that points at one thing of the land before it says a word, and lets nothing else be tapped: that
    // thing is opened. Says whether one did.
    bool FollowTutorialArrow() {
        const std::vector<const tutorial::OneAdventureEntityTapRestriction*> singled =
            tutorial::RestrictUtils::Manager().Get<tutorial::OneAdventureEntityTapRestriction>();
        if (singled.empty() || IsShown("BlockerUI/Buttons")) {
            _arrowSince.reset();
            return false;
        }
        // Most tutorials put their words up at once.
        if (!_arrowSince)
            _arrowSince = GameMinutes();
        if (GameMinutes() - *_arrowSince < 0.1) {
            _driver.Wait(1);
            return true;
        }
        // The arrow stands over the funicular or the bridge.
        for (const std::string_view tag : {"Funicular_st1_destroy", "TAG_BRIDGE"}) {
            adventure::IEntity* target = Tagged(tag);
            if (!target || !singled.front()->Check(target->Guid()))
                continue;
            fmt::print("A tutorial points at {} at {:.0f} minutes\n", NameOf(*target), GameMinutes());
            std::fflush(stdout);
            _hands.CloseSheet();
            OpenPopup(*target);
            return true;
        }
        return false;
    }

    // How far into the second city the game is played.
    static constexpr int SecondCityQuests = 3;

    // The energy that a player keeps for the book's obstacles rather than spend on what lies about.
    static constexpr int EnergyKept = 20;

    // The land's quests, and the tag of what each asks to clear.
    static constexpr std::pair<std::string_view, std::string_view> LandQuests[] = {
        {"c1-pines", "TAG_pine"},  {"c1-survivors", "TAG_survivor"},          {"c1-wolves", "TAG_wolf"},
        {"c1-stash", "TAG_stash"}, {"c1-funicular", "Funicular_st1_destroy"}, {"c1-bridge", "TAG_BRIDGE"},
    };

    // The reachable entities with that tag, the nearest to the middle of the screen first.
    static std::vector<adventure::IEntity*> Reachable(std::string_view tag) {
        std::vector<adventure::IEntity*> found;
        if (const adventure::TagsController* tags = Land().MapEntitiesTags())
            for (adventure::IEntity* entity : tags->Get<adventure::IEntity>(adventure::TagSelector({std::string(tag)})))
                if (!entity->InFog() && entity->IsReachable())
                    found.push_back(entity);
        const Vec2 middle = GetScreen().Size() / 2.0f;
        std::ranges::sort(found, {}, [&](const adventure::IEntity* entity) {
            return glm::distance(OnScreen(entity->WorldPosition()), middle);
        });
        return found;
    }

    // Taps the entity and then whatever it offers: a hero sent for its loot, its obstacle's popup filled and cleared,
    // or a fight. Says whether anything was set going.
    bool WorkOn(adventure::IEntity& entity) {
        const int id = entity.InstanceId();
        // Something of the interface, or another entity, may stand in front of it.
        const std::optional<Vec2> point = Bring(entity) ? Topmost(NameOf(entity)) : std::nullopt;
        if (!point)
            return false;
        TapAt(*point);
        static constexpr std::string_view Offers[] = {"WorldCanvas/ResourceTooltip",
                                                      "WorldCanvas/FreeTooltip",
                                                      "WorldCanvas/GeneratorTooltip",
                                                      "WorldCanvas/HomelessTooltip",
                                                      "WorldCanvas/BlockerTooltip",
                                                      "WorldCanvas/BattleTooltip",
                                                      "BlockerUI/Buttons"};
        const auto offered = [&]() -> std::string_view {
            for (std::string_view offer : Offers)
                if (IsShown(offer))
                    return offer;
            return {};
        };
        for (int frame = 0; frame < 30 && offered().empty(); ++frame)
            _driver.Wait(0.1);
        const std::string_view offer = offered();
        fmt::print("  {} offers {}\n", NameOf(entity), offer.empty() ? "nothing" : offer);
        std::fflush(stdout);
        if (offer.empty())
            return false;
        if (offer == "WorldCanvas/BattleTooltip") {
            Fight();
            return true;
        }
        if (offer == "WorldCanvas/BlockerTooltip" || offer == "BlockerUI/Buttons") {
            if (offer != "BlockerUI/Buttons") {
                TapAt(Topmost(offer).value());
                _driver.Await("BlockerUI/Buttons");
            }
            return ClearObstacle();
        }
        // A price beyond the energy left would open the shop: the energy is waited for.
        if (offer == "WorldCanvas/ResourceTooltip" && Price(offer) > Energy()) {
            fmt::print("  it costs more energy than the {} left\n", Energy());
            return false;
        }
        TapAt(Topmost(offer).value());
        if (offer == "WorldCanvas/GeneratorTooltip") {
            // A refilling cache stays, and fills again in time.
            _driver.Wait(3);
            ++_generatorsTapped;
            return true;
        }
        if (offer == "WorldCanvas/FreeTooltip")
            ++_survivorsMet;
        for (int second = 0; second < 180 && Land().Map()->GetEntity(id); ++second)
            _driver.Wait(1);
        if (Land().Map()->GetEntity(id))
            fmt::print("  {} is still there after three minutes\n", NameOf(entity));
        _driver.Wait(1);
        return true;
    }

    // Fills the open obstacle's slots from store and clears it when all are full, else closes its popup.
    bool ClearObstacle() {
        _driver.Wait(1);
        while (const std::optional<Vec2> fill = Topmost("BlockerUI/Fill")) {
            TapAt(*fill);
            _driver.Wait(1);
            // The energy that a slot asks for is short: the shop offers more, which a player who pays nothing closes.
            if (_driver.IsVisible("BankUI")) {
                fmt::print("  the obstacle asks for more energy than the {} left\n", Energy());
                _driver.Tap("BankUI/Window/Header/Close");
                _driver.AwaitGone("BankUI");
                break;
            }
        }
        const bool cleared = IsShown("BlockerUI/Complete");
        if (cleared)
            _driver.Tap("BlockerUI/Complete");
        else
            _driver.PressKey(Key::Escape);
        _driver.AwaitGone("BlockerUI/Buttons");
        _driver.Wait(2);
        return cleared;
    }

    // Every hero on the field, and the fight watched to its end. A fight lost is left, as a player leaves it to come
    // back with stronger heroes.
    void Fight() {
        TapAt(Topmost("WorldCanvas/BattleTooltip").value());
        _driver.Await("BattleMainUI/Start");
        _driver.Tap("BattleMainUI/Auto");
        _driver.Await("BattleMainUI/Cards/Card/Placed");
        _driver.Tap("BattleMainUI/Start");
        _driver.Await("BattleMainUI/Settings/Speed");
        _driver.Tap("BattleMainUI/Settings/Speed");
        _driver.WaitUntil([&] { return _driver.IsVisible("BattleWinUI") || _driver.IsVisible("BattleLoseUI"); },
                          "the fight's end", 240);
        if (_driver.IsVisible("BattleLoseUI")) {
            fmt::print("  the fight was lost at {:.0f} minutes\n", GameMinutes());
            ++_fightsLost;
            _driver.Await("BattleLoseUI/Exit");
            _driver.Tap("BattleLoseUI/Exit");
            _driver.AwaitGone("BattleLoseUI");
        } else {
            _driver.Await("BattleWinUI/Collect");
            _driver.Tap("BattleWinUI/Collect");
            _driver.AwaitGone("BattleWinUI");
            ++_fightsWon;
        }
        _driver.Await("CityMainUI/Heroes");
    }

    // After a Go onto the land: the quest's own targets, the nearest first, one of them set going.
    void WorkOnTheLand(std::string_view quest) {
        for (const auto& [id, tag] : LandQuests) {
            if (id != quest)
                continue;
            const std::vector<adventure::IEntity*> reachable = Reachable(tag);
            fmt::print("  {} of {} in reach\n", reachable.size(), tag);
            for (adventure::IEntity* entity : reachable)
                if (WorkOn(*entity))
                    return;
        }
    }

    // The first number that a control of that name shows, as a price or a count is read off the screen.
    static int ShownNumber(std::string_view name) {
        const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
        if (!found.empty())
            for (const std::string& text : drive::VisibleTexts(*found.front()))
                if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
                    return std::stoi(text);
        return 0;
    }
    static int Energy() { return ShownNumber("CityMainUI/SafeArea/Side/Energy/Lines/Count"); }
    static int Price(std::string_view offer) { return ShownNumber(offer); }

    static const adventure::Entity* Twin(const adventure::IEntity& entity) {
        return Land().EcsController()->TryGetEntity(entity.InstanceId());
    }

    // The levels of the enemies that a creature brings to a fight, as its tooltip tells; 0 for what is no creature.
    static int Strength(const adventure::IEntity& entity) {
        const adventure::Entity* twin = Twin(entity);
        const auto* mob = twin ? twin->TryGet<adventure::AdventureMob>() : nullptr;
        int levels = 0;
        if (mob)
            for (const battle::EnemyOnField& enemy : mob->BattleConfig.Load().EnemiesOnField())
                levels += enemy.Level(1);
        return levels;
    }

    // An obstacle that only asks for work: no creature, survivor or refilling cache.
    static bool IsPlainObstacle(const adventure::IEntity& entity) {
        const adventure::Entity* twin = Twin(entity);
        return twin && twin->Has<adventure::IsObstacle>() && !twin->Has<adventure::AdventureMob>() &&
               !twin->Has<adventure::AdventureSurvivor>() && !twin->Has<adventure::ResourceGenerator>();
    }

    // Whether it was tried lately and offered nothing; else it counts as tried now.
    bool TriedLately(const adventure::IEntity& entity) {
        const auto tried = _tried.find(entity.InstanceId());
        if (tried != _tried.end() && GameMinutes() - tried->second < 20)
            return true;
        _tried[entity.InstanceId()] = GameMinutes();
        return false;
    }

    // Works the plain obstacle in reach, in the land already open or in `zone`, that lies nearest `goal`, as a player
    // clears a way towards it. Says whether anything was set going.
    bool ClearTowards(adventure::AxialPosition goal, std::optional<uint8_t> zone) {
        const adventure::IAdventureMap& map = *Land().Map();
        std::vector<adventure::IEntity*> way = map.GetEntities([&](const adventure::IEntity& entity) {
            const adventure::GridCell* cell = entity.CellPosition();
            return cell && entity.IsReachable() && !entity.InFog() && IsPlainObstacle(entity) &&
                   (cell->FogZoneId() == 0 || cell->FogZoneId() == zone || map.IsLowFogUnlocked(cell->FogZoneId()));
        });
        std::ranges::sort(way, {}, [&](const adventure::IEntity* entity) {
            const adventure::AxialPosition at = entity->AxialPosition();
            return int64_t{at.X - goal.X} * (at.X - goal.X) + int64_t{at.Y - goal.Y} * (at.Y - goal.Y);
        });
        for (adventure::IEntity* entity : way | std::views::take(3))
            if (!TriedLately(*entity) && WorkOn(*entity))
                return true;
        return false;
    }

    // What the book's land quests ask: the things of a quest's tag in reach, the weakest creature first, or the way
    // cleared to those out of reach or into a quest's zone of the fog. Says whether anything was set going.
    bool WorkTowardsTheBook() {
        for (const quests::IQuestModel* model : std::vector(Book().SlotModels())) {
            if (model->Stage() != quests::QuestStage::Activated)
                continue;
            const quests::QuestTaskBase* task = model->Config().Task();
            if (const auto* destroy = dynamic_cast<const quests::QuestTaskAdventureDestroyByTag*>(task)) {
                for (const auto& item : destroy->TaskItems()) {
                    std::vector<adventure::IEntity*> inReach = Reachable(item.Id());
                    std::ranges::stable_sort(inReach, {},
                                             [](const adventure::IEntity* entity) { return Strength(*entity); });
                    for (adventure::IEntity* entity : inReach)
                        if (!TriedLately(*entity) && WorkOn(*entity))
                            return true;
                    const std::vector<adventure::IEntity*> all =
                        Land().MapEntitiesTags()->Get<adventure::IEntity>(item.TagSelector());
                    const auto outOfReach = std::ranges::find_if(all, [](const adventure::IEntity* entity) {
                        return entity->InFog() || !entity->IsReachable();
                    });
                    if (outOfReach != all.end() && ClearTowards((*outOfReach)->AxialPosition(), std::nullopt))
                        return true;
                }
            } else if (const auto* fog = dynamic_cast<const quests::QuestTaskAdventureUnlockFogByZoneId*>(task)) {
                if (!Land().Map()->IsLowFogUnlocked(fog->ZoneId()) &&
                    ClearTowards(Land().Map()->GetLowFogZoneCenter(fog->ZoneId()), fog->ZoneId()))
                    return true;
            }
        }
        return false;
    }

    // The obstacles that the expedition's button counts as ready to clear, each cleared in turn. Says whether one was.
    bool ClearReadyObstacles() {
        const std::vector<int> ready(Land().ReadyBlockers().begin(), Land().ReadyBlockers().end());
        for (const int id : ready) {
            adventure::IEntity* entity = Land().Map()->GetEntity(id);
            // One that offered nothing is looked at again a while later.
            if (!entity || TriedLately(*entity))
                continue;
            fmt::print("Clearing obstacle {} at {:.0f} minutes\n", NameOf(*entity), GameMinutes());
            std::fflush(stdout);
            _hands.CloseSheet();
            if (WorkOn(*entity))
                return true;
        }
        return false;
    }

    // What a player out exploring clears: the nearest to the city of what stands in the open within a hero's reach
    // and has not been tried lately. Says whether anything was set going.
    bool Explore() {
        // Energy is kept for what the book asks.
        if (Energy() < EnergyKept)
            return false;
        std::vector<adventure::IEntity*> open = Land().Map()->GetEntities([](const adventure::IEntity& entity) {
            return !entity.InFog() && entity.IsReachable() && entity.RuntimeConfig() && !Strength(entity);
        });
        std::ranges::sort(open, {},
                          [](const adventure::IEntity* entity) { return glm::length(entity->WorldPosition()); });
        int tries = 0;
        for (adventure::IEntity* entity : open) {
            if (TriedLately(*entity))
                continue;
            _hands.CloseSheet();
            if (WorkOn(*entity))
                return true;
            if (++tries == 3)
                break;
        }
        return false;
    }

    // The main screen's expedition button takes the camera back to the city from the land.
    void BackToTown() {
        if (Land().CityVisibility().Value())
            return;
        _hands.CloseSheet();
        _driver.Tap("CityMainUI/Expedition");
        _driver.WaitUntil([] { return Land().CityVisibility().Value(); }, "the city back in sight");
        _driver.Wait(1);
    }

    // Plays the city as the balance tests' player would, a press at a time, and follows the book whenever a quest is
    // done or nothing else is to be done, until `isDone` or the city's time runs out.
    template <class Condition>
    void PlayUntil(Condition isDone, double minutes) {
        for (Player player(PointerHands::Town(), _hands); !isDone();) {
            ASSERT_LT(GameMinutes(), minutes)
                << fmt::format("ran out of time with {} quests claimed and the book at {}", _claimed, SlotIds());
            if (FollowTutorial())
                continue;
            BackToTown();
            if (Book().ActiveCompletedQuestCount() > 0) {
                FollowTheBook();
                continue;
            }
            try {
                if (player.Stoke() || player.Staff() || player.SetShifts() || player.Buy())
                    continue;
                if (_idle % 8 == 0 && player.TrainHero())
                    continue;
            } catch (const drive::DriveError& interrupted) {
                // A tutorial that comes up takes the screen from under a press; it is followed next.
                if (!TutorialWindow())
                    throw;
                fmt::print("A tutorial came up during a press: {}\n", interrupted.what());
                continue;
            }
            if (_idle % 3 == 0 && (WorkTowardsTheBook() || ClearReadyObstacles() || Explore()))
                continue;
            if (++_idle % 4 == 0) {
                FollowTheBook();
                continue;
            }
            _hands.CloseSheet();
            _driver.Wait(3);
        }
        _hands.CloseSheet();
    }

    void PlayTheWholeGame();

    TemporaryFolder _data;
    drive::Driver _driver;
    PointerHands _hands{_driver};
    int _restarts = 0;
    int _claimed = 0;
    int _fightsWon = 0;
    int _fightsLost = 0;
    int _generatorsTapped = 0;
    int _survivorsMet = 0;
    int _idle = 0;
    // Since when a tutorial has singled out a thing of the land with no words, in minutes of the city's time.
    std::optional<double> _arrowSince;
    // When each obstacle was last tried, in minutes of the city's time.
    std::map<int, double> _tried;
    // When each quest's Go was last followed, in minutes of the city's time.
    std::map<std::string, double> _followed;
};

TEST_F(WholeGamePlay, ANewGameIsLedFromTheConsentThroughTheFirstCityIntoTheSecond) {
    try {
        PlayTheWholeGame();
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " with the book at " << SlotIds() << " on this screen:\n"
               << (_driver.IsRunning() ? _driver.Dump() : "");
    }
}

void WholeGamePlay::PlayTheWholeGame() {
    const auto began = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(Arrive());
    TutorialChain(_driver, {}).Play();
    Restart();
    // The whole board, with a quit and a return every few quests on the way.
    for (const int claimed : {5, 10, 15, 20, 26}) {
        ASSERT_NO_FATAL_FAILURE(PlayUntil([&] { return _claimed >= claimed; }, 120));
        Restart();
    }
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Book().IsAllQuestsFinished(); }, 120));
    // The city's end: the book shows its button to go on, which the tutorial lights.
    _hands.Tidy();
    _driver.Await("Tutorial9FinishCityUI/Step2/Bubble");
    _driver.Await("QuestBookUI/CompleteCity");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    fmt::print("The {} quests of the first city took {:.0f} minutes of its time and {:.0f} s of the machine's, with {} "
               "restarts, {} fights won and {} lost, {} survivors met and {} refilling caches tapped.\n",
               Book().FinishedQuestCount(), GameMinutes(), wall, _restarts, _fightsWon, _fightsLost, _survivorsMet,
               _generatorsTapped);
    EXPECT_EQ(Core().GetCity().DeathCount(), 0);
    // The expedition: a fight won, a survivor brought in and a refilling cache taken, as well as the bridge and the
    // funicular, which the book asks for.
    EXPECT_GE(_fightsWon, 1);
    EXPECT_GE(_survivorsMet, 1);
    EXPECT_GE(_generatorsTapped, 1);
    for (const std::string_view tutorial :
         {"53AssignWorkerKitchen", "72BlockerBuild", "6Energy", "MealTime", "RepairFunicular"})
        EXPECT_TRUE(TutorialChain::IsComplete(tutorial)) << tutorial;

    // On through the city's end, the ride and the second city's first quests.
    const double firstCity = GameMinutes();
    SecondCityHands second(_driver, _hands);
    second.PlayOnIntoTheSecondCity(SecondCityQuests);
    fmt::print("The whole game, to {} quests of the second city, took {:.0f} minutes of the cities' time and {:.0f} s "
               "of the machine's.\n",
               second.Claimed(), firstCity + GameMinutes(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

} // namespace
} // namespace ember::test
