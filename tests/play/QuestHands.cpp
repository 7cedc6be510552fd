/*
 * Plays the quest book and the land behind it by taps and drags, waiting after a step for what the
 * screen or the game's model shows. One call of FollowTheBook claims a quest or follows a Go; a Go
 * onto the land leads through the framed control to WorkOnTheLand and WorkOn, which brings the
 * entity into view, taps it and hands a fight to Fight or an obstacle to ClearObstacle. The calls
 * share the times at which each Go was followed, the tally, and the flags by which LoseAFightOnce
 * tells Fight to send one hero. Entities can vanish between taps, so they are asked for again by
 * id.
 */
#include "play/QuestHands.h"

#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/systems/survivors/SurvivorSystems.h"
#include "adventure/tags/TagSelector.h"
#include "adventure/tags/TagsController.h"
#include "city/root/CityCore.h"
#include "city/simulation/City.h"
#include "city/simulation/CityTime.h"
#include "city/view/CameraController.h"
#include "drive/ScreenQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/LandReading.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "quests/QuestsModel.h"
#include "ui/widgets/HighlightFrameView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

namespace ember::test {
namespace {

// Turns the camera's y, which counts up from the bottom, into one that counts down from the top,
// as DragCity takes it: on a screen 1000 high, 300 becomes 700. TapAt counts y up, so a point from
// here is not one to tap.
Vec2 OnScreen(Vec3 world) {
    const Vec3 at = PointerHands::Core().GetCamera()->GetCamera().WorldToScreenPoint(world);
    return {at.x, GetScreen().Size().y - at.y};
}

// The first number that a control of that name shows, as a price or a count is read off the screen.
int ShownNumber(std::string_view name) {
    // Only the first control found is read, and of its texts the first that begins with a digit;
    // std::stoi stops at the first character that is no digit, so "12/50" reads as 12. With no
    // such control or text the answer is 0.
    const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
    if (!found.empty())
        for (const std::string& text : drive::VisibleTexts(*found.front()))
            if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
                return std::stoi(text);
    return 0;
}

// Of the controls of that name that a press reaches, the one nearest that point: a tooltip stands over the thing that
// it is for, while those of other things may show elsewhere, some barely on the screen's edge.
std::optional<Vec2> NearestTo(std::string_view name, Vec2 at) {
    // Controls without a tap point are passed over, so the result stays empty when none of that
    // name can be pressed. Of two equally near, the first found is kept.
    std::optional<Vec2> nearest;
    for (const Handle<SceneObject>& control : drive::FindActive(name))
        if (const std::optional<Vec2> point = drive::TapPoint(*control);
            point && (!nearest || glm::distance(*point, at) < glm::distance(*nearest, at)))
            nearest = point;
    return nearest;
}

} // namespace

// The result speaks of a claim only: false comes back both when there was nothing to follow and
// when a Go was followed and worked on.
bool QuestHands::FollowTheBook() {
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("QuestBookUI/Close");
    _driver.Wait(1);
    Shoot(fmt::format("book-{}", Book().FinishedQuestCount()));
    if (const std::optional<Vec2> claim = Topmost("QuestBookUI/Claim")) {
        // The count is taken before the tap, since the wait below ends only when the count has
        // grown past it.
        const int finished = Book().FinishedQuestCount();
        _hands.TapAt(*claim);
        _driver.WaitUntil([&] { return Book().FinishedQuestCount() > finished; }, "the claimed quest");
        fmt::print("{} quests of {} claimed at {:.0f} minutes of its time\n", Book().FinishedQuestCount(),
                   PointerHands::Core().CityId(), GameMinutes());
        std::fflush(stdout);
        // What the claim brings, such as a milestone's chest, comes up before the book is closed.
        _driver.Wait(2);
        CloseBook();
        return true;
    }
    // The Go of the topmost row that has not been followed for a while.
    const std::optional<RowGo> go = TopmostGo([&](const std::string& row) {
        // A row is passed over for ten minutes of the city's time after its Go: followed at minute
        // 12, it is skipped up to and including 22 and taken again at 22.5. This lets the other
        // rows have their turn while its quest is under way.
        const auto followed = _followed.find(row);
        return followed != _followed.end() && GameMinutes() - followed->second <= 10;
    });
    if (!go) {
        CloseBook();
        return false;
    }
    const std::string quest = go->row;
    fmt::print("Go at {:.0f} minutes: {}\n", GameMinutes(), quest);
    std::fflush(stdout);
    // Noted before the tap, so that the nested call further down cannot pick the same Go again,
    // even when this one leads nowhere.
    _followed[quest] = GameMinutes();
    _hands.TapAt(go->point);
    // The quest may come done under the finger: its row offers its claim then, and the book stays open for it.
    if (AwaitGoneOrDone(quest)) {
        // The book is closed and opened afresh, and the nested call then finds the claim through
        // Topmost. It may claim another row's quest first, if that one stands higher.
        CloseBook();
        return FollowTheBook();
    }
    _driver.Wait(2);
    Shoot(fmt::format("go-{}", quest));
    // The framed control is pressed before the land is worked on. Either step does nothing when it
    // does not apply: no frame is up, or the quest's task is not one of destroying things on the
    // land.
    PressWhatIsFramed();
    WorkOnTheLand(quest);
    return false;
}

bool QuestHands::AwaitGoneOrDone(std::string_view row) {
    // A claim counts only when it sits directly under the row of that name and a press reaches it,
    // so another quest's claim, open in the book all along, does not end the wait.
    const auto done = [&] {
        return std::ranges::any_of(drive::FindActive("QuestBookUI/Claim"), [&](const Handle<SceneObject>& claim) {
            return claim->Parent() && claim->Parent()->Name() == row && drive::TapPoint(*claim);
        });
    };
    _driver.WaitUntil([&] { return !_driver.IsVisible("QuestBookUI/Window") || done(); },
                      fmt::format("QuestBookUI/Window to go after the Go of {}", row));
    // Read after the wait: a window still up means that the wait ended on the claim, and the
    // caller must close the book itself.
    return _driver.IsVisible("QuestBookUI/Window");
}

void QuestHands::CloseBook() {
    _hands.Tidy();
    // The button is looked for first because the book may be closed already, in which case there
    // is nothing to tap or wait for.
    if (_driver.IsVisible("QuestBookUI/Close") && !Book().IsAllQuestsFinished()) {
        _driver.Tap("QuestBookUI/Close");
        _driver.AwaitGone("QuestBookUI/Window");
    }
}

void QuestHands::PressWhatIsFramed() {
    // Frames that are inactive or have no control above them are skipped. The first that has one
    // settles the matter: if no press reaches its control, nothing is pressed and no later frame
    // is tried.
    for (const Handle<ui::HighlightFrameView>& frame : Scenes().FindComponents<ui::HighlightFrameView>()) {
        if (!frame->IsActiveAndEnabled())
            continue;
        if (const Handle<SceneObject> control = FramedControl(*frame)) {
            if (const std::optional<Vec2> point = drive::TapPoint(*control)) {
                _hands.TapAt(*point);
                _driver.Wait(1);
            }
            return;
        }
    }
}

Handle<SceneObject> QuestHands::FramedControl(const ui::HighlightFrameView& frame) {
    // The climb begins at the parent, so the frame's own object is never the answer. Past the
    // topmost ancestor the handle is empty and the loop ends.
    for (Handle<SceneObject> control = frame.Owner().Parent(); control; control = control->Parent())
        if (drive::IsControl(*control))
            return control;
    return {};
}

void QuestHands::WorkOnTheLand(std::string_view quest) {
    // An unknown quest gives no model, and a task of another type fails the cast; both leave
    // `destroy` null, and the land is left alone.
    const quests::IQuestModel* model = Book().FindModel(std::string(quest));
    const auto* destroy =
        model ? dynamic_cast<const quests::QuestTaskAdventureDestroyByTag*>(model->Config().Task()) : nullptr;
    if (!destroy)
        return;
    // Items are tried in the task's order, and the entities of each from the middle of the screen
    // outward. One success ends the whole call, so a later item gets its turn only when nothing of
    // the earlier ones could be set going.
    for (const auto& item : destroy->TaskItems()) {
        const std::vector<adventure::IEntity*> reachable = Reachable(item.TagSelector());
        fmt::print("  {} of {} in reach\n", reachable.size(), item.Id());
        for (adventure::IEntity* entity : reachable)
            if (WorkOn(*entity))
                return;
    }
}

bool QuestHands::WorkOn(adventure::IEntity& entity) {
    // The id is kept so that `gone` can ask the map about the entity without touching the
    // reference, which must not be used once the entity has left.
    const int id = entity.InstanceId();
    // A tap can work it away at once, as a paid obstacle goes: it is asked for again after each.
    const std::string name = NameOf(entity);
    const auto gone = [&] { return !Land().Map()->GetEntity(id); };
    // The popup's entry has to stay last: it is accepted at any distance, but only after every
    // tooltip has been looked at and none was near enough.
    static constexpr std::string_view Offers[] = {"WorldCanvas/ResourceTooltip",
                                                  "WorldCanvas/FreeTooltip",
                                                  "WorldCanvas/GeneratorTooltip",
                                                  "WorldCanvas/HomelessTooltip",
                                                  "WorldCanvas/BlockerTooltip",
                                                  "WorldCanvas/BattleTooltip",
                                                  "BlockerUI/Buttons"};
    // A tooltip offers what is tapped when it stands over it, the nearest of those near it: those of other things,
    // such as a refilling cache's count beside it, may show all along. An obstacle's popup stands anywhere.
    const auto offered = [&]() -> std::string_view {
        // This must come before the position is read, as the entity may have been worked away by
        // the tap just made.
        if (gone())
            return {};
        const Vec2 at = OnScreen(entity.WorldPosition());
        std::string_view nearest;
        // The reach starts at a fifth of the screen's height and shrinks with each nearer offer:
        // on a screen 1000 high it is 200, and after a tooltip at 150 is found, a later one at 180
        // is turned down.
        float reach = GetScreen().Size().y * 0.2f;
        for (std::string_view offer : Offers)
            if (const std::optional<Vec2> point = NearestTo(offer, at)) {
                if (offer == "BlockerUI/Buttons" && nearest.empty())
                    return offer;
                if (const float distance = glm::distance(*point, at); distance < reach) {
                    reach = distance;
                    nearest = offer;
                }
            }
        return nearest;
    };
    // Something of the interface, or another entity, may stand in front of it: its own tooltip, which stands over it,
    // is pressed then.
    const bool inView = Bring(entity);
    // Three points are tried in turn: the entity's own control, its foot on the ground, and an
    // obstacle's tooltip over it. Each needs `inView`, because Bring says true only when the map
    // still held the entity; without it nothing is tapped and the answer is false.
    if (const std::optional<Vec2> point = inView ? Topmost(NameOf(entity)) : std::nullopt)
        _hands.TapAt(*point);
    else if (const std::optional<Vec2> foot = inView ? Foot(entity) : std::nullopt)
        _hands.TapAt(*foot);
    else if (const std::optional<Vec2> tooltip = inView ? TooltipOver(entity) : std::nullopt)
        _hands.TapAt(*tooltip);
    else
        return false;
    // Up to thirty waits of 0.1, 3 in all, cut short as soon as an offer shows or the entity goes.
    for (int frame = 0; frame < 30 && offered().empty() && !gone(); ++frame)
        _driver.Wait(0.1);
    // Asked before the offer is read: `offered` is empty for a vanished entity too, and a success
    // would pass for an entity that offers nothing.
    if (gone()) {
        fmt::print("  {} is gone\n", name);
        return true;
    }
    const std::string_view offer = offered();
    fmt::print("  {} offers {}\n", name, offer.empty() ? "nothing" : offer);
    std::fflush(stdout);
    if (offer.empty())
        return false;
    // True is returned whether the fight is won or lost, since the answer tells only that
    // something was set going.
    if (offer == "WorldCanvas/BattleTooltip") {
        Fight(entity, NearestTo(offer, OnScreen(entity.WorldPosition())).value());
        return true;
    }
    if (offer == "WorldCanvas/BlockerTooltip" || offer == "BlockerUI/Buttons") {
        // The tap on the entity may have opened the popup itself; only where a tooltip stands
        // instead is it tapped to open it.
        if (offer != "BlockerUI/Buttons") {
            _hands.TapAt(NearestTo(offer, OnScreen(entity.WorldPosition())).value());
            _driver.Await("BlockerUI/Buttons");
        }
        // An obstacle that could not be paid for gives false, so that WorkOnTheLand goes on to the
        // next entity.
        return ClearObstacle();
    }
    // A price beyond the energy left would open the shop: the energy is waited for.
    if (offer == "WorldCanvas/ResourceTooltip" && ShownNumber(offer) > Energy()) {
        fmt::print("  it costs more energy than the {} left\n", Energy());
        return false;
    }
    // The city takes in a group of survivors whole or not at all: a group beyond its free places is left for later.
    if (const auto* survivor = entity.TryGetComponent<adventure::AdventureSurvivor>();
        offer == "WorldCanvas/FreeTooltip" && survivor &&
        int(survivor->Items.size()) > adventure::FreeCitizenPlaces(Land())) {
        fmt::print("  the city has no room for its {} people\n", survivor->Items.size());
        return false;
    }
    _hands.TapAt(NearestTo(offer, OnScreen(entity.WorldPosition())).value());
    // This case returns before the wait for `gone`, which would run out, as a cache does not leave
    // the map.
    if (offer == "WorldCanvas/GeneratorTooltip") {
        // A refilling cache stays, and fills again in time.
        _driver.Wait(3);
        ++_tally.generatorsTapped;
        return true;
    }
    if (offer == "WorldCanvas/FreeTooltip")
        ++_tally.survivorsMet;
    // A hero walks there and works it away.
    _driver.WaitUntil(gone, fmt::format("{} to be worked away", name), 240);
    _driver.Wait(1);
    return true;
}

bool QuestHands::ClearObstacle() {
    _driver.Wait(1);
    // A slot whose price is out of reach keeps its button: it is not pressed for ever.
    for (int fills = 0; fills < 8; ++fills) {
        // The button is looked up again on each round, because the payment just made changes which
        // slots still offer one. No button left ends the filling before the eight rounds are over.
        const std::optional<Vec2> fill = Topmost("BlockerUI/Fill");
        if (!fill)
            break;
        _hands.TapAt(*fill);
        _driver.Wait(1);
        // The energy that a slot asks for is short: the shop offers more, which a player who pays nothing closes.
        if (_driver.IsVisible("BankUI")) {
            fmt::print("  the obstacle asks for more energy than the {} left\n", Energy());
            _driver.Tap("BankUI/Window/Header/Close");
            _driver.AwaitGone("BankUI");
            break;
        }
    }
    // A tutorial lights the complete button only once the last slot is paid.
    for (int frame = 0; frame < 30 && !IsShown("BlockerUI/Complete") && !Topmost("BlockerUI/Fill"); ++frame)
        _driver.Wait(0.1);
    // The wait above ends early when a slot can still be filled, since the complete button is then
    // not to be expected. Only a complete button that a press reaches counts as cleared; otherwise
    // Escape closes the popup with the obstacle left standing.
    const bool cleared = IsShown("BlockerUI/Complete");
    if (cleared)
        _driver.Tap("BlockerUI/Complete");
    else
        _driver.PressKey(Key::Escape);
    // Both ways out wait for the popup to go, so that the next tap meets the land and not its
    // buttons.
    _driver.AwaitGone("BlockerUI/Buttons");
    _driver.Wait(2);
    return cleared;
}

bool QuestHands::LoseAFightOnce() {
    // Nothing is done before a first win gives a strength to compare with, nor after the lone hero
    // has lost once. A lone hero who wins leaves `_lostAlone` false, and a later call tries again.
    if (_lostAlone || !_firstBeaten)
        return false;
    const int beaten = *_firstBeaten;
    std::vector<adventure::IEntity*> stronger = Land().Map()->GetEntities([&](const adventure::IEntity& entity) {
        return !entity.InFog() && entity.IsReachable() && Strength(Land(), entity) > beaten;
    });
    // The weakest of the stronger ones comes first: with 40 beaten and creatures of 90, 40 and 60
    // in reach, 60 is tried and then 90, while 40 itself is left out.
    std::ranges::sort(stronger, {}, [](const adventure::IEntity* entity) { return Strength(Land(), *entity); });
    for (adventure::IEntity* creature : stronger) {
        // The flag is raised for this one call and lowered after it, because WorkOn can return
        // without ever reaching Fight, and the next ordinary fight would then be fought by one
        // hero.
        _sendAlone = true;
        const bool fought = WorkOn(*creature);
        _sendAlone = false;
        if (fought)
            return true;
    }
    return false;
}

void QuestHands::Fight(const adventure::IEntity& creature, Vec2 tooltip) {
    const int id = creature.InstanceId();
    // Id and strength are read before the fight, as a beaten creature may be gone from the land by
    // the time they are needed.
    const int strength = Strength(Land(), creature);
    // Taking the flag and clearing it in one step makes the order good for a single fight.
    const bool alone = std::exchange(_sendAlone, false);
    _hands.TapAt(tooltip);
    _driver.Await("BattleMainUI/Start");
    bool won = FightItOut(!alone);
    if (alone) {
        fmt::print("  the weakest hero alone {} against a strength of {} at {:.0f} minutes\n", won ? "won" : "lost",
                   strength, GameMinutes());
        _lostAlone = !won;
    }
    // A lone loss is counted here, and `won` then takes the result of the replay, which the code
    // below treats like any other fight. Lost and then won adds one each to fightsLost,
    // fightsWonOnReplay and fightsWon; lost twice adds two to fightsLost.
    if (alone && !won) {
        ++_tally.fightsLost;
        _driver.Await("BattleLoseUI/Replay");
        _driver.Tap("BattleLoseUI/Replay");
        _driver.AwaitGone("BattleLoseUI");
        _driver.Await("BattleMainUI/Start");
        won = FightItOut(true);
        fmt::print("  played again with every hero, it was {}\n", won ? "won" : "lost");
        _tally.fightsWonOnReplay += won;
    }
    if (!won) {
        fmt::print("  the fight was lost at {:.0f} minutes\n", GameMinutes());
        ++_tally.fightsLost;
        _driver.Await("BattleLoseUI/Exit");
        _driver.Tap("BattleLoseUI/Exit");
        _driver.AwaitGone("BattleLoseUI");
    } else {
        _driver.Await("BattleWinUI/Collect");
        _driver.Tap("BattleWinUI/Collect");
        _driver.AwaitGone("BattleWinUI");
        ++_tally.fightsWon;
        // Set by the first win alone: later wins over stronger creatures do not raise the mark
        // that LoseAFightOnce measures against.
        if (!_firstBeaten)
            _firstBeaten = strength;
    }
    // The result's screen has to give way to the main screen before the land is asked about the
    // creature.
    _driver.Await("CityMainUI/Heroes");
    // A creature that won stays where it stood, to be fought again.
    if (!won && !Land().Map()->GetEntity(id))
        throw drive::DriveError("the creature {} that won its fight is gone from the land", id);
}

bool QuestHands::FightItOut(bool everyHero) {
    if (everyHero) {
        _driver.Tap("BattleMainUI/Auto");
    } else {
        // The card with the lowest level.
        std::optional<Vec2> weakest;
        // Has no meaning until `weakest` is set: the comparison below tests `weakest` first, so
        // the 0 never counts as a level.
        int lowest = 0;
        for (const Handle<SceneObject>& card : drive::FindActive("BattleMainUI/Cards/Card")) {
            const std::optional<Vec2> point = drive::TapPoint(*card);
            // Any text on the card that begins with a digit is read as its level, and a card that
            // no press reaches is left out. Cards showing 7, 3 and 5 give the one with 3; of equal
            // levels the first stays.
            for (const std::string& text : drive::VisibleTexts(*card))
                if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) && point &&
                    (!weakest || std::stoi(text) < lowest)) {
                    weakest = point;
                    lowest = std::stoi(text);
                }
        }
        // With no card to choose, value() throws std::bad_optional_access rather than letting the
        // fight begin without a hero.
        _hands.TapAt(weakest.value());
    }
    // Both ways of placing heroes meet here: the start is pressed only once a card shows as
    // placed.
    _driver.Await("BattleMainUI/Cards/Card/Placed");
    _driver.Tap("BattleMainUI/Start");
    _driver.Await("BattleMainUI/Settings/Speed");
    _driver.Tap("BattleMainUI/Settings/Speed");
    // Either result ends the wait, so a lost fight is told at once instead of running into the
    // time limit.
    _driver.WaitUntil([&] { return _driver.IsVisible("BattleWinUI") || _driver.IsVisible("BattleLoseUI"); },
                      "the fight's end", 240);
    return _driver.IsVisible("BattleWinUI");
}

