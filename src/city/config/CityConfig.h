#pragma once

#include "city/config/BuildingConfig.h"
#include "city/config/CitizenParamsConfig.h"

namespace ember::adventure {
class AdventureConfig;
class CityAdventureConfig;
} // namespace ember::adventure

namespace ember::cutscenes {
class CityCutscenesConfig;
}

namespace ember::quests {
class QuestBoardConfig;
}

namespace ember::shop {
class GachaConfig;
}

namespace ember::city {

class CityLayout;
class CityWeatherConfig;
class HeroCollectionConfig;
class HeroConfig;
class NavGraphData;

// The seconds of a resource's production that one unit of energy is worth.
struct EnergyConversionConfig {
    const CityResourceConfig* Resource = nullptr;
    double ProductionDuration = 0;
    DESCRIBE(EnergyConversionConfig, void, Resource, ProductionDuration);
};

// A row of the inventory screen.
struct CityResourceInventoryConfig {
    const CityResourceConfig* Type = nullptr;
    session::Requirements VisibilityRequirements;
    DESCRIBE(CityResourceInventoryConfig, void, Type, VisibilityRequirements);

    void OnAfterLoad() { session::RequireField(Type, "type"); }
};

// A hero that a new city starts with.
class HeroInitialConfig {
public:
    const HeroConfig* Hero() const { return _hero; }
    int Level() const { return _level; }
    int Grade() const { return _grade; }
    // Null for an idle hero.
    const BuildingConfig* AssignedBuilding() const { return _assignedBuilding; }

    void OnAfterLoad() { session::RequireField(_hero, "hero"); }

private:
    const HeroConfig* _hero = nullptr;
    int _level = 1;
    int _grade = 1;
    const BuildingConfig* _assignedBuilding = nullptr;
    DESCRIBE(HeroInitialConfig, void, _hero, _level, _grade, _assignedBuilding);
};

// What must hold in this city, beyond the hero's own requirements, for the hero's shards to be drawn.
class HeroRequirementsConfig {
public:
    const HeroConfig* Hero() const { return _hero; }
    const session::Requirements& Requirements() const { return _requirements; }

private:
    const HeroConfig* _hero = nullptr;
    session::Requirements _requirements;
    DESCRIBE(HeroRequirementsConfig, void, _hero, _requirements);
};

// Everything authored about one city. `CityRuntimeConfig` is the levelled form that its simulation reads.
class CityConfig : public session::ConfigBase {
public:
    const std::string& Id() const { return _id; }
    std::string LocaleName() const { return _id + ".name"; }
    std::string DescriptionLocaleName() const { return _id + ".description"; }
    // What the quest book says once every quest of the city is finished.
    std::string CompleteLocaleName() const { return _id + ".complete"; }
    const AssetRef<Template>& Scene() const { return _scene; }
    // Null for a city without quests.
    const quests::QuestBoardConfig* QuestBoard() const { return _questBoard; }

    const std::vector<const shop::GachaConfig*>& BankGachas() const { return _bankGachas; }
    const std::vector<const shop::GachaConfig*>& QuestGachas() const { return _questGachas; }
    // The bank's, then the quests'.
    const std::vector<const shop::GachaConfig*>& AllGachas() const { return _allGachas; }

    // The longest absence that is simulated, in hours.
    int DefaultOfflineDurationLimit() const { return _defaultOfflineDurationLimit; }
    int PaidOfflineDurationLimit() const { return _paidOfflineDurationLimit; }
    // In gems.
    int MaxLevelUpBoostPrice() const { return _maxLevelUpBoostPrice; }

    const std::vector<const CityResourceConfig*>& Resources() const { return _resources; }
    const std::vector<CityResourceValueConfig>& InitialResources() const { return _initialResources; }
    const std::vector<EnergyConversionConfig>& EnergyConversion() const { return _energyConversion; }
    const std::vector<CityResourceInventoryConfig>& InventoryResources() const { return _inventoryResources; }

    const city::CitizenParamsConfig& CitizenParamsConfig() const { return _citizenParamsConfig; }
    // In real seconds.
    float NewCitizenSpawnDelay() const { return _newCitizenSpawnDelay; }

