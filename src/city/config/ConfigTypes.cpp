/*
 * Hands the city's config types to RegisterTypes, grouped by subject: root configs, buildings,
 * upgrades, weather, heroes and notifications. The function takes nothing, returns nothing and
 * keeps no state of its own, so the type lists are its whole content.
 */
#include "city/CityTypes.h"

#include "adventure/AdventureConfig.h"
#include "base/TypeOf.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/config/CityNotificationsConfig.h"
#include "city/config/CityWeatherConfig.h"
#include "city/config/HeroAnimationConfig.h"
#include "city/config/HeroCollectionConfig.h"
#include "city/simulation/CityLayout.h"
#include "cutscenes/CutsceneConfig.h"
#include "quests/QuestBoardConfig.h"
#include "shop/GachaConfig.h"

namespace ember::city {

void RegisterConfigTypes() {
    RegisterTypes<AllCityConfigs, CityConfig, CityResourceConfig, CitySoundConfig>();
    // Plain and train buildings are separate types here, and CityRuntimeConfig later tells them
    // apart with a dynamic_cast.
    RegisterTypes<BuildingConfig, TrainBuildingConfig, BuildingLevelConfig, TrainLevelConfig, BuildingStructureBase,
                  BuildingStructureTrain, SpecializationConfig, PropsObjectId, InteractableObjectId,
                  BuildingProcessConfig>();
    RegisterTypes<BuildingUpgradeConfig, BuildingProcessParamCurveGeom, BuildingProcessParamCurveArithmetic,
                  BuildingMoveSpeedCurve, AddInteractableObjectUpgradeReward, AddPropsObjectUpgradeReward,
                  ParamsMultiplierUpgradeReward, ParamsAdditionalUpgradeReward, ProductionMultiplierUpgradeReward>();
    // WeatherDisasterConfigBase is not listed, only the three final kinds that can stand behind
    // the pointers in CityWeatherConfig's disasters.
    RegisterTypes<CityWeatherConfig, WeatherStormConfig, WeatherIceStormConfig, WeatherTriggerIceStormConfig>();
    // The rarity, class and obtain source entries are not listed; HeroCollectionConfig holds them
    // by value. The shared base HeroAnimationConfig is left out too, in favour of its two final
    // forms.
    RegisterTypes<HeroCollectionConfig, HeroConfig, CityHeroAnimationConfig, AdventureHeroAnimationConfig>();
    RegisterTypes<CityNotificationsConfig, BlizzardNotificationConfig, CitizenDiedNotificationConfig,
                  CitizenDiseaseNotificationConfig, CitizenSavedNotificationConfig, CitizenSpawnedNotificationConfig,
                  ConstructionNotificationConfig, DawnNotificationConfig, FreeWorkplaceNotificationConfig,
                  HungerNotificationConfig, IceStormNotificationConfig, LowFuelNotificationConfig,
                  LunchTimeNotificationConfig, NightNotificationConfig, OutOfFuelNotificationConfig,
                  QuestCompletedNotificationConfig, QuestSpawnedNotificationConfig>();
}

} // namespace ember::city