std::optional<Vec2> QuestHands::Foot(const adventure::IEntity& entity) {
    const Camera* camera = Camera::Main();
    if (!camera)
        return std::nullopt;
    // Kept with y counting up, unlike a point from OnScreen, because the hit test, the ray and
    // TapAt all take the same point as it is.
    const Vec2 point(camera->WorldToScreenPoint(entity.WorldPosition()));
    // A point off the screen, or one where the interface would take the press, is no use as a
    // foot.
    if (!Rect::FromCorners(Vec2(0), GetScreen().Size()).Contains(point) || Canvases().HitTest(point))
        return std::nullopt;
    // The first collider that the ray meets must belong to something under the entity's own scene
    // object; anything else in front, or bare ground, would take the tap instead.
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(point));
    if (!hit || !hit->collider->Owner().IsChildOf(entity.AsWorldEntity().Owner()))
        return std::nullopt;
    return point;
}

std::optional<Vec2> QuestHands::TooltipOver(const adventure::IEntity& entity) {
    const Vec2 at = OnScreen(entity.WorldPosition());
    const float near = GetScreen().Size().y * 0.2f;
    std::optional<Vec2> nearest;
    // Only obstacles' tooltips are considered; those of other kinds are never returned, however
    // near they stand.
    for (const Handle<SceneObject>& tooltip : drive::FindActive("WorldCanvas/BlockerTooltip"))
        if (const std::optional<Vec2> point = drive::TapPoint(*tooltip);
            point && glm::distance(*point, at) < near &&
            (!nearest || glm::distance(*point, at) < glm::distance(*nearest, at)))
            nearest = point;
    return nearest;
}

