#pragma once

#include <memory>

// What the view models tell the interface over the global bus, since they know no screen.
namespace ember::city {

class CitizenViewModel;

// Each is named after the kind of notification that reports it.
enum class CityNews {
    Blizzard,
    IceStorm,
    CitizenDied,
    CitizenSaved,
    CitizenSpawned,
    CitizenDisease,
    Hunger,
    FreeWorkplace,
    Construction,
    Dawn,
    LunchTime,
    Night,
    LowFuel,
    OutOfFuel,
};

// For the notification feed. Some news comes while the city's view model is still being built.
struct CityNewsEvent {
    CityNews News;
    // The newcomer, for CitizenSaved and CitizenSpawned.
    std::shared_ptr<CitizenViewModel> Citizen;
};

// The player asked for a worker, and everybody without work is homeless. The main screen says "need_more_dwellings".
struct NeedMoreDwellingsEvent {};

// The player asked for a worker, and got none. The main screen says "need_more_workers".
struct NeedMoreWorkersEvent {};

void PostNews(CityNews news, std::shared_ptr<CitizenViewModel> citizen = {});

} // namespace ember::city
