#pragma once

#include "city/viewmodels/CityViewModel.h"

#include <span>

namespace ember::test {

// Plays a city through its view models as an attentive person would: one press at a time, no gems, no foresight.
class Player {
public:
    explicit Player(city::CityViewModel& city) : _city(city) {}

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
};

} // namespace ember::test
