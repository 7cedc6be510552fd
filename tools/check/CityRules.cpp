/*
 * Checks each listed city's configuration and puts the mistakes into a shared Report. CheckCities
 * walks the cities in their listed order, each in a guard of its own, so a city that throws loses
 * only the rest of its own checks. The rules for the whole city run first, then the quest rules,
 * then a short-lived BuildingRules for each building, and last a trial build of the simulation.
 * Buildings, objects, processes and resources are matched by address, while heroes are matched by
 * guid because they are compared between cities.
 */
#include "check/ContentCheck.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/config/CitySoundConfig.h"
#include "city/config/HeroCollectionConfig.h"
#include "city/root/CitySimulation.h"
#include "city/simulation/SimulationRequirements.h"

#include <algorithm>
#include <map>
#include <set>

namespace ember::check {
namespace {

using namespace city;

// The rules for one building of one city.
class BuildingRules {
public:
    // Keeps references and copies nothing, so the city, the building and the report must outlive
    // the object. CheckCities makes a temporary for one Run and lets it go.
    BuildingRules(const CityConfig& city, const BuildingConfig& building, Report& report)
        : _city(city), _building(building), _report(report) {}

    // Here `level` is an index into Levels(), from 0 to LevelCount() - 1, and the reported fields
    // carry the same index.
    void Run() const {
        CheckObjects();
        CheckDining();
        CheckProductionInfo();
        CheckProcessResources();
        for (int level = 0; level < LevelCount(); ++level) {
            CheckRequiredUpgrade(level);
            CheckRequiredBuildings(level);
            for (const CityResourceValueConfig& price : _building.Levels()[level]->LevelUpPrice())
                RequireResource(price.Type, _building, fmt::format("levels[{}].levelUpPrice", level));
        }
        for (const BuildingUpgradeConfig* upgrade : _building.Upgrades()) {
            // Prices are asked for from level 2 up to and including the top level of the last
            // stage: with a top of 4, that is levels 2, 3 and 4, and with a top of 1 the loop does
            // not run. A problem is filed under the upgrade's key, since that asset holds the
            // prices.
            for (int level = 2; level <= upgrade->Stages().back().MaxUpgradeLevel(); ++level)
                RequireResource(upgrade->GetUpgradeToLevelPrice(level).Type, *upgrade, "prices");
        }
    }

private:
    int LevelCount() const { return static_cast<int>(_building.Levels().size()); }

    template <class... Args>
    void Fail(std::string_view field, fmt::format_string<const Args&...> reason, const Args&... arguments) const {
        // The arguments go on as const lvalues, which is why the type of the format string names
        // const references: the compile-time check of the format has to see the same types.
        _report.Add(_building.Key(), field, fmt::format(reason, arguments...));
    }

    // What is on from the start, and the rewards of the stages that the building's levels reach.
    std::set<const PropsObjectIdBase*> EverActive() const {
        // The set holds pointers to the common base, so that interactable objects and plain props
        // can share it.
        std::set<const PropsObjectIdBase*> active(_building.InitialObjects().begin(), _building.InitialObjects().end());
        active.insert(_building.InitialProps().begin(), _building.InitialProps().end());
        for (const BuildingUpgradeConfig* upgrade : _building.Upgrades()) {
            for (const BuildingUpgradeStage& stage : upgrade->Stages()) {
                // The walk ends at the first stage out of reach, even if a later one would be in
                // reach again: in a building of 3 levels, stages that need levels 1, 3, 4 and 2
                // give the rewards of the first two.
                if (stage.RequiredBuildingLevel() > LevelCount())
                    break;
                for (const auto& reward : stage.CompleteRewards()) {
                    // Rewards of other kinds activate nothing, so they fail both casts and add
                    // nothing.
                    if (const auto* object = dynamic_cast<const AddInteractableObjectUpgradeReward*>(reward.get()))
                        active.insert(object->Object());
                    if (const auto* prop = dynamic_cast<const AddPropsObjectUpgradeReward*>(reward.get()))
                        active.insert(prop->Object());
                }
            }
        }
        return active;
    }