    // The train is one of them.
    const std::vector<const BuildingConfig*>& Buildings() const { return _buildings; }
    const std::vector<OutdoorInteractableObjectConfig>& OutdoorObjects() const { return _outdoorObjects; }
    // Where the buildings stand. Throws for a city that has none.
    const CityLayout& Layout() const;
    // Baked from the layout on first use. Throws when the layout does not fit the city.
    const NavGraphData& NavigationGraph() const;
    const CityWeatherConfig* WeatherConfig() const { return _weatherConfig; }
    // Null for a silent city.
    const CitySoundConfig* SoundConfig() const { return _soundConfig; }
    // Null for a city without cutscenes.
    const cutscenes::CityCutscenesConfig* Cutscenes() const { return _cutscenesConfig; }
    // The land round the city: null for a city without one.
    const adventure::AdventureConfig* AdventureConfig() const { return _adventureConfig; }
    // The city's own goals on its land; null where it has none.
    const adventure::CityAdventureConfig* CityAdventureConfig() const { return _cityAdventureConfig; }

    const CityResourceConfig* HeroExpResource() const { return _heroExpResource; }
    const HeroCollectionConfig* HeroCollection() const { return _heroCollection; }
    const std::vector<HeroInitialConfig>& InitialHeroes() const { return _initialHeroes; }
    const std::vector<HeroRequirementsConfig>& HeroRequirements() const { return _heroRequirements; }
    // After this many random draws of familiar heroes, the next is of a hero not yet unlocked.
    int HeroMaxGuaranteed() const { return _heroMaxGuaranteed; }

    void OnAfterLoad();

private:
    std::string _id;
    AssetRef<Template> _scene;
    const quests::QuestBoardConfig* _questBoard = nullptr;
    std::vector<const shop::GachaConfig*> _bankGachas;
    std::vector<const shop::GachaConfig*> _questGachas;
    int _defaultOfflineDurationLimit = 2;
    int _paidOfflineDurationLimit = 6;
    int _maxLevelUpBoostPrice = 100;
    std::vector<const CityResourceConfig*> _resources;
    std::vector<CityResourceValueConfig> _initialResources;
    std::vector<EnergyConversionConfig> _energyConversion;
    std::vector<CityResourceInventoryConfig> _inventoryResources;
    city::CitizenParamsConfig _citizenParamsConfig;
    float _newCitizenSpawnDelay = 300;
    std::vector<const BuildingConfig*> _buildings;
    std::vector<OutdoorInteractableObjectConfig> _outdoorObjects;
    const CityLayout* _layout = nullptr;
    const CityWeatherConfig* _weatherConfig = nullptr;
    const CitySoundConfig* _soundConfig = nullptr;
    const cutscenes::CityCutscenesConfig* _cutscenesConfig = nullptr;
    const adventure::AdventureConfig* _adventureConfig = nullptr;
    const adventure::CityAdventureConfig* _cityAdventureConfig = nullptr;
    const CityResourceConfig* _heroExpResource = nullptr;
    const HeroCollectionConfig* _heroCollection = nullptr;
    std::vector<HeroInitialConfig> _initialHeroes;
    std::vector<HeroRequirementsConfig> _heroRequirements;
    int _heroMaxGuaranteed = 0;
    DESCRIBE(CityConfig, ConfigBase, _id, _scene, _questBoard, _bankGachas, _questGachas, _defaultOfflineDurationLimit,
             _paidOfflineDurationLimit, _maxLevelUpBoostPrice, _resources, _initialResources, _energyConversion,
             _inventoryResources, _citizenParamsConfig, _newCitizenSpawnDelay, _buildings, _outdoorObjects, _layout,
             _weatherConfig, _soundConfig, _cutscenesConfig, _adventureConfig, _cityAdventureConfig, _heroExpResource,
             _heroCollection, _initialHeroes, _heroRequirements, _heroMaxGuaranteed);

    mutable std::shared_ptr<const NavGraphData> _navigationGraph;

    std::vector<const shop::GachaConfig*> _allGachas;
};

} // namespace ember::city
