/*
 * Runs the map's effects in two separate ways. Template effects come from a pool for each kind,
 * are placed and played, and go back when their life time ends or, if permanent, when they are
 * removed; those lying under an object are also listed with it, so that an entity's destruction
 * can return them. Material highlights instead override the base colour of an object's renderers,
 * and `Update` recolours them until they end. A kind can play only after `InitializeAsync` has
 * loaded it.
 */
#include "adventure/ui/effects/VfxEffectsController.h"

#include "adventure/AdventureEvents.h"
#include "adventure/entities/IEntity.h"
#include "base/Log.h"
#include "city/root/WorldEntity.h"
#include "engine/FrameTime.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cmath>

namespace ember::adventure {
namespace {

constexpr ShaderId BaseColor = "_BaseColor";
constexpr size_t PoolCapacity = 16;

float GameTime() {
    return static_cast<float>(Time().Now());
}

// The colour may be set in the material itself or only be a default of its shader. Renderers with
// neither are left out of the highlight.
bool HasBaseColor(const Renderer& renderer) {
    const std::shared_ptr<const Material>& material = renderer.GetMaterial();
    if (!material)
        return false;
    return material->Find(BaseColor) || (material->GetShader() && material->GetShader()->Defaults().Find(BaseColor));
}

bool IgnoresHighlight(const SceneObject& object) {
    const Handle<VfxEffectComponent> settings = object.GetComponent<VfxEffectComponent>();
    return settings && settings->IgnoreHighlight();
}

} // namespace

// One object's pulse. Each renderer keeps the colour of its own that it had, which comes back when the highlight ends.
class VfxEffectsController::HighlightHandle final : public IEffectHandle {
public:
    // A null object makes an inert handle: it has no renderers and no end time, and disposing it
    // changes no colour.
    HighlightHandle(Color startColor, SceneObject* object, std::function<void(HighlightHandle&)> disposeCallback,
                    float lifeDuration)
        : _startColor(startColor), _object(object), _disposeCallback(std::move(disposeCallback)) {
        if (!object)
            return;
        for (const Handle<Renderer>& renderer : object->GetComponentsInChildren<Renderer>())
            if (renderer && HasBaseColor(*renderer))
                _renderers.push_back({renderer, renderer->Properties().Find(BaseColor)
                                                    ? std::optional(renderer->Properties().GetVector(BaseColor))
                                                    : std::nullopt});
        Apply(_startColor);
        // An end time of 0 means no limit. With a duration of 2, a highlight made at 12 seconds
        // ends at 14; with a duration of 0 it lasts until it is disposed or its object goes.
        _endTime = lifeDuration > 0 ? GameTime() + lifeDuration : 0;
    }
    ~HighlightHandle() override { Release(); }

    const Handle<SceneObject>& Object() const { return _object; }
    float EndTime() const { return _endTime; }

    void Apply(Color color) {
        for (const Colored& colored : _renderers)
            if (colored.renderer)
                colored.renderer->Properties().SetColor(BaseColor, color);
    }

    // Its object may be gone already: the controller still forgets the handle, or it would be kept for ever.
    void Dispose() override {
        // The flag is set before anything else runs, so a second call, even one from inside the
        // callback, returns at once.
        if (std::exchange(_disposed, true))
            return;
        _object = nullptr;
        if (auto callback = std::exchange(_disposeCallback, nullptr)) {
            try {
                callback(*this);
            } catch (const std::exception& error) {
                Log::Error("Dispose callback exception! {}\n", error.what());
            }
        }
        // Disposed from the frame's update: a renderer that fails to take its colour back must not end the frame.
        try {
            Release();
        } catch (const std::exception& error) {
            Log::Error("Dispose renderers exception! {}\n", error.what());
        }
    }

private:
    struct Colored {
        Handle<Renderer> renderer;
        // Empty when the renderer had no override of its own; the property is then removed at the
        // end instead of written back.
        std::optional<Vec4> ownColor;
    };