    // An object that is mapped twice and never activated yields one problem of each kind: the
    // second "nothing activates" has the same text as the first, and the report keeps a text once.
    void CheckObjects() const {
        const std::set<const PropsObjectIdBase*> active = EverActive();
        std::set<const InteractableObjectId*> seen;
        for (const auto& [object, process] : _building.ObjectToProcessMappings()) {
            if (!seen.insert(object).second)
                Fail("objectToProcessMappings", "\"{}\" is used twice", object->Name());
            if (!active.contains(object))
                Fail("objectToProcessMappings", "nothing activates \"{}\"", object->Name());
        }
        // The props of the structure need the same proof as the objects: being there from the
        // start, or being the reward of a stage in reach.
        for (const PropsObjectId* prop : _building.Structure()->Props()) {
            if (!active.contains(prop))
                Fail("structure.props", "nothing activates \"{}\"", prop->Name());
        }
    }

    // Whoever has taken food looks for a place to eat it until there is one, and nothing can interrupt the search.
    void CheckDining() const {
        const auto isBuffet = [](const InteractableObjectConfig& entry) {
            return entry.InteractableObjectId->Type() == InteractableObjectType::Buffet;
        };
        // The seat has to be among the initial objects. One that an upgrade adds later does not
        // count, since whoever takes food before then would search in vain until it comes.
        const auto isFreeSeat = [&](const InteractableObjectConfig& entry) {
            return entry.InteractableObjectId->Type() == InteractableObjectType::DiningPlace &&
                   !entry.LinkedProcess->ConsumesResources() &&
                   std::ranges::count(_building.InitialObjects(), entry.InteractableObjectId) > 0;
        };
        const auto& objects = _building.ObjectToProcessMappings();
        // Without a buffet nobody takes food to a seat here, so the seats are not judged.
        if (std::ranges::any_of(objects, isBuffet) && std::ranges::none_of(objects, isFreeSeat))
            Fail("initialObjects", "a buffet needs a dining place that costs nothing");
    }

    // Rates of production, and the rewards that are counted in them, are worked out from the panel's entries.
    void CheckProductionInfo() const {
        // One producing process is enough to bring the rule into force, and a building without any
        // may leave the panel empty.
        if (std::ranges::none_of(_building.Processes(), &BuildingProcessConfig::ProducesResources))
            return;
        // An empty list needs this report of its own, since the loop below then has no entry to
        // complain about.
        if (_building.ProductionInfo().empty())
            Fail("productionInfo", "a producing building must show a result and a duration");

        // A reference without a process counts neither as a result nor as a duration. With one,
        // the parameter's id must be the unique id of one of that process's own result resources.
        const auto isResult = [](const BuildingProcessParamRef& param) {
            return param.Process() && std::ranges::count(param.Process()->ResultResources(), param.ParamId(),
                                                         &BuildingProcessParamConfigBase::UniqueId) > 0;
        };
        const auto isDuration = [](const BuildingProcessParamRef& param) {
            return param.Process() && param.Process()->Duration().UniqueId() == param.ParamId();
        };
        // Each entry must show both by itself. If entry 0 shows just a result and entry 1 just a
        // duration, both are reported: the first for its missing duration, the second for its
        // missing result.
        for (int index = 0; const BuildingProductionInfoConfig& info : _building.ProductionInfo()) {
            const std::string field = fmt::format("productionInfo[{}]", index++);
            if (std::ranges::none_of(info.VisibleParams(), isResult))
                Fail(field, "a producing building must show a result");
            if (std::ranges::none_of(info.VisibleParams(), isDuration))
                Fail(field, "a producing building must show a duration");
        }
    }

    void CheckProcessResources() const {
        // Problems are filed under the process's key rather than the building's, so that the
        // report points to the asset with the faulty field.
        for (const BuildingProcessConfig* process : _building.Processes()) {
            for (const BuildingProcessResourceParamConfig& cost : process->RequiredResources())
                RequireResource(cost.Resource(), *process, "requiredResources");
            for (const BuildingProcessResourceParamConfig& result : process->ResultResources())
                RequireResource(result.Resource(), *process, "resultResources");
        }
    }

