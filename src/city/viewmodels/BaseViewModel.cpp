/*
 * Passes each simulation step down a tree of view models, and disposes of that tree. In a pass
 * children go first, so a parent's values are sampled after theirs; in a disposal a parent's own
 * observables go before its children. Registration fills the lists that both walk through.
 */
#include "city/viewmodels/BaseViewModel.h"

#include "base/Handle.h"
#include "base/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/render/Sprite.h"
#include "foundation/AsyncTaskExtensions.h"

namespace ember::city {
namespace {

template <class Actions, class... Arguments>
void RunAll(const Actions& actions, Arguments... arguments) {
    // Walks the list in place, so an action must not register another on it.
    for (const auto& action : actions)
        Log::Guarded([&] { action(arguments...); });
}

Task<> LoadIcon(Handle<SimulationViewModel> owner, AssetRef<Sprite> reference,
                ObservableProperty<const Sprite*>* property) {
    try {
        const Sprite* sprite = co_await reference.LoadAsync();
        // The owner may be gone or disposed by now. It keeps the property alive, so the pointer is
        // good only while it lives, and a late sprite must not undo the null that Dispose set.
        if (owner && !owner->IsDisposed())
            property->SetValue(sprite);
    } catch (const InvalidKeyError&) {
        Log::Error("Failed to load resource icon \"{}\"", reference.Key());
    } catch (const Error&) {
        Log::Error("Failed to load resource icon");
        Log::Exception();
    }
}

} // namespace

template <class Visit>
void SimulationViewModel::ChildrenCollection::ForEach(Visit visit) const {
    // The count is taken once. If a visit shortens a registered vector, `at` throws for a missing
    // index and the guard logs it.
    for (size_t i = 0, count = Count(); i < count; ++i)
        Log::Guarded([&] { visit(At(i)); });
}

SimulationViewModel::SimulationViewModel() = default;
SimulationViewModel::~SimulationViewModel() = default;

void SimulationViewModel::BeforeSimulationTick() {
    for (const ChildrenCollection& children : _children)
        children.ForEach([](SimulationViewModel& child) { child.BeforeSimulationTick(); });
    RunAll(_beforeSimulationTick);
    Log::Guarded([this] { OnBeforeSimulationTick(); });
}

void SimulationViewModel::AfterSimulationTick() {
    for (const ChildrenCollection& children : _children)
        children.ForEach([](SimulationViewModel& child) { child.AfterSimulationTick(); });
    RunAll(_afterSimulationTick);
    Log::Guarded([this] { OnAfterSimulationTick(); });
}

void SimulationViewModel::Interpolate(int64_t startTime, int64_t endTime, int64_t time) {
    for (const ChildrenCollection& children : _children)
        children.ForEach([&](SimulationViewModel& child) { child.Interpolate(startTime, endTime, time); });
    RunAll(_interpolate, startTime, endTime, time);
    Log::Guarded([&] { OnInterpolate(startTime, endTime, time); });
}

// Nothing stops a second call, so a child registered twice has its OnDispose run twice.
void SimulationViewModel::Dispose() {
    _disposed = true;
    RunAll(_disposables);
    for (auto children = _children.rbegin(); children != _children.rend(); ++children)
        children->ForEach([](SimulationViewModel& child) { child.Dispose(); });
    // Comes after the disposables, so subscribers are already dropped when the value turns null.
    for (auto* property : _staticSpriteProperties)
        property->SetValue(nullptr);
    Log::Guarded([this] { OnDispose(); });
}

const IObservableProperty<const Sprite*>&
SimulationViewModel::RegisterStaticSpriteProperty(const AssetRef<Sprite>& reference) {
    auto& property = RegisterDisposable<ObservableProperty<const Sprite*>>();
    _staticSpriteProperties.push_back(&property);
    if (reference)
        SafeForget(LoadIcon(this, reference, &property));
    return property;
}

void SimulationViewModel::RegisterChild(std::shared_ptr<SimulationViewModel> child) {
    Required(child);
    // The capture keeps the child alive as long as this view model.
    _children.push_back({[] { return size_t{1}; }, [child](size_t) -> SimulationViewModel& { return *child; }});
}

void SimulationViewModel::Sample(Actions& pass, std::function<void()> action) {
    // Stored first, then run at once, so a value is there before the first tick. Unlike in a pass,
    // nothing here catches what this run throws, so it reaches whoever registers.
    pass.emplace_back(std::move(action))();
}

} // namespace ember::city
