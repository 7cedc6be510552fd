/*
 * Checks a city's loaded data and derives what is not authored. OnAfterLoad must run before the
 * merged gacha list is read, while the navigation graph waits until it is first asked for. The
 * layout is not required at load, so a city without one fails only when Layout or NavigationGraph
 * is called.
 */
#include "city/config/CityConfig.h"

#include "city/simulation/CityLayout.h"

namespace ember::city {

const CityLayout& CityConfig::Layout() const {
    if (!_layout)
        throw InvalidDataError("{}: layout: the city has none", Key());
    return *_layout;
}

const NavGraphData& CityConfig::NavigationGraph() const {
    // If baking throws, the pointer stays null and the next call bakes again.
    if (!_navigationGraph)
        _navigationGraph = std::make_shared<NavGraphData>(Layout().BakeNavigationGraph(*this));
    return *_navigationGraph;
}

void CityConfig::OnAfterLoad() {
    using session::RequireEntries;
    using session::RequireField;

    RequireField(!_id.empty(), "id");
    RequireField(_weatherConfig, "weatherConfig");
    RequireField(_heroExpResource, "heroExpResource");
    RequireField(_heroCollection, "heroCollection");
    RequireEntries(_resources, "resources");
    RequireEntries(_buildings, "buildings");
    RequireEntries(_bankGachas, "bankGachas");
    RequireEntries(_questGachas, "questGachas");
    for (const CityResourceValueConfig& stock : _initialResources)
        RequireField(stock.Type, "initialResources.type");

    // Assigning first replaces any earlier result, so a second run does not double the list.
    _allGachas = _bankGachas;
    _allGachas.insert(_allGachas.end(), _questGachas.begin(), _questGachas.end());
}

} // namespace ember::city
