#include "adventure/AdventureContext.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/Pivots.h"
#include "city/simulation/City.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/view/CityViewController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "globalmap/GlobalMapCityWidget.h"
#include "play/KeptGame.h"
#include "play/LookPlay.h"
#include "play/PointerHands.h"
#include "play/QuestHands.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "tutorial/ui/TutorUIBase.h"
#include "tutorial/ui/TutorialSteps.h"
#include "ui/widgets/HighlightFrameView.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <tuple>

namespace ember::test {
namespace {

// What the game points at, as a player sees it: the lit hole of a tutorial's veil, a tutorial's words to tap on, a
// frame over a control (the advisor's and the tutorials' alike), or an arrow or a finger over a building or a thing
// of the land. The quests' Go, the advisor's hints, the warnings and the tutorials all show the way by these.
struct Pointer {
    std::string what;
    std::function<void()> follow;
};

// A warning of the city's feed, as it came.
struct Warning {
    std::string kind;
    double minute;
    // What its own tap showed: the building or citizen that the camera came to, if any.
    std::string showed;
    // What was pointed at after it, if anything.
    std::string led;
    // The quests that the book held open then whose work prevents what it tells of.
    std::string book;
    // The tutorial on screen then, if any.
    std::string tutorial;
    // Whose feed it came in: each city's time begins anew.
    std::string city;
};

// The warnings of what takes lives: hunger, illness and cold.
constexpr std::string_view DeadlyWarnings[] = {"HungerNotification",    "CitizenDiseaseNotification",
                                               "OutOfFuelNotification", "LowFuelNotification",
                                               "BlizzardNotification",  "IceStormNotification"};

// For each warning of what takes lives, the words in the ids of the quests whose work prevents it: food, fuel, care,
// and warmth, which the train's levels and homes give and the pass's opening brings back.
constexpr std::pair<std::string_view, std::array<std::string_view, 6>> RemedyWords[] = {
    {"HungerNotification", {"kitchen", "cook", "lodge", "meals", "caches", "feast"}},
    {"CitizenDiseaseNotification", {"infirmary", "healer"}},
    {"OutOfFuelNotification", {"coal", "furnace"}},
    {"LowFuelNotification", {"coal", "furnace"}},
    {"BlizzardNotification", {"train", "furnace", "shelter", "cabin"}},
    {"IceStormNotification", {"train", "furnace", "shelter", "cabin", "pass"}}};

// A death in the city, with the warnings that came before it.
struct Death {
    std::string told;
    // Whether a warning of what takes lives came before it while a way to prevent it was on screen: in the book, in a
    // tutorial, or where the warning's own tap brought the camera.
    bool shownAWay = false;
};

// A new player who knows nothing of the game: from a new game, he taps only what the game points at, the quest
// book's Go and Claim, the warnings of the city's feed, and the buttons of the tooltips and popups that those open;
// else he waits, or comes back later. He reads the game only to find what is pointed at and to see what a player
// sees. Stuck, he says at which quest, on which screen, and what was last pointed at.
class GuidedPlay : public LookPlay {
protected:
    GuidedPlay() : LookPlay("guided") {}

    void PlayTheFirstCity();
    // The running city's book and whatever is pointed at, until every quest is claimed; stuck after `patienceMinutes`
    // of the city's time without a claim.
    void FollowTheCity(double patienceMinutes, std::string_view stuck);
    void Summarise(std::chrono::steady_clock::time_point began) const;
    // From the first city's last claim: its end, the ride and the second city's arrival, by what is pointed at.
    void RideOnToTheSecondCity();
    // The second city's book and whatever it points at, until nothing more leads on. Says why it stopped.
    std::string PlayTheSecondCity();

    // The city's time in minutes; between cities, on the ride, the machine's since the ride began.
    double Now() const;
    static bool InCity(std::string_view id);