    void Release() {
        // Taking the list out first leaves nothing for a later release, such as the destructor's
        // after `Dispose`.
        for (const Colored& colored : std::exchange(_renderers, {})) {
            if (!colored.renderer)
                continue;
            if (colored.ownColor)
                colored.renderer->Properties().SetVector(BaseColor, *colored.ownColor);
            else
                colored.renderer->Properties().Remove(BaseColor);
        }
    }

    Color _startColor;
    float _endTime = 0;
    Handle<SceneObject> _object;
    std::function<void(HighlightHandle&)> _disposeCallback;
    std::vector<Colored> _renderers;
    bool _disposed = false;
};

VfxEffectsController::VfxEffectsController(VfxRuntimeConfig config)
    : _effectsContainer(SceneObject::Create("VfxEffectsPool")), _config(std::move(config)) {}

VfxEffectsController::~VfxEffectsController() {
    Dispose();
}

Task<> VfxEffectsController::InitializeAsync(CancellationToken token) {
    // Loading stops when either the caller or this controller cancels.
    const CancellationSource linked = CancellationSource::Linked({token, _cancellationTokenSource.Token()});
    GlobalEventManager::Subscribe(*this);
    for (const auto& [type, reference] : _config.Effects) {
        const Template* loaded = co_await reference.LoadAsync(linked.Token());
        // Checked while loading, because `GetOrCreate` later asks each new copy for this
        // component. One bad template ends the initialization, and the kinds after it stay
        // unloaded.
        if (!loaded->Root().GetComponent<VfxEffect>())
            throw InvalidDataError("Effect template '{}' has no VfxEffect", reference.Key());
        _templates.insert_or_assign(type, loaded);
        // This also creates the pool's entry, without which `GetOrCreate` reports the kind as not
        // loaded. The capacity is only reserved: a pool may grow beyond it.
        _free[type].reserve(PoolCapacity);
        _used[type].reserve(PoolCapacity);
    }
}

void VfxEffectsController::Play(VfxEffectType type, VfxEffectContext context) {
    PlayAsync(type, context).Forget();
}

Task<> VfxEffectsController::PlayAsync(VfxEffectType type, VfxEffectContext context) {
    const Handle<VfxEffect> effect = GetOrCreate(type);
    if (!effect)
        throw InvalidOperationError("No effect of kind {} was loaded", EnumName(type));
    if (context.Around)
        _circles.push_back({type, effect, context.Around});
    SceneObject& object = effect->Owner();
    object.SetPosition(context.Position);
    if (context.Rotation)
        object.SetRotation(*context.Rotation);
    if (context.Scale)
        object.SetLocalScale(*context.Scale);
    // A permanent effect is not returned here. It stays in the used list until `RemoveEffects`,
    // `RemoveCircles` or `Dispose` takes it.
    if (context.Duration == EffectDuration::Permanent) {
        effect->PlayAsync(context, _cancellationTokenSource.Token()).Forget();
        co_return;
    }
    co_await effect->PlayAsync(context, _cancellationTokenSource.Token());
    PushToPool(type, effect);
}

Handle<VfxEffect> VfxEffectsController::GetOrCreate(VfxEffectType type) {
    const auto found = _templates.find(type);
    auto free = _free.find(type);
    if (found == _templates.end() || free == _free.end())
        return nullptr;
    Handle<VfxEffect> effect;
    // Reuses the effect that was returned last, and makes a new one only when none is free.
    if (!free->second.empty()) {
        effect = free->second.back();
        free.value().pop_back();
    } else {
        effect = found->second->Instantiate<VfxEffect>(_effectsContainer);
    }
    if (!effect)
        return nullptr;
    // Kept hidden while it is being placed and through its delay; `VfxEffect::PlayAsync` shows it.
    effect->Owner().SetActive(false);
    _used[type].push_back(effect);
    return effect;
}

void VfxEffectsController::PushToPool(VfxEffectType type, const Handle<VfxEffect>& effect) {
    if (!effect)
        return;
    effect->Owner().SetActive(false);
    std::erase_if(_circles, [&](const Circle& circle) { return circle.Effect == effect; });
    Pool& used = _used[type];
    const auto at = std::ranges::find(used, effect);
    // An effect that is not listed as used goes no further, so returning it twice in a row does
    // not enter it twice in the free list.
    if (at == used.end())
        return;
    used.erase(at);
    _free[type].push_back(effect);
}

// Each skinned mesh that does not ignore the highlight gets a circle of its own, but of the plain
// meshes only the first suitable one does.
void VfxEffectsController::PlayCircleHighlight(const SceneObject& object, EffectDuration effectDuration,
                                               std::optional<Quat> overrideRotation, float delay) {
    for (const Handle<SkinnedMeshRenderer>& skinned : object.GetComponentsInChildren<SkinnedMeshRenderer>())
        if (skinned->GetMesh() && !IgnoresHighlight(skinned->Owner()))
            PlayCircle(skinned->Owner(), skinned->GetMesh()->GetBounds(), effectDuration, overrideRotation, delay);
    for (const Handle<MeshRenderer>& plain : object.GetComponentsInChildren<MeshRenderer>()) {
        // A skinned renderer is also a mesh renderer and had its turn in the loop above, so it is
        // skipped here.
        if (dynamic_cast<const SkinnedMeshRenderer*>(plain.Get()) || !plain->GetMesh() ||
            IgnoresHighlight(plain->Owner()))
            continue;
        PlayCircle(plain->Owner(), plain->GetMesh()->GetBounds(), effectDuration, overrideRotation, delay);
        break;
    }
}

void VfxEffectsController::PlayCircle(const SceneObject& renderer, Bounds meshBounds, EffectDuration effectDuration,
                                      std::optional<Quat> overrideRotation, float delay) {
    const VfxEffectType type =
        effectDuration == EffectDuration::Permanent ? VfxEffectType::HighlightPermanent : VfxEffectType::Highlight;
    // The larger horizontal side sizes the circle both ways, and the object's scale then stretches
    // it. A mesh 2 wide and 3 deep under a world scale of (2, 1, 1) gives size 3 and a circle
    // scale of (6, 1, 3).
    const float size = std::max(meshBounds.size.x, meshBounds.size.z);
    const Vec3 scale = renderer.WorldScale();
    // A default rotation is passed rather than none, since a reused effect would otherwise keep
    // the rotation of its previous play.
    Play(type, {renderer.Position(), Vec3(size * scale.x, 1, size * scale.z), overrideRotation.value_or(Quat()), delay,
                effectDuration, &renderer});
}

void VfxEffectsController::PlayMaterialHighlight(SceneObject* object) {
    // The returned handle can be dropped, because `_highlightHandles` keeps the highlight alive
    // until its time is up.
    CreateMaterialHighlight(object, _config.HighlightSelectionDuration);
}

std::shared_ptr<IEffectHandle> VfxEffectsController::CreateMaterialHighlight(SceneObject* object, float lifeDuration) {
    if (!object) {
        Log::Warning("Highlight object is missing!");
        // The caller gets a handle that does nothing rather than null. It is not listed, so
        // `Update` never sees it.
        return std::make_shared<HighlightHandle>(_config.HighlightColorStart, nullptr, nullptr, 0);
    }
    // An object has at most one listed highlight. A second request gets the same handle with its
    // end time unchanged, and disposing it ends the highlight for everyone who holds it.
    for (const std::shared_ptr<HighlightHandle>& handle : _highlightHandles)
        if (handle->Object().Get() == object)
            return handle;
    auto handle = std::make_shared<HighlightHandle>(
        _config.HighlightColorStart, object,
        [this](HighlightHandle& disposed) {
            std::erase_if(_highlightHandles, [&](const auto& listed) { return listed.get() == &disposed; });
        },
        lifeDuration);
    _highlightHandles.push_back(handle);
    return handle;
}

void VfxEffectsController::RemoveEffects(VfxEffectType type) {
    const auto used = _used.find(type);
    if (used == _used.end())
        return;
    // Walks a copy, because `PushToPool` erases from the used list itself.
    for (const Handle<VfxEffect>& effect : Pool(used->second))
        PushToPool(type, effect);
}

void VfxEffectsController::RemoveCircles(const SceneObject& object) {
    // Collected first, because `PushToPool` erases from `_circles`. Only permanent circles are
    // taken; the others return when their life time ends.
    std::vector<Circle> under;
    for (const Circle& circle : _circles)
        if (circle.Type == VfxEffectType::HighlightPermanent && circle.Around && circle.Around->IsChildOf(object))
            under.push_back(circle);
    for (const Circle& circle : under)
        PushToPool(circle.Type, circle.Effect);
}

void VfxEffectsController::OnEvent(const EntityEvent& event) {
    // The circles hang under the pool's container and not under the entity, so they would not go
    // with its object.
    if (event.Type == EntityEvent::TypeId::Destroying && event.Entity)
        RemoveCircles(event.Entity->AsWorldEntity().Owner());
}

Color VfxEffectsController::CurrentColor() const {
    const float duration = _config.HighlightDuration;
    const float now = GameTime();
    const float period = 2 * duration;
    // A triangle wave that rises for one duration and falls for the next. With a duration of 1, a
    // time of 2.5 leaves 0.5 of the period and gives 0.5, halfway between the colours; 3.25 leaves
    // 1.25 and gives 0.75. A duration of 0 avoids the division and stays at the start colour.
    const float wave =
        period > 0 ? duration - std::abs(std::clamp(now - std::floor(now / period) * period, 0.f, period) - duration)
                   : 0;
    const float t = std::clamp(wave, 0.f, 1.f);
    const Color start = _config.HighlightColorStart;
    const Color end = _config.HighlightColorEnd;
    return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t, start.b + (end.b - start.b) * t,
            start.a + (end.a - start.a) * t};
}

