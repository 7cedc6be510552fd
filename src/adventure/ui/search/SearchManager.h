#pragma once

#include "adventure/SearchResourceEvent.h"
#include "adventure/tags/TagSelector.h"
#include "adventure/ui/search/SearchConfig.h"
#include "base/Cancellation.h"
#include "foundation/GlobalEventManager.h"
#include "session/ItemId.h"

#include <functional>
#include <memory>
#include <vector>

namespace ember::city {
class BuildingConfig;
class CityCore;
} // namespace ember::city

namespace ember::advisor {
class AdvisorActionBase;
}

namespace ember::adventure {

class IAdventureContext;
class IEntity;

// Shows the player where a resource comes from. A building of the city that makes it, once built or buildable, is
// framed by the advisor with its production; otherwise the camera flies to the nearest map entity whose sure loot
// gives it, and the others round that one are highlighted too; when there is none, a notification says so. One search
// runs at a time: a request that comes meanwhile is dropped. The adventure's manager makes it with its services.
class SearchManager final : public Object, public ISubscriber<SearchResourceEvent> {
public:
    using Predicate = std::function<bool(const IEntity&, const city::ICityPrice&)>;

    explicit SearchManager(IAdventureContext& context);
    ~SearchManager() override;
    void Dispose();

    bool IsSearching() const { return _search; }
    void SearchResource(std::shared_ptr<const city::ICityPrice> price, Vec3 worldPosition);
    Task<> SearchResourceAsync(std::shared_ptr<const city::ICityPrice> price, Vec3 worldPosition,
                               CancellationToken token);

    std::vector<IEntity*> FindEntities(const TagSelector& selector) const;
    // The nearest entity whose sure loot gives that item.
    IEntity* FindEntity(session::ItemId itemId, Vec3 worldPosition, const Predicate& predicate = {}) const;
    // Brings the camera, zoomed, to the nearest source, with an arrow and a highlight; false when there is none.
    bool HighlightEntity(const city::ICityPrice& price, Vec3 worldPosition);
    bool HighlightEntity(session::ItemId itemId, Vec3 worldPosition, const Predicate& predicate = {});

    // Whether a sure drop of the entity's loot gives what the price asks for.
    static bool EntitiesFilterByResource(const IEntity& entity, const city::ICityPrice& price);
    // Reachable ones first, then those outside low fog, then the rest; the nearest of the first group there is.
    IEntity* FindResourceInEntities(const city::ICityPrice& price, Vec3 worldPosition,
                                    const Predicate& predicate = {}) const;
    // The same, with others within the configured radius of it, up to the configured count: those of its group,
    // nearest first, then, while there is room, those of the next group, and those of the last only when none was
    // found.
    std::pair<IEntity*, std::vector<IEntity*>> FindResourceInEntitiesWithAround(const city::ICityPrice& price,
                                                                                Vec3 worldPosition,
                                                                                const Predicate& predicate = {}) const;
    // The city's building that makes the resource, when it is built or may be built.
    static const city::BuildingConfig* FindResourceFactory(const city::CityCore& city, std::string_view resourceGuid);
    // The advisor's steps that show where the building makes it: its screen opened, then its production lit up.
    std::vector<std::function<std::shared_ptr<advisor::AdvisorActionBase>()>>
    GetHighlightBuildingProductionAdvisors(const city::BuildingConfig* building) const;

private:
    // The first of the city's buildings whose work makes the resource, whether or not it may be built yet.
    static const city::BuildingConfig* FindResourceProducer(const city::CityCore& city, std::string_view resourceGuid);

    struct Candidates {
        std::vector<IEntity*> reachable;
        std::vector<IEntity*> outsideFog;
        std::vector<IEntity*> inFog;
    };

    void OnEvent(const SearchResourceEvent& event) override;
    Candidates GatherCandidates(const city::ICityPrice& price, const Predicate& predicate) const;
    std::pair<IEntity*, std::vector<IEntity*>> GetFirstAndAround(std::vector<IEntity*>& priority,
                                                                 const std::vector<IEntity*>* second,
                                                                 const std::vector<IEntity*>* third) const;
    void HighlightAround(const std::vector<IEntity*>& entities) const;
    // The camera on it, zoomed, with an arrow and a highlight.
    void Point(IEntity& entity) const;
    void ShowNotFound(const city::ICityPrice& price) const;

    IAdventureContext& _context;
    bool _search = false;
    CancellationSource _cancellationTokenSource;
    SearchConfig _searchConfig;
};

} // namespace ember::adventure