    // Reads the screen for what it points at, in the order a player's eye takes it: a tutorial first, then a frame,
    // then an arrow.
    std::optional<Pointer> WhatIsPointedAt();
    // Follows whatever is pointed at, for a few seconds of looking. Says what it followed, if anything.
    std::string FollowPointers(double seconds = 3);
    // The book: a done quest's Claim, or else the Go of the topmost row not followed lately. Says whether it did
    // anything.
    bool FollowTheBook();
    // The newest warning in the city's feed is tapped, and what it points at followed.
    bool FollowWarnings();
    // What the camera looks at now: the nearest building or citizen to the middle of its view.
    static std::string InView();
    // The open quests of the book whose work prevents what the warning tells of, by their ids.
    static std::string Remedies(std::string_view kind);
    std::string TutorialShown() const;
    bool ClosePopups();
    // Lets time pass: a little while on screen, and now and then away from the game.
    void PassTime();
    void NoteDeaths();
    void Remember(std::string pointed) {
        _lastPointed.push_back(std::move(pointed));
        if (_lastPointed.size() > 8)
            _lastPointed.pop_front();
    }

    [[noreturn]] void Stuck(std::string_view why);
    // With EMBERLINE_KEEP_GAMES naming a folder, quits, keeps the game there as `kept`.data and plays on from that
    // very moment once `ready` shows again (scripts/keep-games); else does nothing. Says whether it kept the game.
    // Without `ready` it leaves the game quit.
    bool Keep(std::string_view kept, std::string_view ready = "CityMainUI/Quests");
    // Keeps the game as he leaves it for a while, the first time past each of a few numbers of claims.
    void KeepOnLeaving();
    std::string Screen() const;

    PointerHands& Hands() { return *_hands; }
    QuestHands& Quests() { return *_quests; }

