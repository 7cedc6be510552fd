/*
 * Plays the opening of a city on a fresh simulation and reports where the content breaks what the
 * tutorials rely on. The land, the watchtower and the quest are checked from configuration alone.
 * Then the simulated city goes through the opening's steps, and their order matters because loot
 * and building change the stock that later price checks read. A failed check is reported and the
 * run goes on where it can, so one run may show several problems.
 */
#include "check/ContentCheck.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/grid/MapGrid.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/economy/CityPrices.h"
#include "city/economy/CityResourceRewards.h"
#include "city/root/CitySimulation.h"
#include "city/simulation/Building.h"
#include "city/simulation/City.h"
#include "city/simulation/InteractableObject.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "quests/QuestBoardConfig.h"
#include "session/Reward.h"
#include "tutorial/OpeningLoot.h"
#include "tutorial/scripts/MapTutorials.h"
#include "tutorial/scripts/ObstacleTutorials.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace ember::check {
namespace {

using namespace city;

// The limit is inclusive: a first site that takes 60 s passes, one that takes 61 s is reported.
constexpr int64_t LongestFirstBuildSeconds = 60;

const std::string& NameOf(const Building& building) {
    return building.Config().Balance->Name();
}

// Inactive work places do not count, so the result describes the building as it stands at the
// moment of the call. CheckWorkPlace asks after Build for that reason.
int WorkPlaces(const Building& building) {
    return static_cast<int>(std::ranges::count_if(building.Objects(), [](const auto& object) {
        return object->Type() == InteractableObjectType::WorkPlace && object->IsActive();
    }));
}

// The first site after `after` that the stock pays for now.
Building* NextSite(const City& city, const Building* after) {
    // With no `after` the search is open from the first building; otherwise it opens just past
    // `after`. For buildings A, B, C and `after` = B only C is considered, even if A is unbuilt
    // and affordable.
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
    // LevelUp must come first, since the second call completes the level-up that this one starts.
    site.LevelUp();
    site.ForceCompleteLevelUp();
}

// The resources that a slot of the obstacle's price asks for.
bool AsksFor(const adventure::EntityConfig& config, std::string_view guid) {
    // An entity without a cost asks for nothing. Prices that are not city resources fail the cast
    // and are passed over; one slot with the right guid is enough, whatever its amount.
    const auto* cost = config.Find<adventure::InteractionCost>();
    return cost && std::ranges::any_of(cost->Prices, [&](const auto& price) {
               const auto* resource = dynamic_cast<const ICityResource*>(price.get());
               return resource && resource->Guid() == guid;
           });
}

// Whether taking it surely gives some of the item, whatever else it gives.
bool SurelyGives(const adventure::EntityConfig& config, session::ItemId item) {
    // One and the same loot entry must be certain and hold the item. Two entries of energy at 0.5
    // each do not add up to a sure one, and a certain entry of something else does not help.
    const auto* reward = config.Find<adventure::InteractionReward>();
    return reward && std::ranges::any_of(reward->Loot, [&](const city::Loot& loot) {
               const auto* given = dynamic_cast<const session::IItemResource*>(loot.Reward().get());
               return loot.Probability() >= 1 && given && given->GetItemId() == item;
           });
}

// The id may stand among the main quests, the side quests or in the chain of a hidden one.
bool IsQuestOf(const quests::QuestBoardConfig& board, std::string_view id) {
    const auto listed = [&](const std::vector<quests::QuestConfig>& quests) {
        return std::ranges::any_of(quests, [&](const quests::QuestConfig& quest) { return quest.Id() == id; });
    };
    return listed(board.Main()) || listed(board.Side()) ||
           std::ranges::any_of(board.Hidden(), [&](const auto& hidden) { return listed(hidden.Chain()); });
}

// What the first city's tutorials take for granted, played out on a new city: the iron of the land's first deposit
// and the train's first upgrade, then two sites that the stock pays for one after the other, each with one work place,
// a person for each, and the boards of the land's first cache, with which the stock pays for the kitchen.
class TutorialRules {
public:
    TutorialRules(const CityConfig& config, Report& report)
        : _config(config), _land(tutorial::OpeningLoot::LandOf(config)), _report(report) {}

