#pragma once

namespace ember::city {

// Lets content and saves name the city's types. Each subfolder lists its own.
void RegisterCityTypes();

void RegisterBuildingScreenTypes();
void RegisterConfigTypes();
void RegisterEconomyTypes();
void RegisterMainScreenTypes();
void RegisterSimulationTypes();
void RegisterViewTypes();

} // namespace ember::city