    std::optional<PointerHands> _hands;
    std::optional<QuestHands> _quests;
    // When a pointer, by what it shows, was last followed, in minutes of the city's time, and how often.
    std::map<std::string, std::pair<double, int>> _followed;
    std::deque<std::string> _lastPointed;
    std::vector<Warning> _warnings;
    std::vector<Death> _deaths;
    int64_t _deathsSeen = 0;
    double _lastClaim = 0;
    int _idle = 0;
    int _aways = 0;
    std::chrono::steady_clock::time_point _rideBegan = std::chrono::steady_clock::now();
    // The second city's quests claimed, in their order.
    std::vector<std::string> _secondClaimed;
    // How many of the moments kept on leaving the game have been kept.
    size_t _keptOnLeaving = 0;
};

std::string KeyName(const adventure::MarkerKey& key) {
    return std::holds_alternative<int>(key) ? fmt::format("entity {}", std::get<int>(key)) : std::get<std::string>(key);
}

// The first control within a panel that a press reaches, by name, and where.
std::optional<std::pair<std::string, Vec2>> ControlWithin(const SceneObject& panel) {
    for (const std::shared_ptr<SceneObject>& child : panel.Children()) {
        if (drive::IsControl(*child))
            if (const std::optional<Vec2> point = drive::TapPoint(*child))
                return std::pair{child->Name(), *point};
        if (auto inner = ControlWithin(*child))
            return inner;
    }
    return std::nullopt;
}

std::optional<Pointer> GuidedPlay::WhatIsPointedAt() {
    // A tutorial's words that ask for a tap to go on.
    for (const Handle<tutorial::TutorUIBase>& window : Scenes().FindComponents<tutorial::TutorUIBase>()) {
        if (!window->IsActiveAndEnabled())
            continue;
        const std::string name = window->Owner().Name();
        if (const std::optional<Vec2> words = QuestHands::Topmost(name + "/Tap"))
            return Pointer{fmt::format("the words of {}", name), [this, at = *words] { Hands().TapAt(at); }};
    }
    // A frame over a control.
    for (const Handle<ui::HighlightFrameView>& frame : Scenes().FindComponents<ui::HighlightFrameView>()) {
        if (!frame->IsActiveAndEnabled())
            continue;
        if (const Handle<SceneObject> control = QuestHands::FramedControl(*frame))
            if (const std::optional<Vec2> point = drive::TapPoint(*control))
                return Pointer{fmt::format("the frame over {}", control->Path()),
                               [this, at = *point] { Hands().TapAt(at); }};
        // A frame over a panel: what can be pressed in it, such as a lacking resource's search, is pressed; else it
        // only shows the panel.
        if (const Handle<SceneObject> panel = frame->Owner().Parent();
            panel && !drive::IsControl(*panel) && drive::VisibleRect(*panel)) {
            if (const auto inner = ControlWithin(*panel))
                return Pointer{fmt::format("the frame over the panel {}, at {}", panel->Path(), inner->first),
                               [this, at = inner->second] { Hands().TapAt(at); }};
            return Pointer{fmt::format("the frame over the panel {}", panel->Path()), [] {}};
        }
    }
    // An obstacle's popup, which what was pointed at opened: its slots are paid and it is cleared, as its lit buttons
    // ask. A tutorial's veil may lie over it, with only the buttons to press lit.
    if (QuestHands::IsShown("BlockerUI/Buttons") || QuestHands::IsShown("BlockerUI/Fill") ||
        QuestHands::IsShown("BlockerUI/Complete"))
        return Pointer{"the obstacle's popup", [this] { Quests().ClearObstacle(); }};
    // A tutorial's lit hole, once its veil has closed in.
    for (const Handle<tutorial::TutorUIBase>& window : Scenes().FindComponents<tutorial::TutorUIBase>()) {
        if (!window->IsActiveAndEnabled())
            continue;
        for (const Handle<tutorial::StepBase>& step : window->Steps()) {
            const auto* masked = dynamic_cast<const tutorial::TutorStepMaskedBase*>(step.Get());
            if (!masked || !masked->IsActiveAndEnabled())
                continue;
            const Vec2 hole = masked->Center() * GetScreen().Size();
            // A hole whose target has left the screen lights nothing.
            if (!Rect::FromCorners(Vec2(0), GetScreen().Size()).Contains(hole))
                continue;
            return Pointer{fmt::format("the lit hole of {} at {:.0f},{:.0f}", step->Owner().Path(), hole.x, hole.y),
                           [this, hole] { Hands().TapAt(hole); }};
        }
    }
    // The arrow over a city's marker on the global map, which beckons to the city that the train has come to.
    for (const Handle<globalmap::GlobalMapCityWidget>& marker :
         Scenes().FindComponents<globalmap::GlobalMapCityWidget>()) {
        const std::string name = marker->Owner().Parent() ? marker->Owner().Parent()->Name() : marker->Owner().Name();
        const auto arrows = drive::FindActive(name + "/Arrow");
        if (!marker->IsActiveAndEnabled() || std::ranges::none_of(arrows, [](const Handle<SceneObject>& arrow) {
                return drive::VisibleRect(*arrow).has_value();
            }))
            continue;
        if (const std::optional<Vec2> plate = QuestHands::Topmost(name + "/Plate"))
            return Pointer{fmt::format("the arrow over {}", name), [this, at = *plate] {
                               Shoot("map-marker");
                               Hands().TapAt(at);
                           }};
    }
    // An arrow or a finger over a building or a thing of the land.
    for (const Handle<adventure::WorldArrow>& arrow : Scenes().FindComponents<adventure::WorldArrow>()) {
        if (!arrow->IsActiveAndEnabled())
            continue;
        const adventure::WorldArrowModel& model = arrow->ArrowModel();
        if (model.Type != adventure::MarkerType::Arrow && model.Type != adventure::MarkerType::Finger)
            continue;
        const std::string what = fmt::format(
            "the {} over {}", model.Type == adventure::MarkerType::Arrow ? "arrow" : "finger", KeyName(model.Key));
        if (const int* entityId = std::get_if<int>(&model.Key)) {
            adventure::IEntity* entity = QuestHands::Land().Map()->GetEntity(*entityId);
            if (entity && !QuestHands::IsShown("BlockerUI/Buttons"))
                return Pointer{what, [this, entityId = *entityId] {
                                   adventure::IEntity* still = QuestHands::Land().Map()->GetEntity(entityId);
                                   if (still && !Quests().WorkOn(*still))
                                       fmt::print("  {} answers no tap: {}in the fog, {}in reach\n",
                                                  QuestHands::NameOf(*still), still->InFog() ? "" : "not ",
                                                  still->IsReachable() ? "" : "not ");
                               }};
            continue;
        }
        const std::string& buildingId = std::get<std::string>(model.Key);
        const std::shared_ptr<city::BuildingViewModel> building = PointerHands::Town().GetBuilding(buildingId);
        if (!building)
            continue;
        if (PointerHands::ShownBuilding() == building.get()) {
            // Its window is up already: a finger over it asks to close it by a tap on the city beside it.
            if (model.Type != adventure::MarkerType::Finger || !model.Pivot)
                continue;
            const std::optional<Vec3> at = model.Pivot->TryGetWorldPosition();
            if (!at)
                continue;
            return Pointer{what, [this, point = OnCityScreen(*at)] {
                               _driver->Tap(point);
                               _driver->Wait(1);
                           }};
        }
        return Pointer{what, [this, building] {
                           // A site is pressed on its ground, as the tutorial's arrow shows it.
                           if (!building->Has(city::BuildingState::Built) &&
                               QuestHands::IsShown("City/" + building->Name())) {
                               Hands().CloseSheet();
                               _driver->Tap("City/" + building->Name());
                               _driver->Wait(1);
                           } else {
                               Hands().Open(*building);
                           }
                       }};
    }
    return std::nullopt;
}

std::string GuidedPlay::FollowPointers(double seconds) {
    std::string followed;
    for (double looked = 0; looked < seconds;) {
        ClosePopups();
        const std::optional<Pointer> pointer = WhatIsPointedAt();
        if (!pointer) {
            _driver->Wait(0.5);
            // A scene that plays is watched to its end.
            if (!_driver->IsVisible("CutsceneUI"))
                looked += 0.5;
            continue;
        }
        auto& [when, times] = _followed[pointer->what];
        // The same pointer followed again and again with nothing changing is a dead end; it is left for a while.
        if (Now() - when < 2 && times >= 4) {
            _driver->Wait(0.5);
            looked += 0.5;
            continue;
        }
        times = Now() - when < 2 ? times + 1 : 1;
        when = Now();
        fmt::print("  {:.0f} min: {}\n", when, pointer->what);
        std::fflush(stdout);
        Remember(pointer->what);
        followed = pointer->what;
        _idle = 0;
        try {
            pointer->follow();
        } catch (const drive::DriveError& missed) {
            // What was pointed at went away under the finger, as a tutorial moved on.
            fmt::print("  missed: {}\n", missed.what());
        }
        _driver->Wait(1);
        Shoot("followed");
        looked = 0;
    }
    if (!followed.empty())
        fmt::print("  then nothing more is pointed at, on {}\n", Screen());
    return followed;
}

bool GuidedPlay::ClosePopups() {
    bool closed = false;
    if (QuestHands::IsShown("DialogueUI/Next")) {
        _driver->Tap("DialogueUI/Next");
        _driver->Wait(1);
        closed = true;
    }
    if (QuestHands::IsShown("OfflineReportUI/Claim")) {
        ClaimAwayReport(*_driver);
        closed = true;
    }
    Hands().Tidy();
    return closed;
}

bool GuidedPlay::FollowTheBook() {
    if (!QuestHands::IsShown("CityMainUI/Quests"))
        return false;
    Hands().TapAt(*QuestHands::Topmost("CityMainUI/Quests"));
    _driver->Wait(1);
    // A tutorial that holds the screen lets no book open.
    if (!_driver->IsVisible("QuestBookUI/Close"))
        return false;
    _driver->Await("QuestBookUI/Close");
    Shoot(fmt::format("book-{}", QuestHands::Book().FinishedQuestCount()));
    if (const std::optional<Vec2> claim = QuestHands::Topmost("QuestBookUI/Claim")) {
        std::string row;
        for (const Handle<SceneObject>& control : drive::FindActive("QuestBookUI/Claim"))
            if (drive::TapPoint(*control) == claim && control->Parent())
                row = control->Parent()->Name();
        const int finished = QuestHands::Book().FinishedQuestCount();
        Hands().TapAt(*claim);
        _driver->WaitUntil([&] { return QuestHands::Book().FinishedQuestCount() > finished; }, "the claimed quest");
        _lastClaim = QuestHands::GameMinutes();
        if (InCity("city2"))
            _secondClaimed.push_back(row);
        fmt::print("{} quests claimed at {:.0f} minutes: {}\n", QuestHands::Book().FinishedQuestCount(), _lastClaim,
                   row);
        std::fflush(stdout);
        _driver->Wait(2);
        Quests().CloseBook();
        return true;
    }
    const std::optional<QuestHands::RowGo> go = QuestHands::TopmostGo([&](const std::string& name) {
        const auto followed = _followed.find("Go " + name);
        return followed != _followed.end() && QuestHands::GameMinutes() - followed->second.first <= 15;
    });
    if (!go) {
        Quests().CloseBook();
        return false;
    }
    const std::string row = go->row;
    _followed["Go " + row] = {QuestHands::GameMinutes(), 1};
    fmt::print("  {:.0f} min: Go of {}\n", QuestHands::GameMinutes(), row);
    Remember("Go of " + row);
    Hands().TapAt(go->point);
    // Done under his finger, the quest is claimed on his next look into the book.
    if (Quests().AwaitGoneOrDone(row)) {
        Quests().CloseBook();
        return true;
    }
    _driver->Wait(1.5);
    Shoot("go-" + row);
    if (FollowPointers().empty())
        fmt::print("  the Go of {} pointed at nothing, on {}\n", row, Screen());
    std::fflush(stdout);
    return true;
}

bool GuidedPlay::FollowWarnings() {
    static constexpr std::string_view Warnings[] = {
        "CitizenDiseaseNotification", "HungerNotification",       "OutOfFuelNotification", "LowFuelNotification",
        "FreeWorkplaceNotification",  "ConstructionNotification", "BlizzardNotification",  "IceStormNotification"};
    for (const std::string_view kind : Warnings) {
        const std::optional<Vec2> panel = QuestHands::Topmost(fmt::format("CityMainUI/{}", kind));
        if (!panel)
            continue;
        Warning& warning = _warnings.emplace_back(std::string(kind), QuestHands::GameMinutes(), "", "", Remedies(kind),
                                                  TutorialShown(), PointerHands::Core().CityId());
        fmt::print("  {:.0f} min: the warning {}\n", warning.minute, kind);
        const std::string before = InView();
        const Vec3 looked = PointerHands::Core().GetCamera()->Owner().Position();
        Hands().TapAt(*panel);
        _driver->Wait(1);
        Shoot(fmt::format("warning-{}", kind));
        if (glm::distance(looked, PointerHands::Core().GetCamera()->Owner().Position()) > 0.01f || InView() != before)
            warning.showed = InView();
        warning.led = FollowPointers();
        fmt::print("  the warning {} showed {}, and then pointed at {}\n", kind,
                   warning.showed.empty() ? "nothing" : warning.showed, warning.led.empty() ? "nothing" : warning.led);
        return true;
    }
    return false;
}

void GuidedPlay::PassTime() {
    Hands().CloseSheet();
    if (++_idle % 6 != 0) {
        // Ten seconds with an eye on the warnings as they come.
        for (int glance = 0; glance < 5 && !FollowWarnings(); ++glance)
            _driver->Wait(2);
        return;
    }
    // As a player who puts the game down and comes back a quarter of an hour later.
    ++_aways;
    KeepOnLeaving();
    _driver->Away(15 * 60);
    AwaitCity();
}

std::string GuidedPlay::InView() {
    const Vec3 looks = PointerHands::Core().GetCamera()->Owner().Position();
    std::string nearest;
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](std::string name, Vec3 at) {
        const float away = glm::distance(Vec2(at.x, at.z), Vec2(looks.x, looks.z));
        if (away < best)
            std::tie(best, nearest) = std::pair(away, std::move(name));
    };
    for (const auto& building : PointerHands::Town().Buildings())
        if (const Handle<city::BuildingView> view = PointerHands::Core().GetBuildingView(building->Id()))
            consider(building->Name(), view->WorldPosition());
    for (const auto& citizen : PointerHands::Town().Citizens())
        if (const Handle<city::CitizenView> view = PointerHands::Core().CityView()->GetCitizen(citizen.get()))
            consider(fmt::format("the citizen {}", citizen->Name()), view->Owner().Position());
    return nearest;
}

std::string GuidedPlay::Remedies(std::string_view kind) {
    const auto remedy = std::ranges::find(RemedyWords, kind, [](const auto& row) { return row.first; });
    std::string open;
    if (remedy == std::end(RemedyWords))
        return open;
    for (const quests::IQuestModel* model : QuestHands::Book().SlotModels())
        if (model->Stage() == quests::QuestStage::Activated &&
            std::ranges::any_of(remedy->second, [&](std::string_view word) {
                return !word.empty() && model->Id().find(word) != std::string::npos;
            }))
            open += (open.empty() ? "" : ", ") + model->Id();
    return open;
}

std::string GuidedPlay::TutorialShown() const {
    for (const Handle<tutorial::TutorUIBase>& window : Scenes().FindComponents<tutorial::TutorUIBase>())
        if (window->IsActiveAndEnabled())
            return window->Owner().Name();
    return {};
}

void GuidedPlay::NoteDeaths() {
    const int64_t deaths = PointerHands::Core().GetCity().DeathCount();
    for (; _deathsSeen < deaths; ++_deathsSeen) {
        // The warnings of the last two days of the city; a storm's, told once as it comes, for as long as a storm
        // rages.
        const bool raging = std::ranges::any_of(PointerHands::Town().Disasters(),
                                                [](const auto& disaster) { return disaster->Active().Value(); });
        std::string warned;
        bool shownAWay = false;
        for (const Warning& warning : _warnings)
            if (warning.city == PointerHands::Core().CityId() &&
                (QuestHands::GameMinutes() - warning.minute < 24 ||
                 (raging && (warning.kind == "BlizzardNotification" || warning.kind == "IceStormNotification")))) {
                warned += fmt::format(
                    "{}{} at {:.0f} min, whose tap showed {} and then {}, with the book offering {}{}",
                    warned.empty() ? "" : "; ", warning.kind, warning.minute,
                    warning.showed.empty() ? "nothing" : warning.showed, warning.led.empty() ? "nothing" : warning.led,
                    warning.book.empty() ? "nothing" : warning.book,
                    warning.tutorial.empty() ? "" : ", under " + warning.tutorial);
                shownAWay = shownAWay || (std::ranges::find(DeadlyWarnings, warning.kind) != std::end(DeadlyWarnings) &&
                                          !(warning.showed.empty() && warning.led.empty() && warning.book.empty() &&
                                            warning.tutorial.empty()));
            }
        if (warned.empty())
            warned = "no warning";
        _deaths.push_back(
            {fmt::format("a death by {:.0f} min, after {}", QuestHands::GameMinutes(), warned), shownAWay});
        fmt::print("  {}\n", _deaths.back().told);
    }
}

std::string GuidedPlay::Screen() const {
    std::vector<std::string> windows;
    for (const Handle<ui::UiBase>& window : Scenes().FindComponents<ui::UiBase>())
        if (window->IsActiveAndEnabled())
            windows.push_back(window->Owner().Name());
    std::string shown;
    for (const std::string& window : windows)
        shown += (shown.empty() ? "" : ", ") + window;
    return shown;
}

void GuidedPlay::Stuck(std::string_view why) {
    Shoot("stuck");
    std::string quests;
    if (InCity(""))
        for (const quests::IQuestModel* model : QuestHands::Book().SlotModels())
            quests += fmt::format("{} ({}) ", model->Id(), EnumName(model->Stage()));
    std::string pointed;
    for (const std::string& what : _lastPointed)
        pointed += what + "; ";
    if (!InCity(""))
        throw drive::DriveError("stuck: {} off the cities; the screen shows {}; last pointed at: {}", why, Screen(),
                                pointed);
    // What the player sees of the city: its people, its buildings' workers and levels, its heroes, its stores.
    const city::CityViewModel& town = PointerHands::Town();
    std::string city = fmt::format(
        "{} people, {} at work;", town.Citizens().size(),
        std::ranges::count_if(town.Citizens(), [](const auto& citizen) { return citizen->Work().Value() != nullptr; }));
    for (const auto& building : town.Buildings()) {
        const auto& places = building->AssignedWorkers();
        city += fmt::format(" {} {} {}/{}", building->Name(), building->Level().Value(),
                            std::ranges::count_if(places, [](const auto& worker) { return worker != nullptr; }),
                            places.Count());
    }
    city += ";";
    for (const auto& hero : town.Heroes())
        city += fmt::format(" {} {}", hero->Balance().Name(), hero->Level().Value());
    city += ";";
    for (const auto& resource : town.Resources())
        city += fmt::format(" {} {}", resource->Config()->Guid(), resource->Count().Value().ToString());
    throw drive::DriveError(
        "stuck: {} at {:.0f} minutes with {} quests claimed; the book holds {}; the screen shows {}; "
        "last pointed at: {}; the city: {}",
        why, QuestHands::GameMinutes(), QuestHands::Book().FinishedQuestCount(), quests, Screen(), pointed, city);
}

void GuidedPlay::PlayTheFirstCity() {
    InstallWithFixedId(_data.Path());
    StartNewGame();
    _hands.emplace(*_driver);
    _quests.emplace(*_driver, *_hands);
    // A player who taps only what he is shown gets through a quest in a few days of the city at most.
    FollowTheCity(120, "no quest done for ten days");
}

// The moments kept as he leaves: a few claims into the first city, in the middle of its book, and past the second
// city's first claim.
constexpr std::tuple<std::string_view, int, std::string_view> LeavingMoments[] = {
    {"city1", 3, "guided-early"}, {"city1", 16, "guided-mid-city"}, {"city2", 1, "guided-second-city"}};

void GuidedPlay::FollowTheCity(double patienceMinutes, std::string_view stuck) {
    // A run that keeps games ends with its last moment: a quit and a reload start the game's chances afresh, so the
    // play after one is another player's, which the runs that keep nothing prove.
    while (!QuestHands::Book().IsAllQuestsFinished() &&
           !(!KeptGamesFolder().empty() && _keptOnLeaving == std::size(LeavingMoments))) {
        NoteDeaths();
        if (QuestHands::GameMinutes() - _lastClaim > patienceMinutes)
            Stuck(stuck);
        if (ClosePopups() || !FollowPointers(1).empty() || FollowWarnings())
            continue;
        if (QuestHands::Book().ActiveCompletedQuestCount() > 0 || _idle % 3 == 0) {
            if (FollowTheBook())
                continue;
        }
        PassTime();
    }
    NoteDeaths();
}

double GuidedPlay::Now() const {
    if (InCity(""))
        return QuestHands::GameMinutes();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _rideBegan).count() / 60;
}

