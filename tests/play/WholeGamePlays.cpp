#include "adventure/AdventureContext.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/map/grid/GridCell.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/tags/TagSelector.h"
#include "adventure/tags/TagsController.h"
#include "balance/Player.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/simulation/CityHeroStorage.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "play/KeptGame.h"
#include "play/LandReading.h"
#include "play/PointerHands.h"
#include "play/QuestHands.h"
#include "play/SecondCityHands.h"
#include "play/TutorialChain.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "shop/GachaCommands.h"
#include "shop/GachaConfig.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/ui/TutorUIBase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ranges>
#include <set>
#include <string_view>

namespace ember::test {
namespace {

using session::GameSession;

// A new game played by pointer alone, as a stranger would: the consent, the arrival, the tutorial, and then the first
// city's quests as its book leads to them. It reads the game only to find its way and to check what a player would
// see; every change is made by a tap or a drag. It quits and starts again on the way. Any logged error fails it.
class WholeGamePlay : public testing::Test {
protected:
    WholeGamePlay() : _driver(Installed(_data.Path())) {}
    // The game kept as `kept`, taken up from the moment at which it quit. The moments of the whole game are its own:
    // a play from one of them keeps none.
    explicit WholeGamePlay(std::string_view kept) : _driver(TakenUp(_data, kept)) {
        for (const Moment& moment : Moments())
            _kept.insert(moment.name);
    }

    static drive::DriverSetup Installed(const std::string& folder) {
        InstallWithFixedId(folder);
        return {.contentFolders = {"content"}, .dataFolder = folder};
    }

    // The kept game is the one made in this run, while the kept games are being made, and else the one kept with the
    // tests.
    static drive::DriverSetup TakenUp(const TemporaryFolder& data, std::string_view kept) {
        const std::filesystem::path made = std::filesystem::path(KeptGamesFolder()) / fmt::format("{}.data", kept);
        data.CopyFrom(!KeptGamesFolder().empty() && std::filesystem::exists(made)
                          ? made.string()
                          : fmt::format("tests/play/{}.data", kept));
        return {.contentFolders = {"content"}, .dataFolder = data.Path()};
    }

