#pragma once

#include "base/Handle.h"
#include "drive/Driver.h"
#include "play/PointerHands.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::inline engine {
class SceneObject;
} // namespace ember::inline engine

namespace ember::ui {
class HighlightFrameView;
} // namespace ember::ui

namespace ember::adventure {
class IAdventureContext;
class IEntity;
class TagSelector;
} // namespace ember::adventure

namespace ember::quests {
class QuestsModel;
}

namespace ember::test {

// What the player met on the land while working it.
struct LandTally {
    int fightsWon = 0;
    int fightsLost = 0;
    // Fights lost by the weakest hero alone, played again from the loss screen with every hero and won.
    int fightsWonOnReplay = 0;
    int survivorsMet = 0;
    int generatorsTapped = 0;
};

// A player's hands for the running city's quest book and the land that its quests lead onto, by pointer: the book's
// claims and its Go, the control that a Go frames, and the things of the land that a quest asks for, dragged into
// view and tapped, with whatever they offer taken: a hero sent for the loot, an obstacle's slots filled and cleared,
// or a fight fought with every hero. It reads the game only to find its way; every change is made by a tap or a drag.
// Whatever blocks the way throws `drive::DriveError`.
class QuestHands {
public:
    // `shoot` photographs the screen under a name: the book as it is opened, and where each Go leads.
    QuestHands(drive::Driver& driver, PointerHands& hands, std::function<void(std::string_view)> shoot = {})
        : _driver(driver), _hands(hands), _shoot(std::move(shoot)) {}

    // Opens the book and claims its topmost done quest, or else follows the Go of the topmost row that has not been
    // followed for a while, presses what it frames and works on the land what its quest asks. Says whether it claimed.
    bool FollowTheBook();
    // What a claim brought, such as a milestone's chest, is taken first. With the whole board claimed, the book stays
    // open at the city's end, as its tutorial holds it.
    void CloseBook();
    // After a row's Go: waits for the book to close, or for that row to come done under the finger and offer its
    // claim, as a quest done meanwhile does. Says whether the book is still open for the claim.
    bool AwaitGoneOrDone(std::string_view row);
    // The control that a frame stands over, as a Go, the advisor and the tutorials put it, is pressed.
    void PressWhatIsFramed();
    // Taps the entity and then whatever it offers, and waits for a hero sent there to work it away. Says whether
    // anything was set going.
    bool WorkOn(adventure::IEntity& entity);
    // Drags the land until the entity stands near the middle of the screen, as a player looks for it. Says whether
    // it got there, or at least well inside the screen where the land's edge holds the camera off.
    bool Bring(const adventure::IEntity& entity);
    // The press point of the obstacle's tooltip that stands over the entity and hides it, if any.
    static std::optional<Vec2> TooltipOver(const adventure::IEntity& entity);
    // The point of the screen where the entity stands on the land, as its arrow points there, when a press there
    // reaches it: a wide model's middle may lie on open ground beside the collider that takes the press.
    static std::optional<Vec2> Foot(const adventure::IEntity& entity);
    // Fills the open obstacle's slots from store and clears it when all are full, else closes its popup. Says whether
    // it was cleared.
    bool ClearObstacle();
    // The main screen's expedition button takes the camera back to the city from the land.
    void BackToTown();

    // Once the first creature is beaten, a stronger one in reach is fought with the weakest hero alone, as a careless
    // player sends him, until such a fight is lost; it is played again from the loss screen with every hero, and left
    // if lost again. A creature that wins stays on the land. Says whether a fight was set going.
    bool LoseAFightOnce();

    // Photographs the screen under that name, when the hands were given a way to.
    void Shoot(std::string_view name);

    const LandTally& Tally() const { return _tally; }

    static quests::QuestsModel& Book();
    // Since the running city began.
    static double GameMinutes();
    static adventure::IAdventureContext& Land();
    // The topmost control of that name on the screen that a press reaches.
    static std::optional<Vec2> Topmost(std::string_view name);
    // The control that a highlight's frame stands over: the nearest of its ancestors that takes presses.
    static Handle<SceneObject> FramedControl(const ui::HighlightFrameView& frame);
    // The Go of the book's topmost row that `passOver` does not pass over, and that row's name.
    struct RowGo {
        Vec2 point;
        std::string row;
    };
    static std::optional<RowGo> TopmostGo(const std::function<bool(const std::string& row)>& passOver);
    static bool IsShown(std::string_view name);
    static std::string NameOf(const adventure::IEntity& entity);
    // The entities of the land that the selector takes, out of the fog and in reach, the nearest to the middle of the
    // screen first.
    static std::vector<adventure::IEntity*> Reachable(const adventure::TagSelector& tags);
    // The energy that the main screen shows.
    static int Energy();

private:
    // After a Go onto the land: of the quest's own targets in reach, the nearest that takes a tap is set going.
    void WorkOnTheLand(std::string_view quest);
    // The fight that the creature's `tooltip` offers, every hero on the field (or the weakest alone, for
    // `LoseAFightOnce`), and it watched to its end. A fight lost is left, as a player leaves it to come back with
    // stronger heroes.
    void Fight(const adventure::IEntity& creature, Vec2 tooltip);
    // Places every hero, or else the one of the lowest level alone, starts the fight at double speed and watches it to
    // its end. Says whether it was won; the result's screen stays up.
    bool FightItOut(bool everyHero);

    drive::Driver& _driver;
    PointerHands& _hands;
    std::function<void(std::string_view)> _shoot;
    LandTally _tally;
    // When each quest's Go was last followed, in minutes of the city's time.
    std::map<std::string, double> _followed;
    // The strength of the first creature beaten; whether the next fight is fought by one hero, and whether one such
    // has been lost.
    std::optional<int> _firstBeaten;
    bool _sendAlone = false;
    bool _lostAlone = false;
};

} // namespace ember::test