// Whether that city (any, for "") runs with its simulation.
bool GuidedPlay::InCity(std::string_view id) {
    if (!session::GameSession::Started() || !session::GameSession::HasManager<city::CityCoresManager>())
        return false;
    const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    return core && core->HasSimulation() && (id.empty() || core->CityId() == id);
}

bool GuidedPlay::Keep(std::string_view kept, std::string_view ready) {
    if (KeptGamesFolder().empty())
        return false;
    _driver->Quit();
    fmt::print("Kept {}\n", KeepGame(_data.Path(), kept));
    if (!ready.empty())
        _driver->Reload(ready);
    return true;
}

void GuidedPlay::KeepOnLeaving() {
    if (_keptOnLeaving < std::size(LeavingMoments)) {
        const auto& [city, claimed, name] = LeavingMoments[_keptOnLeaving];
        if (InCity(city) && QuestHands::Book().FinishedQuestCount() >= claimed && Keep(name, {}))
            ++_keptOnLeaving;
    }
}

void GuidedPlay::RideOnToTheSecondCity() {
    Keep("guided-city-end");
    fmt::print("The first city's end, by what is pointed at:\n");
    std::fflush(stdout);
    _rideBegan = std::chrono::steady_clock::now();
    // What was followed in the first city tells nothing of the ride's clock nor of the second city's.
    _followed.clear();
    bool keptTheStop = false;
    const auto onTheWay = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _rideBegan).count();
    };
    while (!InCity("city2") || !QuestHands::IsShown("CityMainUI/Quests")) {
        if (onTheWay() > 300)
            Stuck("the first city's end does not lead into the second city");
        if (ClosePopups())
            continue;
        // Kept at the ride's stop, as the map shows the second city's marker: the game comes back through the second
        // city's arrival.
        if (!keptTheStop && !InCity("") && QuestHands::Topmost("City2Marker/Plate") &&
            (keptTheStop = Keep("guided-ride", "Screen/Skip")))
            continue;
        if (!FollowPointers(1).empty())
            continue;
        _driver->Wait(1);
    }
    _followed.clear();
    _lastClaim = 0;
    _idle = 0;
    // The second city counts its own deaths.
    _deathsSeen = PointerHands::Core().GetCity().DeathCount();
    Keep("guided-arrival");
    Shoot("second-city");
    fmt::print("In the second city after {:.0f} s of the ride and its arrival.\n", onTheWay());
    std::fflush(stdout);
}

