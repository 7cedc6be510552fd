/*
 * Chooses presses for a simulated player from what the city's view models show at the moment of
 * the call, and makes them through a Hands object. No plan is kept between calls: each choice is
 * worked out again from the current state, so a caller lets the simulation run and asks again.
 * Buying takes three steps: Offers collects and ranks the candidates, CanSpare guards the stocks,
 * and Buy settles which one goes first. An offer carries its press as a deferred call, so
 * comparing offers changes nothing in the city.
 */
#include "balance/Player.h"

#include "city/config/CityConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/root/CitySimulation.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/assets/AssetCatalogue.h"
#include "tutorial/OpeningLoot.h"

#include <algorithm>
#include <functional>
#include <map>

namespace ember::test {

using namespace city;

namespace {

// Where each further pair of hands goes. A place that does not exist yet is passed over.
constexpr std::string_view Jobs[] = {
    "LumberCamp", "CoalPit", "Kitchen",      "HuntingLodge", "Sawmill",      "LumberCamp",
    "ScrapYard",  "CoalPit", "LumberCamp",   "HuntingLodge", "ScrapYard",    "Sawmill",
    "Kitchen",    "CoalPit", "LumberCamp",   "ScrapYard",    "Sawmill",      "ScrapYard",
    "CoalPit",    "Sawmill", "HuntingLodge", "Kitchen",      "HuntingLodge",
};

// The cheapest thing is bought first, but some count as this many times cheaper than they are.
constexpr double WishForNewBuilding = 6;
// Prices are divided by the wish before they are compared, so 90 of a resource with this wish
// weighs the same as 30 with a wish of 1.
constexpr double WishForTrainOrBeds = 3;
// Coal is kept for this long, which outlasts the evening meal and the night.
constexpr double FuelSeconds = 300;
// With this much stamina at midnight a worker can stay up, and still last the next day.
constexpr float Rested = 0.6f;

// Presses the view models themselves.
class ViewModelHands final : public Hands {
public:
    // Reports the press as made without an answer from the view model. Hire and Dismiss do pass
    // the answer on, and Staff tries the next building when it is false.
    bool LevelUp(BuildingViewModel& building) override {
        building.LevelUp();
        return true;
    }
    bool BuyUpgrade(BuildingViewModel&, BuildingUpgradeViewModel& upgrade) override {
        upgrade.LevelUp();
        return true;
    }
    bool Hire(BuildingViewModel& building) override { return building.AssignNewWorker(); }
    bool Dismiss(BuildingViewModel& building) override { return building.UnassignWorker(); }
    bool SwitchOvertime(BuildingViewModel& building) override {
        // Turns the present value round, so a caller must look at Overtime first: a second press
        // undoes the first.
        building.SetOvertime(!building.Overtime().Value());
        return true;
    }
    bool SwitchTurbo(TrainViewModel& train) override {
        train.SwitchTurbo();
        return true;
    }
    bool TrainHero(CityHeroViewModel& hero) override {
        hero.LevelUp();
        return true;
    }
};

} // namespace

// _hands refers to the object that _ownHands holds, so _ownHands has to stay declared before
// _hands in the class. The other constructor leaves _ownHands empty, and there the caller's hands
// must outlive the player.
Player::Player(CityViewModel& city) : _city(city), _ownHands(std::make_unique<ViewModelHands>()), _hands(*_ownHands) {}

Player::~Player() = default;

struct Player::Offer {
    std::vector<CityResource> price;
    double wish;
    std::function<bool()> take;

