/*
 * Drives the game through its interface from the end of the first city into the second, and checks
 * that what the player carries survives the move and every restart. Waiting goes through
 * WatchUntil, which taps dialogue lines away until a condition holds, so cutscenes cannot stall a
 * step. PlayTheBookUntil is the main loop: each turn it watches a cutscene, visits the quest book
 * or works on the city. Snapshots taken by WhatIsCarried and ReadTheBook are compared later by the
 * two Expect methods. The counts of claims and idle turns, the lines heard and the storm seen are
 * members, so they run on from one call to the next.
 */
#include "play/SecondCityHands.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/tags/TagsController.h"
#include "balance/Player.h"
#include "base/Checked.h"
#include "city/economy/CitiesState.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "cutscenes/CutsceneManager.h"
#include "dialogues/DialogueUI.h"
#include "drive/ScreenQuery.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/AwayReport.h"
#include "json/JsonHelper.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace ember::test {
namespace {

using session::GameSession;

// Compared with the running city's id and with the id in the progress, so both must use this exact
// spelling.
constexpr std::string_view SecondCity = "city2";

city::CityCore& Core() {
    return PointerHands::Core();
}

bool CutsceneInProgress() {
    return GameSession::GetManager<cutscenes::CutsceneManager>().IsInProgress();
}

// The running city, if it has its simulation.
bool InCity() {
    // The order matters: the manager is asked for only once a session has started and holds one,
    // so this can be polled while the game is still starting or has no city.
    if (!GameSession::Started() || !GameSession::HasManager<city::CityCoresManager>())
        return false;
    const Handle<city::CityCore> core = GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    return core && core->HasSimulation();
}

// The dialogue on the screen, once its line is written out whole and a tap goes on to the next one.
// What is drawn of the canvas over the land round the city: its markers, tooltips and notes.
size_t LandPiecesDrawn() {
    // Counts by the name of the root's owner. If that canvas were renamed, the count would stay at
    // zero and the check in WatchUntil would pass without testing anything.
    return std::ranges::count_if(Canvases().Items(),
                                 [](const CanvasItem& item) { return item.root->Owner().Name() == "WorldCanvas"; });
}

// Whether some hero of the city is there to be sent out, not away on an errand of a quest's.
bool AnyHeroAtHand() {
    return std::ranges::any_of(Core().ViewModel().Heroes(), [](const auto& hero) { return !hero->Hidden().Value(); });
}

// Gives an empty handle while no line is ready, so callers can use the result as a condition.
Handle<dialogues::DialogueUI> DialogueReadyToGoOn() {
    for (const Handle<dialogues::DialogueUI>& dialogue : Scenes().FindComponents<dialogues::DialogueUI>()) {
        if (!dialogue->IsActiveAndEnabled() || dialogue->Text().empty() || !QuestHands::IsShown("DialogueUI/Next"))
            continue;
        // A line counts as written out when its text equals the dialogue's and its limit of
        // visible characters is the largest int, meaning no limit. While letters are still being
        // revealed the limit is lower, and the dialogue is passed over.
        for (const Handle<SceneObject>& line : drive::FindActive("DialogueUI/Line"))
            if (const Handle<Text> text = line->GetComponent<Text>();
                text && text->GetText() == dialogue->Text() &&
                text->MaxVisibleCharacters() == std::numeric_limits<int>::max())
                return dialogue;
    }
    return {};
}

} // namespace

// Quest claims are counted over the whole run, not per call. With quests = 5, two are claimed
// before the second restart and three after it; with quests = 1, the second round of play finds
// its goal already met.
void SecondCityHands::PlayOnIntoTheSecondCity(int quests) {
    Carried carried = WhatIsCarried();
    CompleteTheCity();
    _quests.Shoot("ride");
    // The city's last tutorial ends with it.
    EXPECT_TRUE(GameSession::GetPlayerProgress().TutorialState.IsTutorComplete("9FinishCity"));
    // The tutorials are read again because finishing the city completes one more; the snapshot
    // from before would no longer match. Heroes, shards and gems keep their values from before the
    // city was completed.
    carried.tutorials = JsonHelper::SerializeToStringNoFormatting(GameSession::GetPlayerProgress().TutorialState);
    // The game is left at the ride's stop, and comes back in the second city through its arrival.
    Restart();
    _quests.Shoot("second-city");
    ExpectCarriedOver(carried);
    PlayTheBook(std::min(quests, 2), 120);
    // A look at the global map, and back by the city's marker.
    VisitTheGlobalMap();
    // Still compared with the snapshot from the first city, so the quests claimed so far must
    // leave hero levels, the heroes' state and the tutorials unchanged.
    ExpectCarriedOver(carried);
    const BookPage page = ReadTheBook();
    Restart();
    ExpectCarriedOver(carried);
    ExpectTheSameBook(page);
    PlayTheBook(quests, 240);
    EXPECT_EQ(Core().GetCity().DeathCount(), 0);
}