    static quests::QuestsModel& Book() { return QuestHands::Book(); }
    static double GameMinutes() { return QuestHands::GameMinutes(); }
    static adventure::IAdventureContext& Land() { return QuestHands::Land(); }
    // The quests in the book's slots, with their stages.
    static std::string SlotIds() {
        if (!session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst())
            return "no city";
        std::string ids;
        for (const quests::IQuestModel* model : Book().SlotModels())
            ids += fmt::format("{} ({}) ", model->Id(), EnumName(model->Stage()));
        return ids;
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

    // Quits, and with `kept`, and EMBERLINE_KEEP_GAMES naming a folder, copies the game as it was saved on quitting
    // there as `kept`.data, for the plays that start from that moment.
    void Quit(const std::string& kept) {
        _hands.CloseSheet();
        const double minutes = GameMinutes();
        _driver.Quit();
        if (!KeptGamesFolder().empty() && !kept.empty())
            fmt::print("Kept {} at {:.0f} minutes of the city's time\n", KeepGame(_data.Path(), kept), minutes);
    }

    // Quits and comes back a minute later, keeping the game as `kept` on the way when it is named.
    void Restart(const std::string& kept = {}) {
        Quit(kept);
        _driver.Away(60);
        ClaimAwayReport(_driver);
        _driver.Await("City/Train");
        _driver.Wait(2);
        ++_restarts;
    }

    // Keeps the game as `kept` and plays on from the moment at which it quit, once `ready` is.
    void Keep(const std::string& kept, std::string_view ready = "CityMainUI/Quests") {
        Quit(kept);
        _driver.Reload(ready);
        _driver.Wait(2);
    }

    // Comes back to the game after `seconds` away.
    void ComeBack(double seconds) {
        _driver.Away(seconds);
        ClaimAwayReport(_driver);
        _driver.Await("CityMainUI/Quests");
        _driver.Wait(2);
    }

    bool TapIfReady(std::string_view name) {
        const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
        if (found.empty() || !drive::TapPoint(*found.front()))
            return false;
        _driver.Tap(name);
        return true;
    }

    // A tap on an obstacle within reach opens its popup; one out of reach shows its tooltip, whose tap sends a hero
    // who opens it on arrival.
    // A tutorial may have put the tooltip up already.
    void OpenPopup(const adventure::IEntity& entity) {
        if (!QuestHands::IsShown("WorldCanvas/BlockerTooltip")) {
            if (!_quests.Bring(entity))
                throw drive::DriveError("entity {} could not be brought into view", entity.InstanceId());
            _driver.Tap(QuestHands::NameOf(entity));
        }
        _driver.WaitUntil(
            [] {
                return QuestHands::IsShown("BlockerUI/Buttons") || QuestHands::IsShown("WorldCanvas/BlockerTooltip");
            },
            "the obstacle's popup or tooltip");
        if (!QuestHands::IsShown("BlockerUI/Buttons"))
            _hands.TapAt(QuestHands::Topmost("WorldCanvas/BlockerTooltip").value());
        _driver.Await("BlockerUI/Buttons");
        _driver.Wait(1);
    }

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
                OpenPopup(Required(tutorial::TutorialHelper::FirstTagged("TAG_BRIDGE")));
            else if (_driver.IsVisible(name + "/Step1/Bubble"))
                _driver.Tap("BlockerUI/Fill");
            else if (_driver.IsVisible(name + "/Step2/Bubble"))
                _driver.Tap("BlockerUI/Complete");
        } else if (id == "RepairFunicular" && !_driver.IsVisible("BlockerUI/Buttons")) {
            OpenPopup(Required(tutorial::TutorialHelper::FirstTagged("Funicular_st1_destroy")));
        } else if (id == "7Blocker") {
            _driver.Tap("BlockerUI/Search");
        } else if (const std::optional<Vec2> next = QuestHands::Topmost(name + "/Tap")) {
            _hands.TapAt(*next);
        } else {
            _quests.PressWhatIsFramed();
        }
        _driver.Wait(1);
        return true;
    }

    // A tutorial that points at one thing of the land before it says a word, and lets nothing else be tapped: that
    // thing is opened. Says whether one did.
    bool FollowTutorialArrow() {
        const std::vector<const tutorial::OneAdventureEntityTapRestriction*> singled =
            tutorial::RestrictUtils::Manager().Get<tutorial::OneAdventureEntityTapRestriction>();
        if (singled.empty() || QuestHands::IsShown("BlockerUI/Buttons")) {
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
            adventure::IEntity* target = tutorial::TutorialHelper::FirstTagged(tag);
            if (!target || !singled.front()->Check(target->Guid()))
                continue;
            fmt::print("A tutorial points at {} at {:.0f} minutes\n", QuestHands::NameOf(*target), GameMinutes());
            std::fflush(stdout);
            _hands.CloseSheet();
            OpenPopup(*target);
            return true;
        }
        return false;
    }

    // The tutorials that the first city must have shown on the way. Some come up only at a moment of the day, with a
    // building open, so the fight that is lost on purpose waits for them, lest its time take their moment.
    static constexpr std::string_view Tutorials[] = {"53AssignWorkerKitchen", "72BlockerBuild", "6Energy", "MealTime",
                                                     "RepairFunicular"};
    static bool TutorialsDone() {
        return std::ranges::all_of(Tutorials, [](std::string_view id) { return TutorialChain::IsComplete(id); });
    }

    // How far into the second city the game is played.
    static constexpr int SecondCityQuests = 3;

