/*
 * Runs each marker as one coroutine, from taking its key to closing its view. ShowInternal
 * registers the model in `_models`, creates the view on the adventure's world canvas, waits on the
 * model and then cleans up. Show starts that coroutine without waiting for it. Hide and HideAll
 * don't touch views; they cancel models, which brings the coroutine to its cleanup. Initialize has
 * to run before entity destruction events arrive here.
 */
#include "adventure/ui/markers/MarkersController.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/entities/IEntity.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Log.h"
#include "city/screens/main/CityMainUI.h"
#include "engine/canvas/Canvas.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::adventure {

WorldArrowModel::WorldArrowModel(IAdventureContext& context, MarkerKey key, std::shared_ptr<const city::IPivot> pivot,
                                 float rotation, bool infinite, MarkerType markerType)
    : MarkerPointerModel(context, std::move(key), std::move(pivot),
                         context.AdventureConfig().MarkersConfig.DefaultArrowLifetime(), infinite, markerType),
      Rotation(rotation) {}

// Keeps a copy of the markers' configuration, so the references TemplateOf returns live as long as
// the controller.
MarkersController::MarkersController(IAdventureContext& context)
    : _context(context), _markersConfig(context.AdventureConfig().MarkersConfig) {}

MarkersController::~MarkersController() {
    Dispose();
}

void MarkersController::Initialize() {
    GlobalEventManager::Subscribe(*this);
}

void MarkersController::Show(std::shared_ptr<MarkerPointerModel> model) {
    ShowInternal(std::move(model)).Forget();
}

// Puts the marker one order above the main screen's canvas: a screen at 10 gives 11. Without that
// screen or its canvas, the model's SortingOrder stays as it came.
void MarkersController::ShowOverCity(std::shared_ptr<MarkerPointerModel> model) {
    if (const Handle<city::CityMainUI> main = session::GameSession::GetUiManager().TryGetUi<city::CityMainUI>();
        main && main->GetCanvas())
        model->SortingOrder = main->GetCanvas()->SortingOrder() + 1;
    Show(std::move(model));
}

const AssetRef<Template>& MarkersController::TemplateOf(MarkerType type) const {
    switch (type) {
    case MarkerType::Finger: return _markersConfig.FingerPointerReference();
    case MarkerType::SurvivorMarker: return _markersConfig.SurvivorMarkerReference();
    case MarkerType::MobMarker: return _markersConfig.MobMarkerReference();
    case MarkerType::Arrow: break;
    }
    // Arrow ends up here, and so does a value outside the enum.
    return _markersConfig.ArrowPointerReference();
}

Task<> MarkersController::ShowInternal(std::shared_ptr<MarkerPointerModel> model) {
    if (const auto registered = _models.find(model->Key); registered != _models.end()) {
        registered->second->ResetTimer();
        co_return;
    }
    // Taken before the template loads, so that a hide or another show meanwhile finds this marker.
    _models.insert_or_assign(model->Key, model);
    // Declared outside the try, so that the cleanup below can still close it after a cancellation
    // or a failure.
    Handle<WorldMarker> view;
    std::exception_ptr failure;
    try {
        ui::UiManager& uiManager = Required(_context.UiManager());
        const Handle<Canvas>& canvas = _context.WorldCanvas();
        if (!canvas)
            throw InvalidOperationError("the adventure has no world canvas");
        view = co_await uiManager.CreateUiAsync<WorldMarker>(
            {.PrefabKey = TemplateOf(model->Type).Key(), .Model = model, .Parent = &canvas->Owner()},
            model->CancellationToken());
        // The model can be cancelled while the template loads; the view is then neither attached
        // nor shown, and goes straight to the cleanup.
        if (view && !model->CancellationToken().IsCancellationRequested()) {
            // Beneath the other pieces on the canvas.
            view->Owner().SetAsFirstSibling();
            if (model->SortingOrder) {
                const Handle<Canvas> own = view->Owner().AddComponent<Canvas>();
                own->SetOverrideSorting(true);
                own->SetSortingOrder(*model->SortingOrder);
            }
            view->InitializeComponent();
            if (const Handle<WorldAttachTarget> target = view->GetComponent<WorldAttachTarget>();
                target && _context.WorldAttachSystem())
                _context.WorldAttachSystem()->AddTarget(*target);
            view->ShowAsync().Forget();
            co_await UIComponentUtils::ObserveAsync(model, {});
        }
    } catch (const CancelledError&) {
    } catch (...) {
        // Kept rather than rethrown here, since the view must be closed and the key freed first. A
        // cancellation is an ordinary end for a marker and is not passed on.
        failure = std::current_exception();
    }
    if (view) {
        if (const Handle<WorldAttachTarget> target = view->GetComponent<WorldAttachTarget>();
            target && _context.WorldAttachSystem())
            _context.WorldAttachSystem()->RemoveTarget(*target);
        view->CloseUI();
    }
    // Only its own entry: a later marker may hold the key by now.
    if (const auto registered = _models.find(model->Key); registered != _models.end() && registered->second == model)
        _models.erase(registered);
    if (failure)
        std::rethrow_exception(failure);
}

void MarkersController::Hide(const MarkerKey& key) {
    if (const auto registered = _models.find(key); registered != _models.end())
        registered->second->Cancel();
}

void MarkersController::HideAll() {
    // Cancelling can resume ShowInternal, which erases from `_models`, so the walk goes over a
    // copy.
    const auto snapshot = _models;
    for (const auto& [key, model] : snapshot) {
        model->Cancel();
        if (const auto registered = _models.find(key); registered != _models.end() && registered->second == model)
            _models.erase(registered);
    }
}

void MarkersController::Dispose() {
    HideAll();
    _models.clear();
    GlobalEventManager::Unsubscribe(*this);
}

// Instance ids are the int kind of key, so a marker under a text key is unaffected. Hide ignores
// an entity that has no marker.
void MarkersController::OnEvent(const EntityEvent& event) {
    if (event.Type == EntityEvent::TypeId::Destroying && event.Entity)
        Hide(event.Entity->InstanceId());
}

} // namespace ember::adventure
