#pragma once

namespace ember::city {

// Lets content and saves name the city's types. Each subfolder lists its own.
void RegisterCityTypes();

void RegisterBuildingScreenTypes();
void RegisterConfigTypes();
void RegisterEconomyTypes();
void RegisterHeroScreenTypes();
void RegisterMainScreenTypes();
void RegisterPopupTypes();
void RegisterSimulationTypes();
void RegisterViewTypes();

} // namespace ember::city