    // The energy that a player keeps for the book's obstacles rather than spend on what lies about.
    static constexpr int EnergyKept = 20;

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
            return cell && entity.IsReachable() && !entity.InFog() && IsPlainObstacle(Land(), entity) &&
                   (cell->FogZoneId() == 0 || cell->FogZoneId() == zone || map.IsLowFogUnlocked(cell->FogZoneId()));
        });
        std::ranges::sort(way, {}, [&](const adventure::IEntity* entity) {
            const adventure::AxialPosition at = entity->AxialPosition();
            return int64_t{at.X - goal.X} * (at.X - goal.X) + int64_t{at.Y - goal.Y} * (at.Y - goal.Y);
        });
        for (adventure::IEntity* entity : way | std::views::take(3))
            if (!TriedLately(*entity) && _quests.WorkOn(*entity))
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
                    std::vector<adventure::IEntity*> inReach = QuestHands::Reachable(item.TagSelector());
                    std::ranges::stable_sort(
                        inReach, {}, [](const adventure::IEntity* entity) { return Strength(Land(), *entity); });
                    for (adventure::IEntity* entity : inReach)
                        if (!TriedLately(*entity) && _quests.WorkOn(*entity))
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
            fmt::print("Clearing obstacle {} at {:.0f} minutes\n", QuestHands::NameOf(*entity), GameMinutes());
            std::fflush(stdout);
            _hands.CloseSheet();
            if (_quests.WorkOn(*entity))
                return true;
        }
        return false;
    }

    // What a player out exploring clears: the nearest to the city of what stands in the open within a hero's reach
    // and has not been tried lately. Says whether anything was set going.
    bool Explore() {
        // Energy is kept for what the book asks.
        if (QuestHands::Energy() < EnergyKept)
            return false;
        std::vector<adventure::IEntity*> open = Land().Map()->GetEntities([](const adventure::IEntity& entity) {
            return !entity.InFog() && entity.IsReachable() && entity.RuntimeConfig() && !Strength(Land(), entity);
        });
        std::ranges::sort(open, {},
                          [](const adventure::IEntity* entity) { return glm::length(entity->WorldPosition()); });
        int tries = 0;
        for (adventure::IEntity* entity : open) {
            if (TriedLately(*entity))
                continue;
            _hands.CloseSheet();
            if (_quests.WorkOn(*entity))
                return true;
            if (++tries == 3)
                break;
        }
        return false;
    }

    // At a meal, before its tutorial has been seen, a look into the kitchen at work, where the tutorial tells why work
    // stops: a city that is played quickly may else meet no meal with a working building's window open.
    bool LookInAtTheMeal() {
        if (TutorialChain::IsComplete("MealTime") ||
            PointerHands::Core().GetCity().CurrentRoutine() != city::CitizenRoutine::Meal)
            return false;
        const std::shared_ptr<city::BuildingViewModel> kitchen =
            PointerHands::Town().GetBuilding(city::BuildingType::Kitchen);
        if (!kitchen || kitchen->ActiveWorkersCount().Value() == 0 || PointerHands::ShownBuilding() == kitchen.get())
            return false;
        _hands.Open(*kitchen);
        return true;
    }

    // A player looks in at the shop whenever its free chest is ready, as its button shows, and opens it. A hero whose
    // shards it completes joins the city. Says whether it did.
    bool TakeFreeChest() {
        const auto ready = [](const shop::GachaConfig* chest) {
            return shop::ClaimGachaForFreeCommand(chest->Guid(), chest->CityId()).Check();
        };
        if (std::ranges::none_of(PointerHands::Core().GetCityConfig().AllGachas(), ready) ||
            !_driver.IsVisible("CityMainUI/Shop"))
            return false;
        _hands.CloseSheet();
        _driver.Tap("CityMainUI/Shop");
        _driver.Await("BankUI/Wooden/Free");
        _driver.Tap("BankUI/Wooden");
        _driver.Await("GachaConfirmPopup/Free");
        _driver.Tap("GachaConfirmPopup/Free");
        // The rewards are shown one after another before Collect takes them all.
        _driver.WaitUntil([this] { return _driver.IsVisible("GachaClaimRewardUI/Collect"); }, "the chest's haul");
        _driver.Wait(3);
        // A hero whose shards are complete is welcomed over them.
        if (_driver.IsVisible("NewHeroUI/Welcome")) {
            _driver.Await("NewHeroUI/Welcome");
            _driver.Tap("NewHeroUI/Welcome");
            _driver.AwaitGone("NewHeroUI");
            ++_heroesJoined;
        }
        _driver.Await("GachaClaimRewardUI/Collect");
        _driver.Tap("GachaClaimRewardUI/Collect");
        _driver.AwaitGone("GachaClaimRewardUI");
        _driver.Tap("BankUI/Close");
        _driver.AwaitGone("BankUI");
        _driver.Wait(1);
        _hands.Tidy();
        ++_chests;
        fmt::print("The free chest at {:.0f} minutes: {}\n", GameMinutes(), Describe());
        return true;
    }

    // Keeps the first moment of `Moments` that has come and was not kept yet, and plays on from it. Says whether it
    // kept one.
    bool KeepTheMomentsReached() {
        for (const Moment& moment : Moments())
            if (!_kept.contains(moment.name) && moment.reached()) {
                _kept.insert(moment.name);
                fmt::print("The moment {}: {}\n", moment.name, Describe());
                Keep(std::string(moment.name));
                return true;
            }
        return false;
    }

    // What the kept moments are told by.
    static std::string Describe() {
        city::City& town = PointerHands::Core().GetCity();
        std::string heroes;
        for (const auto& hero : town.Heroes().UnlockedHeroes()) {
            const city::CityHero::State state = hero->GetState();
            heroes += fmt::format("{} {}/{} ", state.Identifier, state.Level, state.Grade);
        }
        const adventure::IAdventureMap& map = *Land().Map();
        return fmt::format(
            "heroes {}, {} of {} people, bridge broken {}, funicular broken {}, wilds' fog lifted {}, book {}", heroes,
            town.Citizens().Count(), town.CitizensCountLimit(),
            tutorial::TutorialHelper::FirstTagged("TAG_BRIDGE") != nullptr,
            tutorial::TutorialHelper::FirstTagged("Funicular_st1_destroy") != nullptr, map.IsHighFogUnlocked(2),
            SlotIds());
    }

    // The moments at which the game is kept on the way, each the first time that it holds, for the plays that start
    // there.
    struct Moment {
        std::string_view name;
        bool (*reached)();
    };
    static const std::vector<Moment>& Moments();

    // Once the tutorials that it checks for are seen, a fight lost on purpose. The quests claimed by then are noted,
    // to show that the game goes on from the loss. Says whether a fight was set going.
    bool LoseAFightOnce() {
        if (!TutorialsDone() || !_quests.LoseAFightOnce())
            return false;
        if (_quests.Tally().fightsLost > 0 && !_claimedAtTheLoss)
            _claimedAtTheLoss = Book().FinishedQuestCount();
        return true;
    }

    // Plays the city as the balance tests' player would, a press at a time, and follows the book whenever a quest is
    // done or nothing else is to be done, until `isDone` or the city's time runs out.
    template <class Condition>
    void PlayUntil(Condition isDone, double minutes) {
        // Keeping the game starts it again, with a new city for the player to play.
        for (std::optional<Player> player; !isDone();) {
            if (!player)
                player.emplace(PointerHands::Town(), _hands);
            ASSERT_LT(GameMinutes(), minutes) << fmt::format(
                "ran out of time with {} quests claimed and the book at {}", Book().FinishedQuestCount(), SlotIds());
            if (FollowTutorial())
                continue;
            if (KeepTheMomentsReached()) {
                player.reset();
                continue;
            }
            try {
                _quests.BackToTown();
                if (Book().ActiveCompletedQuestCount() > 0) {
                    _quests.FollowTheBook();
                    continue;
                }
                if (player->Stoke() || player->Staff() || player->SetShifts() || player->Buy())
                    continue;
                if (LookInAtTheMeal() || TakeFreeChest())
                    continue;
                if (_idle % 8 == 0 && player->TrainHero())
                    continue;
                if (_idle % 3 == 0 && (WorkTowardsTheBook() || ClearReadyObstacles() || LoseAFightOnce() || Explore()))
                    continue;
                if (++_idle % 4 == 0) {
                    _quests.FollowTheBook();
                    continue;
                }
                _hands.CloseSheet();
            } catch (const drive::DriveError& interrupted) {
                // A tutorial that comes up takes the screen from under a press, a Go's or the book's among them; it is
                // followed next.
                if (!TutorialWindow())
                    throw;
                fmt::print("A tutorial came up during a press: {}\n", interrupted.what());
                continue;
            }
            _driver.Wait(3);
        }
        _hands.CloseSheet();
    }

    void PlayTheWholeGame();

    TemporaryFolder _data;
    drive::Driver _driver;
    PointerHands _hands{_driver};
    QuestHands _quests{_driver, _hands};
    int _restarts = 0;
    int _idle = 0;
    // The quests claimed when the fight was lost on purpose.
    std::optional<int> _claimedAtTheLoss;
    // Since when a tutorial has singled out a thing of the land with no words, in minutes of the city's time.
    std::optional<double> _arrowSince;
    // When each obstacle was last tried, in minutes of the city's time.
    std::map<int, double> _tried;
    int _chests = 0;
    int _heroesJoined = 0;
    // The moments kept so far.
    std::set<std::string_view> _kept;
};