    void Run() {
        // Without a land this is reported once, the steps that need one are skipped, and the city
        // is still played through.
        if (_land)
            CheckLand(*_land);
        else
            Fail("no land round the city, where its tutorials send the first heroes");
        CheckWatchtower();
        CheckQuest();
        CitySimulation simulation(_config);
        City& city = simulation.GetCity();
        // The iron goes into the stock before the train is checked, because the first upgrade is
        // meant to be paid with it.
        if (_land)
            tutorial::OpeningLoot::Take(*_land, tutorial::OpeningLoot::IronTag, _config, city);
        CheckTrain(city);
        Building* first = NextSite(city, nullptr);
        if (!first) {
            Fail("no site that the starting stock pays for, for the first building tutorial");
        } else {
            // The build time is looked up by the site's present level, so it is read before Build
            // raises that level.
            CheckFirstSite(*first);
            Build(*first);
            CheckWorkPlace(*first, "first");
            // Searched only once the first site is built, so that the prices are held against the
            // stock as it is then.
            Building* second = NextSite(city, first);
            if (!second) {
                Fail("no second site that the stock pays for once \"{}\" is built", NameOf(*first));
            } else {
                Build(*second);
                CheckWorkPlace(*second, "second");
            }
        }
        // The boards come after both sites, so they cannot help to pay for either of them and hide
        // a starting stock that is too small.
        if (_land)
            tutorial::OpeningLoot::Take(*_land, tutorial::OpeningLoot::BoardsTag, _config, city);
        const auto kitchen =
            std::ranges::find_if(city.Buildings(), [](const auto& building) { return NameOf(*building) == "Kitchen"; });
        // The end test must stay first, as the next branch dereferences the iterator. A kitchen
        // that already stands passes without a price check, for example when it was one of the two
        // sites just built.
        if (kitchen == city.Buildings().end())
            Fail("no building named \"Kitchen\", whose worker a tutorial asks for");
        else if (!(*kitchen)->IsBuilt() && !(*kitchen)->IsLevelUpPriceSatisfied())
            Fail("the stock, with the boards of \"{}\", does not pay for the kitchen",
                 tutorial::OpeningLoot::BoardsTag);
        // Two sites with one work place each and the kitchen's worker make three, so exactly three
        // people pass.
        if (city.Citizens().Count() < 3)
            Fail("{} people at the start, but the tutorials put three to work", city.Citizens().Count());
        // This comes last because `city`, `first` and `kitchen` all refer into the simulation. No
        // branch above returns early; one that did would have to dispose of it too.
        simulation.Dispose();
    }

private:
    // The format string is checked against its arguments when compiled, so a wrong placeholder
    // does not build.
    template <class... Args>
    void Fail(fmt::format_string<const Args&...> reason, const Args&... arguments) {
        _report.Add(_config.Key(), "buildings", fmt::format(reason, arguments...));
    }

    template <class... Args>
    void FailOnLand(fmt::format_string<const Args&...> reason, const Args&... arguments) {
        // Needs `_land`, so it may be called only from CheckLand and what that calls, which run
        // when there is a land.
        _report.AddAt(_land->Key() + ".map", fmt::format(reason, arguments...));
    }

