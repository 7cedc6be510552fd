#pragma once

#include "city/viewmodels/CityViewModel.h"

#include <span>

#include <memory>
#include <string>

namespace ember::city {
class BuildingUpgradeViewModel;
class CitySimulation;
} // namespace ember::city

namespace ember::test {

// What the player's presses reach: the view models at once, or the screen as a person would press it. Each says
// whether the press was made.
class Hands {
public:
    virtual ~Hands() = default;

    virtual bool LevelUp(city::BuildingViewModel& building) = 0;
    virtual bool BuyUpgrade(city::BuildingViewModel& building, city::BuildingUpgradeViewModel& upgrade) = 0;
    virtual bool Hire(city::BuildingViewModel& building) = 0;
    virtual bool Dismiss(city::BuildingViewModel& building) = 0;
    virtual bool SwitchOvertime(city::BuildingViewModel& building) = 0;
    virtual bool SwitchTurbo(city::TrainViewModel& train) = 0;
    virtual bool TrainHero(city::CityHeroViewModel& hero) = 0;
};

// Plays a city as an attentive person would: one press at a time, no gems, no foresight. Without hands of its own
// it presses the view models.
class Player {
public:
    explicit Player(city::CityViewModel& city);
    Player(city::CityViewModel& city, Hands& hands) : _city(city), _hands(hands) {}
    ~Player();

    // Each makes at most one press, and says whether it did.
    bool Staff();
    bool Buy();
    bool Stoke();
    bool SetShifts();
    bool TrainHero();

    // What a person does before going away: the night shifts and the turbo would run on unwatched.
    void PrepareToLeave();

private:
    struct Offer;

    std::vector<Offer> Offers() const;
    bool CanSpare(std::span<const city::CityResource> price) const;
    bool IsProduced(const city::CityResourceConfig* resource) const;

    city::CityViewModel& _city;
    std::unique_ptr<Hands> _ownHands;
    Hands& _hands;
};

// One of the game's cities, new and with its view models, as the opening's tutorials leave it: with the iron and the
// boards that their heroes bring from the land.
std::unique_ptr<city::CitySimulation> StartCity(const std::string& name);

} // namespace ember::test