const std::vector<WholeGamePlay::Moment>& WholeGamePlay::Moments() {
    static const std::vector<Moment> moments = {
        // The first ring just open, its drift by the track dug out, while the drift that holds energy, the land's
        // next goal, still stands in reach.
        {"first-ring",
         [] {
             const adventure::IAdventureMap* map = Land().Map();
             return map && !map->GetEntity(101) && map->GetEntity(104);
         }},
        // A quest of the land under way, which the book's Go leads to: the stash walled in by the pines.
        {"land-quest",
         [] {
             return std::ranges::any_of(Book().SlotModels(), [](const quests::IQuestModel* model) {
                 return model->Id() == "c1-stash" && model->Stage() == quests::QuestStage::Activated;
             });
         }},
        // The bridge's quest, just come up, with the signal tower's goal over the land. The bridge has long been
        // mended by then, as its tutorial asked.
        {"bridge-quest",
         [] {
             return std::ranges::any_of(Book().SlotModels(),
                                        [](const quests::IQuestModel* model) { return model->Id() == "c1-bridge"; });
         }},
    };
    return moments;
}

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
    // Kept on the way through the chain: as it asks for the boards that a hero is to fetch, with their cache still on
    // the land, and as it points at the book, with the kitchen's quest under way and its site bare.
    TutorialChain(_driver, {}).Play([&, kept = std::set<std::string_view>()](size_t place) mutable {
        const std::string_view tutorial = TutorialChain::TutorialAt(place);
        const std::string_view name = tutorial == "1Collect"    ? "boards-on-the-land"
                                      : tutorial == "52QuestGo" ? "construction-quest"
                                                                : "";
        if (name.empty() || !kept.insert(name).second)
            return false;
        Keep(std::string(name), "City/Train");
        return true;
    });
    Restart("tutorial-done");
    // The whole board, with a quit and a return every few quests on the way.
    for (const int claimed : {5, 10, 15, 20, 26}) {
        ASSERT_NO_FATAL_FAILURE(PlayUntil([&] { return Book().FinishedQuestCount() >= claimed; }, 120));
        // Kept every five quests up to twenty, for the plays that save and reload on the way.
        Restart(claimed <= 20 ? fmt::format("quests-{}", claimed) : std::string());
    }
    ASSERT_NO_FATAL_FAILURE(PlayUntil([] { return Book().IsAllQuestsFinished(); }, 120));
    // The city's end: the book shows its button to go on, which the tutorial lights.
    _hands.Tidy();
    _driver.Await("Tutorial9FinishCityUI/Step2/Bubble");
    _driver.Await("QuestBookUI/CompleteCity");
    Keep("complete-city");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const LandTally& land = _quests.Tally();
    fmt::print("The {} quests of the first city took {:.0f} minutes of its time and {:.0f} s of the machine's, with {} "
               "restarts, {} fights won ({} of them played again after a loss) and {} lost, {} survivors met, {} "
               "refilling caches tapped, {} free chests opened and {} heroes joined: {}.\n",
               Book().FinishedQuestCount(), GameMinutes(), wall, _restarts, land.fightsWon, land.fightsWonOnReplay,
               land.fightsLost, land.survivorsMet, land.generatorsTapped, _chests, _heroesJoined, Describe());
    EXPECT_EQ(PointerHands::Core().GetCity().DeathCount(), 0);
    // The expedition: a fight won, one lost by a lone hero and gone on from, a survivor brought in and a refilling
    // cache taken, as well as the bridge and the funicular, which the book asks for.
    EXPECT_GE(land.fightsWon, 1);
    EXPECT_GE(land.fightsLost, 1);
    ASSERT_TRUE(_claimedAtTheLoss) << "no fight was lost on purpose";
    EXPECT_GT(Book().FinishedQuestCount(), *_claimedAtTheLoss) << "the book went no further after the loss";
    EXPECT_GE(land.survivorsMet, 1);
    EXPECT_GE(land.generatorsTapped, 1);
    for (const std::string_view tutorial : Tutorials)
        EXPECT_TRUE(TutorialChain::IsComplete(tutorial)) << tutorial;
    // The shop's free chest, taken whenever it was ready, brought a second hero.
    EXPECT_GE(_heroesJoined, 1);
    for (const Moment& moment : Moments())
        EXPECT_TRUE(_kept.contains(moment.name)) << "the game never came to the moment " << moment.name;

    // On through the city's end, the ride and the second city's first quests.
    const double firstCity = GameMinutes();
    // With EMBERLINE_PICTURES naming a folder, the first city's end and the second city's start are photographed
    // there, line by line of their dialogues, in the city that this game built.
    SecondCityHands second(_driver, _hands, [this](std::string_view name) {
        if (const char* folder = std::getenv("EMBERLINE_PICTURES"))
            _driver.Shot(fmt::format("{}/whole-game-{}.png", folder, name));
    });
    second.PlayOnIntoTheSecondCity(SecondCityQuests);
    fmt::print("The whole game, to {} quests of the second city, took {:.0f} minutes of the cities' time and {:.0f} s "
               "of the machine's.\n",
               second.Claimed(), firstCity + GameMinutes(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

// The first city as the bridge's quest came up, just after the husks by the ravine beat the woodcutter alone and then
// again: a player who waits for the shop's free chest, comes back whenever it is ready and takes it, until a hero whose
// shards a chest completes joins the woodcutter. The game is kept there as the wilds: the way east open, and two
// heroes for the husks.
class WaitingPlay : public WholeGamePlay {
protected:
    WaitingPlay() : WholeGamePlay("bridge-quest") {}

    static constexpr int Husks = 227145;
};

TEST_F(WaitingPlay, ASecondHeroComesFromTheFreeChestsToFaceTheHusksThatBeatTheWoodcutter) {
    ComeBack(1);
    const adventure::IEntity* husks = Land().Map()->GetEntity(Husks);
    ASSERT_TRUE(husks && husks->IsReachable() && !husks->InFog()) << "the husks by the ravine are in reach";
    ASSERT_EQ(PointerHands::Town().Heroes().size(), 1U);
    const int deaths = PointerHands::Core().GetCity().DeathCount();
    for (int returns = 0; PointerHands::Town().Heroes().size() < 2; ++returns) {
        ASSERT_LT(returns, 12) << "no hero joined from the free chests: " << Describe();
        if (!TakeFreeChest())
            ComeBack(10 * 60);
    }
    EXPECT_EQ(_heroesJoined, 1);
    EXPECT_EQ(PointerHands::Core().GetCity().DeathCount(), deaths) << "nobody is lost while the player waits";
    ASSERT_TRUE(Land().Map()->GetEntity(Husks)) << "the husks wait by the ravine";
    fmt::print("The wilds after {} free chests: {}\n", _chests, Describe());
    Quit("wilds");
}

// The wilds played on by a player who builds with what the stores hold, its quests left unclaimed, until the city has
// beds for twenty and every one is taken; then, rather than build more shelter, he takes in the survivors who wait out
// on the land, nearest first, as long as the city has room for a whole group. It fills with some of its people sleeping
// outdoors, and a group is left waiting by its fire. The game is kept there as the full city.
class CrowdingPlay : public WholeGamePlay {
protected:
    CrowdingPlay() : WholeGamePlay("wilds") {}

    static city::City& Town() { return PointerHands::Core().GetCity(); }
    static int People() { return int(Town().Citizens().Count()); }

    // The groups of survivors that wait on the land, nearest the city first.
    static std::vector<adventure::IEntity*> Survivors() {
        std::vector<adventure::IEntity*> waiting = QuestHands::Reachable(adventure::TagSelector{{"TAG_survivor"}});
        std::ranges::sort(waiting, {},
                          [](const adventure::IEntity* entity) { return glm::length(entity->WorldPosition()); });
        return waiting;
    }
};

TEST_F(CrowdingPlay, SurvivorsTakenInRatherThanShelterBuiltFillTheCityWithAGroupLeftWaiting) {
    ComeBack(1);
    const size_t groups = Survivors().size();
    // A group to take in and one to leave waiting; the first city's play may have met others on its way.
    ASSERT_GE(groups, 2U) << "the groups beyond the first ring wait in reach";
    Player player(PointerHands::Town(), _hands);
    for (const double until = GameMinutes() + 120; People() < 20 || People() != Town().ActiveBedsCount();) {
        ASSERT_LT(GameMinutes(), until) << "the city never held twenty in its beds: " << Describe();
        if (FollowTutorial())
            continue;
        if (player.Stoke() || player.Staff() || player.SetShifts() || (Town().ActiveBedsCount() < 20 && player.Buy()))
            continue;
        _hands.CloseSheet();
        _driver.Wait(3);
    }
    fmt::print("Every bed taken: {}\n", Describe());
    ASSERT_EQ(Survivors().size(), groups) << "nobody was taken in while the city grew";
    for (adventure::IEntity* group : Survivors())
        if (_quests.WorkOn(*group))
            fmt::print("Survivors taken in: {} of {} people\n", People(), Town().CitizensCountLimit());
    EXPECT_GT(People(), Town().ActiveBedsCount()) << "some sleep outdoors";
    const std::vector<adventure::IEntity*> left = Survivors();
    ASSERT_FALSE(left.empty()) << "a group is left waiting";
    // Full for a group: what room is left is less than a whole group.
    const auto* waiting = left.front()->TryGetComponent<adventure::AdventureSurvivor>();
    ASSERT_TRUE(waiting);
    EXPECT_LT(Town().CitizensCountLimit() - People(), int(waiting->Items.size())) << "the city is full";
    EXPECT_EQ(Town().DeathCount(), 0);
    Quit("full-city");
}

} // namespace
} // namespace ember::test
