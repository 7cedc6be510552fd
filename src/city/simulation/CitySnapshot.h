/*
 * Groups the saved states of a city's parts with its clock, routines and counters in one plain
 * record.
 */
#pragma once

#include "city/simulation/Building.h"
#include "city/simulation/Citizen.h"
#include "city/simulation/CityHeroStorage.h"
#include "city/simulation/CityRandom.h"
#include "city/simulation/CityWeather.h"
#include "city/simulation/ResourceStorage.h"
#include "city/simulation/Train.h"

namespace ember::city {

// City::State: a whole city as the player's progress holds it. Named apart so that it can be declared ahead.
struct CitySnapshot {
    std::vector<Building::State> Buildings;
    std::vector<InteractableObject::State> OutdoorObjects;
    std::vector<Citizen::State> Citizens;
    CityHeroStorage::State Heroes;
    ResourceStorage::State Resources;
    // Stored whole, all four words of it, so that a restored city goes on with the same sequence
    // of draws.
    CityRandom Random;
    Train::State Train;
    CityWeather::State Weather;
    // A timer has no separate saved form: its four figures are the state.
    CityTimer CitizenSpawnTimer;
    int64_t Ticks = 0;
    int64_t Timestamp = 0;
    int64_t TimeToRoutineChange = 0;
    int64_t TotalMealCount = 0;
    int64_t CurrentMealIndex = 0;
    int64_t SpawnCount = 0;
    int64_t DeathCount = 0;
    int64_t HealCount = 0;
    int CitizenIdCounter = 0;
    CitizenRoutine CurrentRoutine{};
    CitizenRoutine NextRoutine{};
    // This list repeats the fields above, so a new field has to be added in both places.
    DESCRIBE(CitySnapshot, void, OmitZeros, Buildings, OutdoorObjects, Citizens, Heroes, Resources, Random, Train,
             Weather, CitizenSpawnTimer, Ticks, Timestamp, TimeToRoutineChange, TotalMealCount, CurrentMealIndex,
             SpawnCount, DeathCount, HealCount, CitizenIdCounter, CurrentRoutine, NextRoutine);
};

} // namespace ember::city