bool QuestHands::Bring(const adventure::IEntity& entity) {
    const int id = entity.InstanceId();
    const Vec2 size = GetScreen().Size();
    const Vec2 middle = size / 2.0f;
    // The entity is asked for by id on each round, since it can leave the map while the land is
    // being dragged; Bring then says false at once. Forty drags are the limit.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const adventure::IEntity* still = Land().Map()->GetEntity(id);
        if (!still)
            return false;
        const Vec2 off = OnScreen(still->WorldPosition()) - middle;
        // Near the middle means within 15% of the width and 12% of the height to either side: on a
        // screen of 1000 by 2000, 150 across and 240 up or down.
        if (std::abs(off.x) < size.x * 0.15f && std::abs(off.y) < size.y * 0.12f)
            return true;
        // One drag covers at most 35% of the screen each way, which keeps its start between 15%
        // and 85% of either side. An entity 600 off on a screen 1000 wide asks for a drag of 350
        // first and the rest after.
        const Vec2 by = glm::clamp(off, -size * 0.35f, size * 0.35f);
        // The drag starts on the entity's side of the middle and ends at the middle, so the land
        // moves the entity inward.
        PointerHands::DragCity(_driver, middle + by, -by);
    }
    // The land's edge holds the camera off: what shows well inside the screen is tapped where it stands.
    if (const adventure::IEntity* still = Land().Map()->GetEntity(id)) {
        // After the last drag a wider box will do, 35% of the width and 30% of the height from the
        // middle.
        const Vec2 off = OnScreen(still->WorldPosition()) - middle;
        if (std::abs(off.x) < size.x * 0.35f && std::abs(off.y) < size.y * 0.3f)
            return true;
    }
    fmt::print("  entity {} stays out of the middle of the screen\n", id);
    return false;
}

