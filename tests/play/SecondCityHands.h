#pragma once

#include "drive/Driver.h"
#include "play/PointerHands.h"
#include "play/QuestHands.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ember::test {

// What the player takes from the first city into the next: the heroes with their levels and shards, the gems, and the
// tutorials done.
struct Carried {
    std::vector<std::pair<std::string, int>> heroes;
    std::string shards;
    // The tutorial's record.
    std::string tutorials;
    int gems = 0;
};

// Where a city's book stands: the quests claimed, and the rows offered with their progress.
struct BookPage {
    std::string city;
    std::vector<std::string> claimed;
    // As the book counts them.
    int finished = 0;
    std::vector<std::pair<std::string, float>> rows;
};

// The end of the first city and the first quests of the second, played by pointer as a player would: the book's
// "Complete the city", the end cutscene, the ride across the global map and the second city's arrival, and then that
// city's book, followed with the hands of `QuestHands`. It reads the game only to find its way and to check what a
// player would see; every change is made by a tap or a drag. Whatever blocks the way throws `drive::DriveError`.
class SecondCityHands {
public:
    // `shoot` photographs the screen under a name, as the player first sees each screen on the way.
    SecondCityHands(drive::Driver& driver, PointerHands& hands, std::function<void(std::string_view)> shoot = {})
        : _driver(driver), _hands(hands), _quests(driver, hands, std::move(shoot)) {}

    // The whole way on from a first city whose every quest is claimed, as a player goes: the city completed, the ride
    // quit at its stop, the second city's book followed, a look at the global map and a quit in the city, checking
    // after each that nothing was lost. It ends once `quests` of the second city's quests are claimed. The first
    // city's tutorial may already have opened the book on its completion, or a milestone's chest be up.
    void PlayOnIntoTheSecondCity(int quests);

    // From a first city whose every quest is claimed, with the book open or closed: presses "Complete the city", taps
    // through the end cutscene and waits for the ride to stop at the second city, whose marker is left to be tapped.
    void CompleteTheCity();
    // From the second city with every quest of its book claimed: opens the book, presses "Complete the city" and taps
    // through the end cutscene until the global map shows the train at the second city. Gives the words that the book
    // said over its button.
    std::string CompleteTheSecondCity();
    // From the global map at the second city's stop: taps its marker and taps through the arrival into the city.
    void EnterTheSecondCity();
    // From the second city: its book's map, and back by the city's marker.
    void VisitTheGlobalMap();
    // Quits at once and comes back a minute later, into the second city, through its arrival if that had not played.
    void Restart();
    // Follows the second city's book until `quests` of its quests are claimed, playing the city in between; fails
    // after `minutes` of the city's time.
    void PlayTheBook(int quests, double minutes);
    // The same until `isDone`.
    void PlayTheBookUntil(const std::function<bool()>& isDone, std::string_view what, double minutes);

    // What the player has now of what travels between cities.
    static Carried WhatIsCarried();
    // Where the running city's book stands.
    static BookPage ReadTheBook();
    // In the second city, with what the first one ended with.
    static void ExpectCarriedOver(const Carried& carried);
    // The book's claimed quests and rows, each row's progress no less than before.
    static void ExpectTheSameBook(const BookPage& before);

    int Claimed() const { return _claimed; }
    // The fights fought on the land on the way, and what else the hands met there.
    const LandTally& Tally() const { return _quests.Tally(); }
    // The lines of the dialogues that the player tapped on, in their order.
    const std::vector<std::string>& Heard() const { return _heard; }
    // Those of them over which a skip was offered.
    const std::set<std::string>& Skippable() const { return _skippable; }
    // Whether a storm that a quest started raged in the second city while its book was played.
    bool SawAStormThatAQuestStarted() const { return _sawQuestStorm; }

private:
    // Taps the dialogue on, line by line once each is written out, until `isDone`.
    void WatchUntil(const std::function<bool()>& isDone, std::string_view what);
    // The city, with whatever it put up first taken or closed.
    void AwaitCity();
    // When nothing that a land quest in the book asks for is in reach, works the obstacle in reach that lies nearest
    // the first thing out of reach, as a player clears a way to it. Says whether it set anything going.
    bool ClearAWay();
    // When a quest of the book counts the energy spent on the land, fells the pine in reach nearest the middle of the
    // screen, as long as enough energy is left for the other quests of the land. Says whether it set anything going.
    bool SpendEnergy();

    drive::Driver& _driver;
    PointerHands& _hands;
    QuestHands _quests;
    int _claimed = 0;
    std::vector<std::string> _heard;
    std::set<std::string> _skippable;
    bool _sawQuestStorm = false;
    // Rounds of play in which nothing was done; every few, the book is looked into.
    int _idle = 0;
};

} // namespace ember::test