    // The entities that the scripts look for, each with what its script takes for granted.
    void CheckLand(const adventure::MapGrid& land) {
        using tutorial::OpeningLoot::FirstTagged;
        for (const std::string_view tag : {tutorial::OpeningLoot::IronTag, tutorial::OpeningLoot::BoardsTag}) {
            const adventure::TextMapEntity* placed = FirstTagged(land, tag);
            // The checks below all read the placed entity, so a missing one is reported and the
            // loop goes on to the next tag.
            if (!placed) {
                FailOnLand("no entity tagged \"{}\", to which a tutorial sends the first heroes", tag);
                continue;
            }
            if (!land.PlacedConfig(*placed).Find<adventure::IsObstacle>())
                FailOnLand("\"{}\" is no obstacle, which a hero works and takes away", tag);
            // The null test comes first: a position without a cell is reported just as one under
            // high fog.
            if (const adventure::GridCell* cell = land.GetCell(placed->Position); !cell || cell->HighFog())
                FailOnLand("\"{}\" lies under high fog, but a tutorial sends a hero to it at once", tag);
            // Only loot that is certain counts here, because Run later pays for the train and the
            // kitchen with what these two entities give.
            if (tutorial::OpeningLoot::SureLoot(land, tag).empty())
                FailOnLand("\"{}\" surely gives nothing, but the opening is paid with what it gives", tag);
            CheckOwnId(land, *placed, tag);
        }

        // This entity is found by its instance id, not by a tag, and must also carry the component
        // that makes it a reachable target.
        const auto gate = std::ranges::find(land.Placements(), tutorial::Tutorial6Energy::EntityId,
                                            &adventure::TextMapEntity::InstanceId);
        if (gate == land.Placements().end())
            FailOnLand("no entity {}, whose coming in reach the energy tutorial waits for",
                       tutorial::Tutorial6Energy::EntityId);
        else if (!land.PlacedConfig(*gate).Find<adventure::EntityReachableTarget>())
            FailOnLand("entity {} does not say when it comes in reach, which the energy tutorial waits for",
                       tutorial::Tutorial6Energy::EntityId);
        // For these only presence is asked. The second text of each pair ends the message, so it
        // has to read on after the colon.
        const std::pair<std::string_view, std::string_view> pointedAt[] = {
            {tutorial::Tutorial6Energy::EnergyTag, "the energy tutorial points at it"},
            {tutorial::Tutorial72BlockerBuild::BRIDGE_TAG, "the bridge's tutorial leads to its clearing"},
            {tutorial::TutorialRepairFunicular::FUNICULAR_TAG, "the funicular's tutorial shows it"}};
        for (const auto& [tag, why] : pointedAt)
            if (!FirstTagged(land, tag))
                FailOnLand("no entity tagged \"{}\": {}", tag, why);
        // A missing source was already reported by the loop above, so a null one is passed over
        // here without a second report.
        if (const adventure::TextMapEntity* source = FirstTagged(land, tutorial::Tutorial6Energy::EnergyTag);
            source && !SurelyGives(land.PlacedConfig(*source), session::ItemId::Energy))
            FailOnLand("\"{}\" surely gives no energy, but the energy tutorial marks it as a source of it",
                       tutorial::Tutorial6Energy::EnergyTag);
        // The bridge and the funicular alone answer taps while their tutorials ask for them.
        for (const std::string_view tag :
             {tutorial::Tutorial72BlockerBuild::BRIDGE_TAG, tutorial::TutorialRepairFunicular::FUNICULAR_TAG})
            if (const adventure::TextMapEntity* placed = FirstTagged(land, tag))
                CheckOwnId(land, *placed, tag);

        // Here the bridge is sought by the name of its config, whereas the checks above go by tag.
        // The first placement with that config is the one judged.
        const auto bridge = std::ranges::find_if(land.Placements(), [&](const adventure::TextMapEntity& placed) {
            return land.PlacedConfig(placed).Name() == tutorial::Tutorial7Blocker::BridgeConfig;
        });
        if (bridge == land.Placements().end())
            FailOnLand("no obstacle \"{}\", whose lacking planks a tutorial searches for",
                       tutorial::Tutorial7Blocker::BridgeConfig);
        else if (!AsksFor(land.PlacedConfig(*bridge), tutorial::Tutorial7Blocker::PlanksGuid))
            FailOnLand("\"{}\" asks for no planks, whose search a tutorial shows",
                       tutorial::Tutorial7Blocker::BridgeConfig);
        // This reads the city's buildings, not the land, and so reports through Fail; it still
        // runs only when the city has a land.
        CheckPlanksProduced();
    }

    // While its tutorial waits for the tap on it, the target alone answers taps on the land: its tap restriction
    // admits the entities that wear the target's id, which its view gives.
    void CheckOwnId(const adventure::MapGrid& land, const adventure::TextMapEntity& target, std::string_view tag) {
        const std::string& id = ViewId(target);
        // Stops here, since the entities without an id all give the same empty string and would be
        // counted as sharing it.
        if (id.empty()) {
            FailOnLand("\"{}\" has no id of its own in its view, so its tutorial cannot let it alone be tapped", tag);
            return;
        }
        // The target is itself among the placements, so a count of 1 means that its id is its own.
        // With 3 wearers the message speaks of 2 others.
        const auto wearers = std::ranges::count_if(
            land.Placements(), [&](const adventure::TextMapEntity& placed) { return ViewId(placed) == id; });
        if (wearers > 1)
            FailOnLand("\"{}\" shares its id \"{}\" with {} other entities, which its tutorial lets be tapped too", tag,
                       id, wearers - 1);
    }

    // The id that the view of a placed entity gives it; empty when it gives none.
    const std::string& ViewId(const adventure::TextMapEntity& placed) {
        // The function returns a reference, so the empty answer needs a string that outlives the
        // call.
        static const std::string none;
        const auto* view = _land->PlacedConfig(placed).Find<adventure::EntityViewReference>();
        if (!view || !view->Reference)
            return none;
        // Views are cached by their key, so placements that share a view load it once and get the
        // same id. A new entry starts empty and stays so if the view has no MapEntity, which keeps
        // that answer cached too.
        const auto [known, isNew] = _viewIds.try_emplace(view->Reference.Key());
        if (isNew) {
            // The id is read from an instance of the view. The shelf is made inactive before the
            // view is instantiated under it, so the instance is never placed under an active
            // parent.
            const Handle<SceneObject> shelf = SceneObject::Create("Shelf");
            shelf->SetActive(false);
            if (const Handle<adventure::MapEntity> entity =
                    view->Reference.Load().Instantiate(shelf)->GetComponent<adventure::MapEntity>())
                known->second = entity->Guid();
            // By now the id has been copied into the map, so nothing refers to the instance, which
            // goes together with its shelf.
            shelf->DestroyNow();
        }
        return known->second;
    }

