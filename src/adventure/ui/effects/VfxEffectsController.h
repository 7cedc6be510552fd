#pragma once

#include "adventure/ui/effects/VfxConfig.h"
#include "adventure/ui/effects/VfxEffect.h"
#include "base/Cancellation.h"
#include "foundation/GlobalEventManager.h"

#include <memory>
#include <vector>

namespace ember::inline engine {
class Renderer;
class Template;
} // namespace ember::inline engine

namespace ember::adventure {

struct EntityEvent;

// Ends a highlight when disposed. Disposing it twice does nothing.
class IEffectHandle {
public:
    virtual ~IEffectHandle() = default;
    virtual void Dispose() = 0;
};

// The adventure map's short effects and its two highlights. Effects come from one pool per kind, reused newest first,
// so repeated effects make no new objects. A circle highlight lays effects under an object's meshes; a material
// highlight makes the object's own colour pulse, in step with every other, through its renderers' own values, so no
// material is copied. The adventure's manager owns it, steps it each frame and disposes it with the context. A map
// entity whose destruction begins takes its permanent circles along; the others end by themselves.
class VfxEffectsController final : public Object, public ISubscriber<EntityEvent> {
public:
    explicit VfxEffectsController(VfxRuntimeConfig config);
    ~VfxEffectsController() override;

    // Loads the templates in the configuration's order. A load that fails ends it, leaving later kinds without a pool.
    Task<> InitializeAsync(CancellationToken token);

    // Logs a kind without a template.
    void Play(VfxEffectType type, VfxEffectContext context);
    // Fails for a kind without a template. A permanent effect ends as soon as it shows, and stays in use.
    Task<> PlayAsync(VfxEffectType type, VfxEffectContext context);
    // A circle under each skinned mesh of the object and under its first plain mesh.
    void PlayCircleHighlight(const SceneObject& object, EffectDuration effectDuration,
                             std::optional<Quat> overrideRotation = std::nullopt, float delay = 0);
    // For the configured selection time.
    void PlayMaterialHighlight(SceneObject* object);
    // Until `lifeDuration` seconds of game time have passed, or for good when it is 0 or less, unless the handle is
    // disposed first. An object that is highlighted already keeps its handle and its end.
    std::shared_ptr<IEffectHandle> CreateMaterialHighlight(SceneObject* object, float lifeDuration);
    // Takes back every effect of the kind that plays or stays.
    void RemoveEffects(VfxEffectType type);
    // Takes back the permanent circles under the object and under its children.
    void RemoveCircles(const SceneObject& object);

    void Update();
    void Dispose();

    void OnEvent(const EntityEvent& event) override;

    // How many effects of the kind wait in the pool, and how many play.
    int FreeCount(VfxEffectType type) const;
    int UsedCount(VfxEffectType type) const;
    size_t HighlightCount() const { return _highlightHandles.size(); }

private:
    class HighlightHandle;
    using Pool = std::vector<Handle<VfxEffect>>;

    Handle<VfxEffect> GetOrCreate(VfxEffectType type);
    void PushToPool(VfxEffectType type, const Handle<VfxEffect>& effect);
    void PlayCircle(const SceneObject& renderer, Bounds meshBounds, EffectDuration effectDuration,
                    std::optional<Quat> overrideRotation, float delay);
    Color CurrentColor() const;

    struct Circle {
        VfxEffectType Type;
        Handle<VfxEffect> Effect;
        Handle<const SceneObject> Around;
    };

    Handle<SceneObject> _effectsContainer;
    CancellationSource _cancellationTokenSource;
    OrderedMap<VfxEffectType, Pool> _free;
    OrderedMap<VfxEffectType, Pool> _used;
    OrderedMap<VfxEffectType, const Template*> _templates;
    // Insertion-ordered, since they are walked.
    std::vector<std::shared_ptr<HighlightHandle>> _highlightHandles;
    // The circles that play or stay, with what each lies under.
    std::vector<Circle> _circles;
    VfxRuntimeConfig _config;
};

} // namespace ember::adventure