std::string GuidedPlay::PlayTheSecondCity() {
    try {
        // As in the first city, but the stranger gives up sooner: the content may end before the book does.
        FollowTheCity(60, "no quest of the second city done for five days");
    } catch (const drive::DriveError& stuck) {
        NoteDeaths();
        return stuck.what();
    }
    return "every quest of the second city's book claimed";
}

// How far the game got, in the city's time and the machine's, and each death with what warned of it.
void GuidedPlay::Summarise(std::chrono::steady_clock::time_point began) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const bool inCity = _driver && _driver->IsRunning() &&
                        static_cast<bool>(session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst());
    fmt::print("{} quests of the first city, by what the game pointed at, in {:.0f} minutes of its time and {:.0f} s "
               "of the machine's, with {} returns after a quarter of an hour; {} warnings, {} deaths.\n",
               inCity ? QuestHands::Book().FinishedQuestCount() : 0, inCity ? QuestHands::GameMinutes() : 0.0, wall,
               _aways, _warnings.size(), _deaths.size());
    for (const Death& death : _deaths)
        fmt::print("  {}\n", death.told);
    std::fflush(stdout);
}

TEST_P(GuidedPlay, ANewPlayerWhoTapsOnlyWhatTheGamePointsAtFinishesTheFirstCity) {
    const auto began = std::chrono::steady_clock::now();
    try {
        PlayTheFirstCity();
    } catch (const std::exception& failure) {
        Summarise(began);
        FAIL() << failure.what();
    }
    Summarise(began);
    // No death that the game did not warn of, with a warning of what takes lives while a way to prevent it was on
    // screen: in the book, in a tutorial or where the warning's own tap brought the camera.
    for (const Death& death : _deaths)
        EXPECT_TRUE(death.shownAWay) << death.told;
}