    // The search for the bridge's planks, and the night's and the meal's tutorials with it, show their producer.
    void CheckPlanksProduced() {
        // The first process that yields planks settles it. Results without a resource are skipped,
        // and the guid is the same one that the bridge's price is checked for.
        for (const BuildingConfig* building : _config.Buildings())
            for (const BuildingProcessConfig* process : building->Processes())
                for (const auto& result : process->ResultResources())
                    if (result.Resource() && result.Resource()->Guid() == tutorial::Tutorial7Blocker::PlanksGuid)
                        return;
        Fail("no building makes the bridge's planks, whose producer the search and the hours' tutorials show");
    }

    void CheckWatchtower() {
        const std::string_view name = tutorial::Tutorial72BlockerBuild::Watchtower;
        // Name and type must fit the same building. The test for a structure guards the call after
        // it, so a building without one simply does not match.
        const bool found = std::ranges::any_of(_config.Buildings(), [&](const BuildingConfig* building) {
            return building->Name() == name && building->Structure() &&
                   building->Structure()->Type() == BuildingType::Watchtower;
        });
        if (!found)
            Fail("no building \"{}\" of the watchtower's type, once it stands the bridge's tutorial leads on", name);
    }

    void CheckQuest() {
        const std::string_view id = tutorial::TutorialRepairFunicular::TRIGGER_QUEST_ID;
        // A city with no quest board is reported just like one whose board lacks the quest.
        if (!_config.QuestBoard() || !IsQuestOf(*_config.QuestBoard(), id))
            Fail("no quest \"{}\", once it is finished the funicular's tutorial shows the funicular", id);
    }

    void CheckTrain(City& city) {
        const auto train = std::ranges::find_if(city.Buildings(), [](const auto& b) { return NameOf(*b) == "Train"; });
        // A missing train and an unbuilt one get the same message. The return is needed because
        // the rest dereferences the iterator.
        if (train == city.Buildings().end() || !(*train)->IsBuilt()) {
            Fail("no standing building named \"Train\", whose upgrade the first tutorials ask for");
            return;
        }
        const auto& upgrades = (*train)->Config().Upgrades;
        // This test guards the index below. Only the first upgrade has to be affordable; later
        // ones are not looked at.
        if (upgrades.IsEmpty())
            Fail("the train has no upgrade for its tutorial to press");
        else if (!(*train)->IsUpgradePriceSatisfied(upgrades[0]))
            Fail("the starting stock, with the iron of \"{}\", does not pay for the train's first upgrade",
                 tutorial::OpeningLoot::IronTag);
    }

    void CheckFirstSite(const Building& site) {
        const BuildingRuntimeConfig& config = site.Config();
        const auto seconds = static_cast<int64_t>(config.Balance->Levels().at(config.Level)->LevelUpDuration());
        // Zero is refused as well, since the tutorial needs a countdown to wait for: 0 s is
        // reported, 1 s to 60 s pass.
        if (seconds <= 0 || seconds > LongestFirstBuildSeconds)
            Fail("the first site, \"{}\", takes {} s to build: a tutorial waits for it", NameOf(site), seconds);
    }

    void CheckWorkPlace(const Building& site, std::string_view which) {
        // Exactly one is wanted: a site with none leaves the tutorial nothing to fill, and one
        // with two would not be full after it.
        if (WorkPlaces(site) != 1)
            Fail("the {} site, \"{}\", has {} work places; its tutorial fills one", which, NameOf(site),
                 WorkPlaces(site));
    }

    const CityConfig& _config;
    // Null when the city has no land. CheckLand and its helpers rely on it being set, and Run
    // tests it before calling them.
    const adventure::MapGrid* _land;
    Report& _report;
    // Ids by view key. CheckOwnId holds a reference to one id while it asks for the others, which
    // may add entries; std::map keeps such references valid on insertion, while a vector or a flat
    // map would not.
    std::map<std::string, std::string, std::less<>> _viewIds;
};

} // namespace

// Each call makes its own rules object, so the cached view ids last for one city's run.
void CheckTutorialCity(const CityConfig& city, Report& report) {
    TutorialRules(city, report).Run();
}

} // namespace ember::check