void QuestHands::BackToTown() {
    // With the city already in sight no button is pressed, so the call can be made from anywhere.
    if (Land().CityVisibility().Value())
        return;
    _hands.CloseSheet();
    _driver.Tap("CityMainUI/Expedition");
    _driver.WaitUntil([] { return Land().CityVisibility().Value(); }, "the city back in sight");
    _driver.Wait(1);
}

void QuestHands::Shoot(std::string_view name) {
    // The function is optional, and calling an empty std::function would throw.
    if (_shoot)
        _shoot(name);
}

quests::QuestsModel& QuestHands::Book() {
    return Required(PointerHands::Core().QuestsModel());
}

double QuestHands::GameMinutes() {
    // The real time is in milliseconds: 90000 gives 1.5 minutes. The cast comes before the
    // divisions so that the fraction is kept.
    return static_cast<double>(city::CityTime::TicksToRealTime(PointerHands::Core().GetCity().Time().Ticks)) / 1000 /
           60;
}

adventure::IAdventureContext& QuestHands::Land() {
    return Required(adventure::AdventureManager::Instance()).Context();
}

std::optional<QuestHands::RowGo> QuestHands::TopmostGo(const std::function<bool(const std::string& row)>& passOver) {
    std::optional<RowGo> best;
    for (const Handle<SceneObject>& control : drive::FindActive("QuestBookUI/Go")) {
        const std::optional<Vec2> point = drive::TapPoint(*control);
        // A row is known by the name of the Go's parent; FollowTheBook uses the same name to find
        // the quest's model and to remember when it was followed.
        std::string row = control->Parent() ? control->Parent()->Name() : "";
        // Tap points count y upward, so the greatest y is the topmost: of 700 and 400, 700 wins. A
        // Go that no press reaches is dropped before `passOver` is asked.
        if (point && !passOver(row) && (!best || point->y > best->point.y))
            best = RowGo{*point, std::move(row)};
    }
    return best;
}