void SecondCityHands::CompleteTheCity() {
    _hands.CloseSheet();
    // The last chest of the book is taken first; then the city's tutorial may open the book by itself.
    _hands.Tidy();
    // Either the book is already open at its last page or the city shows the button that opens it;
    // waiting for just one of them would hang in the other case.
    _driver.WaitUntil(
        [] { return QuestHands::IsShown("QuestBookUI/CompleteCity") || QuestHands::IsShown("CityMainUI/Quests"); },
        "the quest book or its button");
    if (!QuestHands::IsShown("QuestBookUI/CompleteCity")) {
        _driver.Tap("CityMainUI/Quests");
        _driver.Await("QuestBookUI/CompleteCity");
    }
    _quests.Shoot("complete-city");
    _driver.Tap("QuestBookUI/CompleteCity");
    _driver.AwaitGone("QuestBookUI/Window");
    // A last look at the city, the stoker's call aboard, and the train's ride to the next stop.
    WatchUntil([] { return QuestHands::IsShown("City2Marker/Plate"); }, "the ride to the second city's stop");
    // The marker on the screen shows only that the ride has stopped. The progress must name the
    // second city too, since a restart from here relies on it.
    if (GameSession::GetPlayerProgress().CitiesState.CurrentCityId() != SecondCity)
        throw drive::DriveError("the ride stops, but the game has not moved on to the second city");
}

// Returns the message the book shows at its end, and leaves the game on the global map, from where
// EnterTheSecondCity can go back.
std::string SecondCityHands::CompleteTheSecondCity() {
    _hands.CloseSheet();
    _hands.Tidy();
    _driver.Tap("CityMainUI/Quests");
    // The chests of the book's last milestones come out first.
    const auto chest = [] { return QuestHands::IsShown("GachaClaimRewardUI/Collect"); };
    // Each turn takes one chest, or ends once the book's last button shows without a chest. At
    // most nine are taken (taken 0 to 8); a tenth ends the loop, and the wait below for the last
    // button then decides.
    for (int taken = 0;; ++taken) {
        _driver.WaitUntil([&] { return chest() || QuestHands::IsShown("QuestBookUI/CompleteCity"); }, "the book's end");
        if (!chest() || taken > 8)
            break;
        _driver.Await("GachaClaimRewardUI/Collect");
        _driver.Tap("GachaClaimRewardUI/Collect");
        _driver.Wait(2);
    }
    _driver.Await("QuestBookUI/CompleteCity");
    // Read before the button is tapped, because the tap closes the window that holds the message.
    const std::string words =
        Required(drive::FindActive("QuestBookUI/Message").front()->GetComponent<Text>()).GetText();
    _quests.Shoot("second-city-complete");
    _driver.Tap("QuestBookUI/CompleteCity");
    _driver.AwaitGone("QuestBookUI/Window");
    WatchUntil([] { return QuestHands::IsShown("City2Marker/Plate") && QuestHands::IsShown("GoToCity"); },
               "the global map after the second city's end");
    _quests.Shoot("second-city-end-map");
    return words;
}

void SecondCityHands::EnterTheSecondCity() {
    _driver.Tap("City2Marker/Plate");
    AwaitCity();
}

void SecondCityHands::VisitTheGlobalMap() {
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("QuestBookUI/GlobalMap");
    _driver.Tap("QuestBookUI/GlobalMap");
    _driver.Await("City2Marker/Plate");
    _quests.Shoot("global-map");
    EnterTheSecondCity();
}