    // Zero when it takes none of that resource.
    double Weight(const CityResourceConfig* resource) const {
        // Resources are matched by the address of their config. A count of 30 with a wish of 6
        // gives a weight of 5.
        const auto part = std::ranges::find(price, resource, &CityResource::Config);
        return part == price.end() ? 0 : part->Count.ToDouble() / wish;
    }
};

// Deals the citizens out along Jobs to get a wanted number for each building, then makes one press
// towards it. With three citizens, no CoalPit and a free place everywhere else, the first three go
// to LumberCamp, Kitchen and HuntingLodge.
bool Player::Staff() {
    std::map<const BuildingViewModel*, int> wanted;
    auto hands = std::ssize(_city.Citizens());
    for (const std::string_view job : Jobs) {
        for (const auto& building : _city.Buildings()) {
            // One entry of Jobs gives a worker to each building of that name, as long as hands
            // remain and the building has fewer wanted than places. A repeated name therefore adds
            // a second worker.
            if (building->Name() == job && hands > 0 && wanted[building.get()] < building->AssignedWorkers().Count()) {
                ++wanted[building.get()];
                --hands;
            }
        }
    }

    // Positive when too many work there, negative when too few. A building that got nobody from
    // Jobs has a wanted count of zero, so whoever works there is surplus.
    const auto surplus = [&](const std::shared_ptr<BuildingViewModel>& building) {
        const auto worksThere = [&](const auto& citizen) { return citizen->Work().Value() == building; };
        return std::ranges::count_if(_city.Citizens(), worksThere) - wanted[building.get()];
    };
    // Dismissals come first, since they free the hands that a later hire needs. Moving one worker
    // thus takes two calls. The search stops at the first press that reports success.
    return std::ranges::any_of(_city.Buildings(), [&](auto& at) { return surplus(at) > 0 && _hands.Dismiss(*at); }) ||
           std::ranges::any_of(_city.Buildings(), [&](auto& at) { return surplus(at) < 0 && _hands.Hire(*at); });
}

bool Player::Buy() {
    const std::vector<Offer> offers = Offers();
    for (const Offer& offer : offers) {
        // An offer waits for another that weighs less in each resource it needs itself, even if it
        // could be paid for now. One for 60 wood with a wish of 1 waits for one of 90 wood with a
        // wish of 3, because 30 is below 60. A resource missing from the other's price weighs zero
        // and ends the claim. The strict comparison keeps an offer from waiting for itself.
        const auto comesFirst = [&](const Offer& other) {
            return std::ranges::all_of(offer.price, [&](const CityResource& part) {
                const double weight = other.Weight(part.Config);
                return weight > 0 && weight < offer.Weight(part.Config);
            });
        };
        if (CanSpare(offer.price) && std::ranges::none_of(offers, comesFirst))
            return offer.take();
    }
    return false;
}

std::vector<Player::Offer> Player::Offers() const {
    std::vector<Offer> offers;
    for (const auto& building : _city.Buildings()) {
        const bool isTrain = building->Type() == BuildingType::Train;
        // Both requirements must hold for a level to be offered. The test for upgrades further
        // down leaves the global one out, so a building that waits only for that offers neither.
        if (building->Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied) &&
            building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied)) {
            // The press holds its own copy of the building pointer, because it is called after
            // this loop has ended.
            offers.push_back({{building->LevelUpPrice().begin(), building->LevelUpPrice().end()},
                              !building->Has(BuildingState::Built) ? WishForNewBuilding
                              : isTrain                            ? WishForTrainOrBeds
                                                                   : 1,
                              [this, building] { return _hands.LevelUp(*building); }});
        }
        // The sheet offers the next level in place of the upgrades once their stages for it are done.
        const bool offersLevelUp = building->Has(BuildingState::LevelUpRequirementsOfUpgradesSatisfied) &&
                                   !building->Has(BuildingState::MaxLevelReached);
        if (!building->Has(BuildingState::Built) || building->Has(BuildingState::LevelUpInProgress) || offersLevelUp ||
            !building->CanShowUpgradesAtNow())
            continue;
        for (const auto& upgrade : building->Upgrades()) {
            if (!upgrade->MaxLevel().Value() && building->Level().Value() >= upgrade->GetBuildingLevelRequirement()) {
                // Only the first upgrade in the list of a train or a dwelling gets the higher
                // wish.
                const bool isWanted =
                    upgrade == building->Upgrades().front() && (isTrain || building->Type() == BuildingType::Dwelling);
                offers.push_back({{upgrade->LevelUpPrice().Value()},
                                  isWanted ? WishForTrainOrBeds : 1,
                                  [this, building, upgrade] { return _hands.BuyUpgrade(*building, *upgrade); }});
            }
        }
    }
    // Nobody saves for what needs something that the city cannot make yet.
    std::erase_if(offers, [&](const Offer& offer) {
        // Must run before Buy compares, or an offer out of reach would hold dearer ones back for
        // good. Needing 10 with 4 in stock drops the offer if nobody makes the resource; with 10
        // in stock it stays.
        return std::ranges::any_of(offer.price, [&](const CityResource& part) {
            return _city.GetResourceCount(part.Config) < part.Count && !IsProduced(part.Config);
        });
    });
    // Buy takes the first offer that passes, so this order decides. The stable sort keeps equal
    // wishes in the order of the buildings, which makes runs repeatable.
    std::ranges::stable_sort(offers, std::greater(), &Offer::wish);
    return offers;
}