    // Entry `level` is the way up from that level.
    void CheckRequiredUpgrade(int level) const {
        const BuildingUpgradeStageRequirement& required = _building.Levels()[level]->UpgradeStageRequirement();
        // Levels below the start level are already behind the building, so what they ask for is
        // not judged: with a start level of 1, entry 0 is passed over.
        if (!required.IsUpgradeRequired() || level < _building.StartLevel())
            return;

        const std::string field = fmt::format("levels[{}].upgradeStageRequirement", level);
        const BuildingUpgradeConfig* upgrade = required.Upgrade();
        if (!upgrade)
            return Fail(field, "name the upgrade, or write false");
        // This comes before the stages are counted, because the stages of another building's
        // upgrade would be measured against the wrong levels.
        if (std::ranges::count(_building.Upgrades(), upgrade) == 0)
            return Fail(field, "\"{}\" is not an upgrade of this building", upgrade->Name());

        const auto& stages = upgrade->Stages();
        // The stages before the first shut one are those that can be completed at this level. If
        // stages need building levels 1, 2 and 4, then at level 2 the third is shut and `open` is
        // 2, so asking for 3 is reported: the level would wait for a stage that itself waits for a
        // higher level. With no shut stage, `open` is the number of stages, so asking for more
        // than exist is caught too.
        const auto firstShut = std::ranges::find_if(
            stages, [&](const BuildingUpgradeStage& stage) { return stage.RequiredBuildingLevel() > level; });
        if (const auto open = firstShut - stages.begin(); open < required.RequiredCompleteStagesCount())
            Fail(field, "only {} of the stages of \"{}\" can be completed at level {}", open, upgrade->Name(), level);
    }

    void CheckRequiredBuildings(int level) const {
        for (const auto& requirement : _building.Levels()[level]->Requirements()) {
            const auto* required = dynamic_cast<const RequirementHasBuildingWithLevel*>(requirement.get());
            // The lambda reads `required`, which is null for requirements of other kinds, so the
            // condition below has to test the pointer before the search calls it.
            const auto canMeet = [&](const BuildingConfig* other) {
                // A building fits by its structure and by how many levels it has, not by its start
                // level: a minimum of 3 needs at least three entries in its levels.
                return other->Structure() == required->GetBuildingType() &&
                       std::ssize(other->Levels()) >= required->MinLevel();
            };
            if (required && std::ranges::none_of(_city.Buildings(), canMeet)) {
                Fail(fmt::format("levels[{}].requirements", level), "{} has no \"{}\" with a level {}", _city.Id(),
                     required->GetBuildingType()->Key(), required->MinLevel());
            }
        }
    }

    void RequireResource(const CityResourceConfig* resource, const Asset& user, std::string_view field) const {
        // A null resource passes without a report. The caller names the user, so one test serves
        // the building, its upgrades and its processes.
        if (resource && std::ranges::count(_city.Resources(), resource) == 0)
            _report.Add(user.Key(), field, fmt::format("{} has no resource \"{}\"", _city.Id(), resource->Name()));
    }