void SecondCityHands::Restart() {
    // A sheet can be closed only where a city runs; the game may also be left from the ride's
    // stop.
    if (InCity())
        _hands.CloseSheet();
    _driver.Away(60);
    AwaitCity();
}

void SecondCityHands::AwaitCity() {
    const auto inTheCity = [] { return InCity() && QuestHands::IsShown("CityMainUI/Quests"); };
    const auto away = [] { return QuestHands::IsShown("OfflineReportUI/Claim"); };
    // Coming back can lead through the arrival's dialogue, to the report of the time away, or
    // straight to the city. WatchUntil taps through the first and stops at either of the others; a
    // report is claimed before the city's button is awaited.
    WatchUntil([&] { return inTheCity() || away(); }, "the second city");
    if (away())
        ClaimAwayReport(_driver);
    _driver.Await("CityMainUI/Quests");
    if (Core().CityId() != SecondCity)
        throw drive::DriveError("the game is in {}, not in the second city", Core().CityId());
}

// Returns at once if the condition already holds. Otherwise each turn waits for the condition or
// for a finished line, and taps at most one line.
void SecondCityHands::WatchUntil(const std::function<bool()>& isDone, std::string_view what) {
    for (int line = 0; !isDone(); ++line) {
        if (line > 40)
            throw drive::DriveError("the dialogue does not end before {}", what);
        _driver.WaitUntil([&] { return isDone() || DialogueReadyToGoOn(); }, what, 120);
        // The wait may have ended for either reason, so both are looked at again: once the
        // condition holds, a line still showing is left for the caller.
        if (const Handle<dialogues::DialogueUI> dialogue = DialogueReadyToGoOn(); dialogue && !isDone()) {
            // Kept from before the tap, so that the wait after it can tell the next line from this
            // one. Without that wait, the same line could be found ready again and tapped twice.
            const int index = dialogue->Index();
            // A cutscene over the city hides the city's interface, and with it all that stands over the land.
            EXPECT_EQ(LandPiecesDrawn(), 0u) << "the land's markers show during " << dialogue->Key();
            // Added once per line, so a dialogue of three lines puts its key here three times.
            _heard.push_back(dialogue->Key());
            if (QuestHands::IsShown("DialogueUI/Skip"))
                _skippable.insert(dialogue->Key());
            _quests.Shoot(fmt::format("{}-{}", dialogue->Key(), index));
            _driver.Tap("DialogueUI/Next");
            _driver.WaitUntil(
                [&] { return !dialogue || !dialogue->IsActiveAndEnabled() || dialogue->Index() != index; },
                "the dialogue's next line");
        }
    }
}

void SecondCityHands::PlayTheBook(int quests, double minutes) {
    PlayTheBookUntil([&] { return _claimed >= quests; }, fmt::format("{} quests claimed", quests), minutes);
}

// The limit is compared with the reading of QuestHands::GameMinutes() itself, not with the time
// since this call began. The condition is tested first, so a goal already met never fails on time.
void SecondCityHands::PlayTheBookUntil(const std::function<bool()>& isDone, std::string_view what, double minutes) {
    for (Player player(PointerHands::Town(), _hands); !isDone();) {
        if (QuestHands::GameMinutes() >= minutes)
            throw drive::DriveError(
                "not {} after {:.0f} minutes of the second city's time, with {} of its quests claimed", what,
                QuestHands::GameMinutes(), _claimed);
        // Once set, the flag stays set. The disasters are looked at on every turn because a storm
        // may be over by the time the play ends.
        for (const auto& disaster : Core().ViewModel().TriggerDisasters())
            _sawQuestStorm = _sawQuestStorm || disaster->Active().Value();
        // A claim may start one of the city's cutscenes, whose lines are tapped through before the city is played on.
        if (CutsceneInProgress()) {
            WatchUntil([] { return !CutsceneInProgress(); }, "the end of the city's cutscene");
            continue;
        }
        _quests.BackToTown();
        // With every hero away, the land's quests wait: only a claim takes the player into the book.
        if (QuestHands::Book().ActiveCompletedQuestCount() > 0 || (_idle % 4 == 0 && AnyHeroAtHand())) {
            // Counted before the book is followed, so a fruitless visit at 0 leaves 1. Three idle
            // turns in the city then bring it to 4, and the book is tried again; turns that find
            // work in the city do not count.
            ++_idle;
            if (_quests.FollowTheBook()) {
                ++_claimed;
                // The city's queue starts a cutscene that the claim brought once the book has gone.
                _driver.Wait(1);
            } else if (ClearAWay() || SpendEnergy()) {
                // Work on the land may have opened the way for a quest, so zero sends the next
                // turn straight back to the book if a hero is at hand.
                _idle = 0;
            }
            // A sheet that the Go brought up may still be sliding in: it is put away before the city is played on.
            _hands.CloseSheet();
            continue;
        }
        // Stops at the first action that does something and starts a new turn, so stoking comes
        // before staffing, shifts and buying. Only when all four find nothing does the turn count
        // as idle and let time pass.
        if (player.Stoke() || player.Staff() || player.SetShifts() || player.Buy())
            continue;
        ++_idle;
        _hands.CloseSheet();
        _driver.Wait(3);
    }
    // The last claim may have started one of the city's cutscenes, which is watched before anything else is done.
    if (CutsceneInProgress())
        WatchUntil([] { return !CutsceneInProgress(); }, "the end of the city's cutscene");
    // The loop can end right after a claim, before its own look at the disasters, so a storm begun
    // by the last claim is caught here.
    for (const auto& disaster : Core().ViewModel().TriggerDisasters())
        _sawQuestStorm = _sawQuestStorm || disaster->Active().Value();
    _hands.CloseSheet();
}