std::optional<Vec2> QuestHands::Topmost(std::string_view name) {
    std::optional<Vec2> best;
    for (const Handle<SceneObject>& control : drive::FindActive(name))
        if (const std::optional<Vec2> point = drive::TapPoint(*control); point && (!best || point->y > best->y))
            best = point;
    return best;
}

// Asks for more than presence: a control that stands there but takes no press counts as not shown,
// which is how ClearObstacle tells when the complete button is ready.
bool QuestHands::IsShown(std::string_view name) {
    return Topmost(name).has_value();
}

std::string QuestHands::NameOf(const adventure::IEntity& entity) {
    return "Adventure/Entities/" + entity.AsWorldEntity().Owner().Name();
}

std::vector<adventure::IEntity*> QuestHands::Reachable(const adventure::TagSelector& tags) {
    std::vector<adventure::IEntity*> found;
    // Without a tags controller the list stays empty, and the caller simply finds nothing to work
    // on.
    if (const adventure::TagsController* controller = Land().MapEntitiesTags())
        for (adventure::IEntity* entity : controller->Get<adventure::IEntity>(tags))
            if (!entity->InFog() && entity->IsReachable())
                found.push_back(entity);
    const Vec2 middle = GetScreen().Size() / 2.0f;
    // The order is that of the moment of the call; dragging the land afterwards does not sort the
    // list again.
    std::ranges::sort(found, {}, [&](const adventure::IEntity* entity) {
        return glm::distance(OnScreen(entity->WorldPosition()), middle);
    });
    return found;
}

// Reads as 0 when the count is not on the screen, and WorkOn then turns down any offer with a
// price above zero.
int QuestHands::Energy() {
    return ShownNumber("CityMainUI/SafeArea/Side/Energy/Lines/Count");
}

} // namespace ember::test
