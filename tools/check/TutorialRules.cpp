#include "check/ContentCheck.h"

#include "adventure/map/grid/MapGrid.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityConfig.h"
#include "city/root/CitySimulation.h"
#include "city/simulation/Building.h"
#include "city/simulation/City.h"
#include "city/simulation/InteractableObject.h"
#include "tutorial/OpeningLoot.h"

#include <fmt/core.h>

#include <algorithm>

namespace ember::check {
namespace {

using namespace city;

constexpr int64_t LongestFirstBuildSeconds = 60;

const std::string& NameOf(const Building& building) {
    return building.Config().Balance->Name();
}

int WorkPlaces(const Building& building) {
    return static_cast<int>(std::ranges::count_if(building.Objects(), [](const auto& object) {
        return object->Type() == InteractableObjectType::WorkPlace && object->IsActive();
    }));
}

// The first site after `after` that the stock pays for now.
Building* NextSite(const City& city, const Building* after) {
    bool passed = after == nullptr;
    for (const auto& building : city.Buildings()) {
        if (building.get() == after) {
            passed = true;
            continue;
        }
        if (passed && !building->IsBuilt() && building->IsLevelUpPriceSatisfied())
            return building.get();
    }
    return nullptr;
}

// Builds the site at once, as its countdown would.
void Build(Building& site) {
    site.LevelUp();
    site.ForceCompleteLevelUp();
}

// What the first city's tutorials take for granted, played out on a new city: the iron of the land's first deposit
// and the train's first upgrade, then two sites that the stock pays for one after the other, each with one work place,
// a person for each, and the boards of the land's first cache, with which the stock pays for the kitchen.
class TutorialRules {
public:
    TutorialRules(const CityConfig& config, Report& report)
        : _config(config), _land(tutorial::OpeningLoot::LandOf(config)), _report(report) {}

    void Run() {
        CitySimulation simulation(_config);
        City& city = simulation.GetCity();
        tutorial::OpeningLoot::Take(_land, tutorial::OpeningLoot::IronTag, _config, city);
        CheckTrain(city);
        Building* first = NextSite(city, nullptr);
        if (!first) {
            Fail("no site that the starting stock pays for, for the first building tutorial");
        } else {
            CheckFirstSite(*first);
            Build(*first);
            CheckWorkPlace(*first, "first");
            Building* second = NextSite(city, first);
            if (!second) {
                Fail("no second site that the stock pays for once \"{}\" is built", NameOf(*first));
            } else {
                Build(*second);
                CheckWorkPlace(*second, "second");
            }
        }
        tutorial::OpeningLoot::Take(_land, tutorial::OpeningLoot::BoardsTag, _config, city);
        const auto kitchen =
            std::ranges::find_if(city.Buildings(), [](const auto& building) { return NameOf(*building) == "Kitchen"; });
        if (kitchen == city.Buildings().end())
            Fail("no building named \"Kitchen\", whose worker a tutorial asks for");
        else if (!(*kitchen)->IsBuilt() && !(*kitchen)->IsLevelUpPriceSatisfied())
            Fail("the stock, with the boards of \"{}\", does not pay for the kitchen",
                 tutorial::OpeningLoot::BoardsTag);
        if (city.Citizens().Count() < 3)
            Fail("{} people at the start, but the tutorials put three to work", city.Citizens().Count());
        simulation.Dispose();
    }

private:
    template <class... Args>
    void Fail(fmt::format_string<const Args&...> reason, const Args&... arguments) {
        _report.Add(_config.Key(), "buildings", fmt::format(reason, arguments...));
    }

    void CheckTrain(City& city) {
        const auto train = std::ranges::find_if(city.Buildings(), [](const auto& b) { return NameOf(*b) == "Train"; });
        if (train == city.Buildings().end() || !(*train)->IsBuilt()) {
            Fail("no standing building named \"Train\", whose upgrade the first tutorials ask for");
            return;
        }
        const auto& upgrades = (*train)->Config().Upgrades;
        if (upgrades.IsEmpty())
            Fail("the train has no upgrade for its tutorial to press");
        else if (!(*train)->IsUpgradePriceSatisfied(upgrades[0]))
            Fail("the starting stock, with the iron of \"{}\", does not pay for the train's first upgrade",
                 tutorial::OpeningLoot::IronTag);
    }

    void CheckFirstSite(const Building& site) {
        const BuildingRuntimeConfig& config = site.Config();
        const auto seconds = static_cast<int64_t>(config.Balance->Levels().at(config.Level)->LevelUpDuration());
        if (seconds <= 0 || seconds > LongestFirstBuildSeconds)
            Fail("the first site, \"{}\", takes {} s to build: a tutorial waits for it", NameOf(site), seconds);
    }

    void CheckWorkPlace(const Building& site, std::string_view which) {
        if (WorkPlaces(site) != 1)
            Fail("the {} site, \"{}\", has {} work places; its tutorial fills one", which, NameOf(site),
                 WorkPlaces(site));
    }

    const CityConfig& _config;
    const adventure::MapGrid& _land;
    Report& _report;
};

} // namespace

void CheckTutorialCity(const CityConfig& city, Report& report) {
    TutorialRules(city, report).Run();
}

} // namespace ember::check