// True only if work was done, which the main loop takes as progress. The reserve is checked before
// the work alone: 9 is refused, 10 is enough to start.
bool SecondCityHands::SpendEnergy() {
    // What the book's other quests of the land will ask for is kept.
    constexpr int Reserve = 10;
    if (QuestHands::Energy() < Reserve)
        return false;
    for (const quests::IQuestModel* model : QuestHands::Book().SlotModels()) {
        if (!dynamic_cast<const quests::QuestTaskAdventureEnergySpent*>(model->Config().Task()) ||
            model->Stage() != quests::QuestStage::Activated)
            continue;
        // The pines, which the valley has most of, are felled for it.
        for (adventure::IEntity* entity : QuestHands::Reachable(adventure::TagSelector({"TAG_pine"}))) {
            fmt::print("  spending energy on {}\n", QuestHands::NameOf(*entity));
            return _quests.WorkOn(*entity);
        }
    }
    return false;
}

// For an active quest to destroy things that no hero can reach yet, works on the obstacle nearest
// to one of them. Each call clears at most one, and the main loop calls again as more are needed.
bool SecondCityHands::ClearAWay() {
    adventure::IAdventureMap& map = Required(QuestHands::Land().Map());
    for (const quests::IQuestModel* model : QuestHands::Book().SlotModels()) {
        const auto* destroy = dynamic_cast<const quests::QuestTaskAdventureDestroyByTag*>(model->Config().Task());
        if (!destroy || model->Stage() != quests::QuestStage::Activated)
            continue;
        for (const auto& item : destroy->TaskItems()) {
            // A target within reach needs no clearing, so the whole search ends here, without
            // looking at further items or quests.
            if (!QuestHands::Reachable(item.TagSelector()).empty())
                return false;
            const adventure::TagsController* tags = QuestHands::Land().MapEntitiesTags();
            const std::vector<adventure::IEntity*> wanted =
                tags ? tags->Get<adventure::IEntity>(item.TagSelector()) : std::vector<adventure::IEntity*>();
            if (wanted.empty())
                continue;
            // The first entity with the tag stands for all of them; the obstacles are ranked by
            // their distance from it alone.
            const adventure::AxialPosition goal = wanted.front()->AxialPosition();
            std::vector<adventure::IEntity*> way;
            // Mobs, survivors and resource generators are left out even when they block the way,
            // as are obstacles in the fog or out of reach.
            for (adventure::IEntity* entity : map.Entities())
                if (entity->IsReachable() && !entity->InFog() && entity->HasComponent<adventure::IsObstacle>() &&
                    !entity->HasComponent<adventure::AdventureMob>() &&
                    !entity->HasComponent<adventure::AdventureSurvivor>() &&
                    !entity->HasComponent<adventure::ResourceGenerator>())
                    way.push_back(entity);
            // Squared distances give the same order as true ones. With the goal at (5, 5), an
            // obstacle at (4, 5) scores 1 and one at (3, 4) scores 5, so the first is tried first.
            // Equal scores keep the map's order.
            std::ranges::stable_sort(way, [&](const adventure::IEntity* left, const adventure::IEntity* right) {
                const auto distance = [&](const adventure::IEntity& entity) {
                    const adventure::AxialPosition at = entity.AxialPosition();
                    const double x = at.X - goal.X;
                    const double y = at.Y - goal.Y;
                    return x * x + y * y;
                };
                return distance(*left) < distance(*right);
            });
            for (adventure::IEntity* entity : way) {
                fmt::print("  clearing the way to {} at {}\n", item.Id(), QuestHands::NameOf(*entity));
                // An obstacle that cannot be worked on now is passed over for the next nearest.
                if (_quests.WorkOn(*entity))
                    return true;
            }
        }
    }
    return false;
}