void VfxEffectsController::Update() {
    // Computed once from game time, so all highlights pulse in step whenever they began.
    const Color color = CurrentColor();
    const float now = GameTime();
    // Disposing a handle erases it from `_highlightHandles`, so the ended ones are gathered first.
    // These shared pointers also keep each handle alive until its `Dispose` has returned.
    std::vector<std::shared_ptr<HighlightHandle>> ended;
    for (const std::shared_ptr<HighlightHandle>& handle : _highlightHandles) {
        // One whose object has gone is dropped too.
        if (!handle->Object() || (handle->EndTime() > 0 && now >= handle->EndTime()))
            ended.push_back(handle);
        else
            handle->Apply(color);
    }
    for (const std::shared_ptr<HighlightHandle>& handle : ended)
        handle->Dispose();
}

int VfxEffectsController::FreeCount(VfxEffectType type) const {
    const auto free = _free.find(type);
    return free == _free.end() ? 0 : int(free->second.size());
}

int VfxEffectsController::UsedCount(VfxEffectType type) const {
    const auto used = _used.find(type);
    return used == _used.end() ? 0 : int(used->second.size());
}

void VfxEffectsController::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
    // Cancelled before the pools are emptied, so that plays still waiting on this token are told
    // to stop before their effects are destroyed.
    _cancellationTokenSource.Cancel();
    _circles.clear();
    // Works on a copy for the same reason as `Update`. Each handle also gives up its callback
    // here, so one that is held elsewhere for longer does not call back into this controller.
    for (const std::shared_ptr<HighlightHandle>& handle : decltype(_highlightHandles)(_highlightHandles))
        handle->Dispose();
    _highlightHandles.clear();
    for (auto* pools : {&_used, &_free}) {
        for (const auto& [type, pool] : *pools)
            for (const Handle<VfxEffect>& effect : pool)
                if (effect)
                    effect->Owner().Destroy();
        pools->clear();
    }
    _templates.clear();
    if (_effectsContainer)
        _effectsContainer->Destroy();
}

} // namespace ember::adventure
