/*
 * Wraps a piece of news and its optional citizen in one event for the global bus.
 */
#include "city/viewmodels/CityNews.h"

#include "foundation/GlobalEventManager.h"

namespace ember::city {

void PostNews(CityNews news, std::shared_ptr<CitizenViewModel> citizen) {
    GlobalEventManager::Publish(CityNewsEvent{news, std::move(citizen)});
}

} // namespace ember::city