Carried SecondCityHands::WhatIsCarried() {
    Carried carried;
    for (const auto& hero : Core().ViewModel().Heroes())
        carried.heroes.emplace_back(hero->Balance().Name(), hero->Level().Value());
    // Sorted by name and then level, so that two snapshots compare equal whatever order the heroes
    // are listed in.
    std::ranges::sort(carried.heroes);
    const session::PlayerProgress& progress = GameSession::GetPlayerProgress();
    const city::CityState* state = progress.CitiesState.GetCurrentCityState();
    carried.shards = JsonHelper::SerializeToStringNoFormatting(Required(state).GetHeroesState());
    carried.tutorials = JsonHelper::SerializeToStringNoFormatting(progress.TutorialState);
    carried.gems = progress.ItemsState.GetItemCount(session::ItemId::Gem);
    return carried;
}

// Takes the claimed quests from the saved state, but the finished count and the rows from the
// running book, so a comparison covers both.
BookPage SecondCityHands::ReadTheBook() {
    BookPage page{.city = Core().CityId()};
    const city::CityState& state = Required(GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState());
    for (const auto& [quest, stage] : state.GetQuestsState().Stage)
        if (stage == quests::QuestStage::Finished)
            page.claimed.push_back(quest);
    std::ranges::sort(page.claimed);
    page.finished = QuestHands::Book().FinishedQuestCount();
    for (const quests::IQuestModel* model : QuestHands::Book().SlotModels())
        page.rows.emplace_back(model->Id(), model->Progress());
    return page;
}

void SecondCityHands::ExpectCarriedOver(const Carried& carried) {
    const Carried now = WhatIsCarried();
    EXPECT_EQ(Core().CityId(), SecondCity);
    EXPECT_EQ(now.heroes, carried.heroes) << "the heroes came with their levels";
    EXPECT_EQ(now.shards, carried.shards);
    EXPECT_EQ(now.tutorials, carried.tutorials) << "no tutorial comes back";
    // Gems may be earned between the snapshot and the check, so only a loss fails; the values
    // above must match exactly.
    EXPECT_GE(now.gems, carried.gems);
    const city::CitiesState& cities = GameSession::GetPlayerProgress().CitiesState;
    EXPECT_TRUE(cities.CityStarted()) << "the second city's arrival is not played again";
    EXPECT_FALSE(cities.IsCityUnlocked(city::CitiesState::FirstCityId)) << "the first city stays behind";
}

void SecondCityHands::ExpectTheSameBook(const BookPage& before) {
    const BookPage now = ReadTheBook();
    EXPECT_EQ(now.city, before.city);
    EXPECT_EQ(now.claimed, before.claimed);
    EXPECT_EQ(now.finished, before.finished);
    // Asserted rather than expected: a different number of rows leaves the method here, before the
    // loop could index past the shorter list.
    ASSERT_EQ(now.rows.size(), before.rows.size());
    for (size_t row = 0; row < now.rows.size(); ++row) {
        EXPECT_EQ(now.rows[row].first, before.rows[row].first);
        // Progress may grow while the game is away but not shrink: a row that stood at 3 may read
        // 3 or 5, not 2. The quests themselves must keep their slots.
        EXPECT_GE(now.rows[row].second, before.rows[row].second) << now.rows[row].first;
    }
}

} // namespace ember::test