// After the first city, on by what is pointed at only: the end that its last tutorial leads to, the ride, the second
// city's arrival, and that city's book as far as its guidance leads.
TEST_P(GuidedPlay, ANewPlayerWhoTapsOnlyWhatTheGamePointsAtGoesOnIntoTheSecondCity) {
    const auto began = std::chrono::steady_clock::now();
    std::string stopped;
    try {
        PlayTheFirstCity();
        RideOnToTheSecondCity();
        stopped = PlayTheSecondCity();
    } catch (const std::exception& failure) {
        Summarise(began);
        FAIL() << failure.what();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::string claimed;
    for (const std::string& quest : _secondClaimed)
        claimed += (claimed.empty() ? "" : ", ") + quest;
    fmt::print("{} quests of the second city, by what the game pointed at ({}), in {:.0f} minutes of its time and "
               "{:.0f} s of the machine's for both cities; {} deaths. It stopped: {}\n",
               _secondClaimed.size(), claimed, QuestHands::GameMinutes(), wall, _deaths.size(), stopped);
    std::fflush(stdout);
    for (const Death& death : _deaths)
        EXPECT_TRUE(death.shownAWay) << death.told;
    // Its book leads him through every quest it holds: past the train's third level, the scrap yard brings the stoker,
    // whom a quest of his own has him train, and the two of them, trained, win the fights of the pass and the den,
    // which the woodcutter alone would lose; the lumber camp and the scrap yard are raised for the train's fourth
    // level, and the den's fall has opened the way to the depot.
    ASSERT_TRUE(InCity("city2")) << stopped;
    if (!KeptGamesFolder().empty())
        return;
    std::vector<std::string> board;
    for (const auto& quest : QuestHands::Book().Board().Main())
        board.push_back(quest.Id());
    for (const auto& quest : QuestHands::Book().Board().Side())
        board.push_back(quest.Id());
    EXPECT_THAT(_secondClaimed, testing::UnorderedElementsAreArray(board)) << stopped;
}

INSTANTIATE_TEST_SUITE_P(Looks, GuidedPlay, PictureLooks(), LookName);

} // namespace
} // namespace ember::test