bool Player::CanSpare(std::span<const CityResource> price) const {
    return std::ranges::all_of(price, [&](const CityResource& part) {
        // The coal reserve follows from the present rate of burning: 200 coal that lasts 600
        // seconds keeps back 200 * 300 / 600 = 100. When it lasts less than 300, the reserve
        // exceeds the stock and nothing that costs coal passes. Raw food keeps back 8 for each
        // citizen, so 96 for twelve.
        const double stock = _city.GetResourceCount(part.Config).ToDouble();
        double reserve = 0;
        if (part.Config->Guid() == "coal")
            reserve = stock * FuelSeconds / _city.GetTrain()->OutOfFuelRemainingTime().Value().ToDouble();
        else if (part.Config->Guid() == "raw_food")
            reserve = 8.0 * static_cast<double>(_city.Citizens().size());
        return part.Count.ToDouble() <= stock - reserve;
    });
}

bool Player::IsProduced(const CityResourceConfig* resource) const {
    const std::shared_ptr<BuildingViewModel> factory = _city.GetFactoryForResource(resource);
    return factory && factory->ActiveWorkersCount().Value() > 0;
}

bool Player::Stoke() {
    TrainViewModel& train = *_city.GetTrain();
    // Both limits depend on whether the turbo already runs, so that it does not flicker around one
    // value. It starts below -10 with more than 240 of fuel time left, and then runs on until the
    // temperature reaches 5 or the fuel time falls to 90.
    const bool isCold = _city.Temperature().Value() < (train.Turbo().Value() ? 5 : -10);
    const bool wantsTurbo = isCold && train.OutOfFuelRemainingTime().Value() > (train.Turbo().Value() ? 90 : 240);
    return train.Active().Value() && wantsTurbo != train.Turbo().Value() && _hands.SwitchTurbo(train);
}

bool Player::SetShifts() {
    const bool isNight = _city.Routine().Value() == CitizenRoutine::Sleep;
    for (const auto& building : _city.Buildings()) {
        const bool isOn = building->Overtime().Value();
        // Empty places come as null and do not count against the shift, but one tired worker does.
        const bool canStart = building->CanOvertime() && building->ActiveWorkersCount().Value() > 0 &&
                              std::ranges::all_of(building->AssignedWorkers(), [](const auto& worker) {
                                  return !worker || worker->Stamina().Value() > Rested;
                              });
        // A running shift is ended as soon as it is no longer night. A new one starts only in the
        // first tenth of the night, so a building that was not ready then is left alone until the
        // next.
        if (isOn ? !isNight : isNight && canStart && _city.RoutineProgress().Value() < 0.1f)
            return _hands.SwitchOvertime(*building);
    }
    return false;
}

bool Player::TrainHero() {
    // The one furthest behind first, as a player brings a newcomer up to the others.
    CityHeroViewModel* behind = nullptr;
    // The strict comparison keeps the earlier hero on a tie: of levels 3, 2 and 2 the second is
    // chosen.
    for (const auto& hero : _city.Heroes())
        if (hero->CanLevelUp().Value() && (!behind || hero->Level().Value() < behind->Level().Value()))
            behind = hero.get();
    return behind && _hands.TrainHero(*behind);
}

// Unlike the other methods it makes as many presses as are needed. Each switch is a toggle, so the
// state is checked first, or shifts that are off would be turned on.
void Player::PrepareToLeave() {
    for (const auto& building : _city.Buildings()) {
        if (building->Overtime().Value())
            _hands.SwitchOvertime(*building);
    }
    if (_city.GetTrain()->Turbo().Value())
        _hands.SwitchTurbo(*_city.GetTrain());
}

std::unique_ptr<CitySimulation> StartCity(const std::string& name) {
    const CityConfig& config = Assets().Load<CityConfig>("Cities/" + name + "/City");
    // The empty previous state makes this a new city. The loot goes in afterwards, because it
    // needs the finished city to be put into.
    auto simulation = std::make_unique<CitySimulation>(config, PreviousCitySimulationState{}, true);
    tutorial::OpeningLoot::TakeAll(config, simulation->GetCity());
    return simulation;
}

} // namespace ember::test
