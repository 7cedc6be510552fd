#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/ui/markers/MarkerModels.h"
#include "base/OrderedMap.h"
#include "foundation/GlobalEventManager.h"

namespace ember::adventure {

// The one place that makes and removes markers, each under a key of its caller's choosing, at most one a key: showing
// again under a key keeps the marker there and restarts its lifetime. The key is taken as soon as a marker's creation
// begins, so that a hide or a second show meanwhile acts on it. A marker keyed by an entity's instance id goes as soon
// as that entity begins to be destroyed. One per adventure context, which serves the city's buildings too.
class MarkersController final : public Object, public ISubscriber<EntityEvent> {
public:
    explicit MarkersController(IAdventureContext& context);
    ~MarkersController() override;

    void Initialize();
    void Show(std::shared_ptr<MarkerPointerModel> model);
    // A marker over one of the city's buildings: the main screen draws the buildings' own widgets (a count, a level,
    // Build) above the land's canvas, so it stands just above that screen, and still beneath every window over it.
    void ShowOverCity(std::shared_ptr<MarkerPointerModel> model);
    // Ends when the marker has gone.
    Task<> ShowInternal(std::shared_ptr<MarkerPointerModel> model);
    // At once, with no hide animation. Nothing for a key without a marker.
    void Hide(const MarkerKey& key);
    void HideAll();
    void Dispose();

    bool IsShown(const MarkerKey& key) const { return _models.contains(key); }
    size_t Count() const { return _models.size(); }

private:
    void OnEvent(const EntityEvent& event) override;
    const AssetRef<Template>& TemplateOf(MarkerType type) const;

    IAdventureContext& _context;
    OrderedMap<MarkerKey, std::shared_ptr<MarkerPointerModel>> _models;
    MarkersConfig _markersConfig;
};

} // namespace ember::adventure