    const CityConfig& _city;
    const BuildingConfig& _building;
    Report& _report;
};

// Each building resets the figures of its processes, and with them what another building's upgrades have added.
void CheckProcessOwners(const CityConfig& city, Report& report) {
    std::map<const BuildingProcessConfig*, const BuildingConfig*> owners;
    for (const BuildingConfig* building : city.Buildings()) {
        for (const BuildingProcessConfig* process : building->Processes()) {
            // emplace leaves an existing entry alone, so the first building in the city's order
            // stays the owner and each later one is reported against it. A building that lists a
            // process twice is reported against itself.
            if (const auto [owner, isFirst] = owners.emplace(process, building); !isFirst) {
                report.Add(building->Key(), "processes",
                           fmt::format("\"{}\" already belongs to {}", process->Key(), owner->second->Key()));
            }
        }
    }
}

// Buildings and resources are told apart by their icons, so none of them may wear another's.
void CheckIcons(const CityConfig& city, Report& report) {
    // One map serves both kinds, and the buildings claim first, so when a resource shares an icon
    // with a building, the resource gets the report.
    std::map<std::string, std::string> owners;
    const auto claim = [&](const AssetKey& icon, const std::string& user, std::string_view field) {
        // An unset icon is no claim, or any two users without one would clash.
        if (!icon)
            return;
        if (const auto [owner, isFirst] = owners.emplace(icon.Key(), user); !isFirst)
            report.Add(user, field, fmt::format("\"{}\" is already the icon of {}", icon.Key(), owner->second));
    };
    for (const BuildingConfig* building : city.Buildings())
        claim(building->Structure()->Icon(), building->Key(), "structure.icon");
    for (const CityResourceConfig* resource : city.Resources())
        claim(resource->IconAsset(), resource->Key(), "iconAsset");
}

// The ambience plays the types in turn, and stops for good at one that has no clip.
void CheckAmbience(const CityConfig& city, Report& report) {
    const CitySoundConfig* sounds = city.SoundConfig();
    if (!sounds)
        return;
    // The loop goes over the types rather than the config's entries, since a type that is missing
    // cannot be found by looking at what is there.
    for (const CityAmbientType type : EnumValues<CityAmbientType>()) {
        if (std::ranges::none_of(sounds->Ambients(), [type](const auto& ambient) { return ambient.Type() == type; }))
            report.Add(sounds->Key(), "ambients", fmt::format("no ambient of the type {}", EnumName(type)));
    }
}

// A new city takes over the heroes of the one before it.
void CheckHeroesRemain(const CityConfig& earlier, const CityConfig& later, Report& report) {
    for (const HeroConfig* hero : earlier.HeroCollection()->Heroes()) {
        // Each city is held against the one before it, so a hero that the second city drops is
        // reported there and is not asked of the third.
        if (!later.HeroCollection()->GetHeroConfig(hero->Guid())) {
            report.Add(later.Key(), "heroCollection",
                       fmt::format("the hero \"{}\" of {} is missing", hero->Guid(), earlier.Id()));
        }
    }
}

// A level's price is shown against the city's experience, which takes only whole amounts: a price with a fraction
// shows its decimals, and leaves them in the stock once paid.
void CheckHeroPrices(const CityConfig& city, Report& report) {
    const HeroCollectionConfig& heroes = *city.HeroCollection();
    for (const HeroConfig* hero : heroes.Heroes()) {
        // The price at a level is what it costs to leave it, so the highest level itself has none
        // to check.
        for (int level = 0; level < heroes.GetTotalMaxLevel(); ++level) {
            const BigDouble price = hero->GetExpPriceForLevel(level);
            if (price != price.Floor()) {
                report.Add(hero->Key(), "startExp",
                           fmt::format("its level {} costs {:g} experience to raise, which is not whole", level,
                                       price.ToDouble()));
                // One report for each hero is enough: with prices of 10, 12.5 and 15.5, level 1 is
                // named and level 2 is not looked at.
                break;
            }
        }
    }
}

} // namespace

void CheckCities(const AllCityConfigs& cities, Report& report) {
    const CityConfig* earlier = nullptr;
    for (const auto& [id, reference] : cities.Cities()) {
        // The load stands inside the guard, so a city that cannot be loaded becomes a problem
        // under its own key and the loop goes on to the next.
        report.Guarded(reference.Key(), [&] {
            const CityConfig& city = reference.Load();
            if (city.Id() != id)
                report.Add(city.Key(), "id", fmt::format("{} lists this city as \"{}\"", cities.Key(), id));
            if (earlier)
                CheckHeroesRemain(*earlier, city, report);
            // Set before the remaining checks, so that a throw in one of them still leaves this
            // city for the next to be compared with. If the second of three cities does not load,
            // the third is compared with the first. The pointer is used after this lambda has
            // returned, so the loaded city must stay alive.
            earlier = &city;

            CheckProcessOwners(city, report);
            CheckIcons(city, report);
            CheckAmbience(city, report);
            CheckHeroPrices(city, report);
            CheckQuests(city, report);
            for (const BuildingConfig* building : city.Buildings())
                BuildingRules(city, *building, report).Run();
            // Building the simulation brings out what its setup throws, or logs as an error. It
            // comes last because a throw ends the guarded action, and the checks after it would be
            // lost.
            CitySimulation(city).Dispose();
        });
    }
}

} // namespace ember::check
