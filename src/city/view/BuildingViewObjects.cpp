/*
 * Turns the authored object and prop views under a building into one view for each configured id,
 * places the objects, and joins both kinds to their view models. Assign has to run first, because
 * it fills the two view lists that the other methods walk. The Initialize methods then match views
 * to models by Guid, start the loads, and return one task for all of them. A view that lacks its
 * id or its model is logged and passed over, so the others still load.
 */
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
#include "city/simulation/CityLayout.h"
#include "city/view/BuildingView.h"
#include "city/view/Looks.h"
#include "city/view/ObjectViews.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"

// How a building's view gets the views of its objects and props, and binds them.
namespace ember::city {
namespace {

// The exact name is tried against every prototype before the kind is tried at all, so a view
// authored for one object wins over a shared one, whatever their order in the hierarchy. Null when
// neither matches.
template <class View>
Handle<View> FindPrototype(const std::vector<Handle<View>>& prototypes, std::string_view name) {
    for (const std::string_view wanted : {name, Looks::KindOf(name)}) {
        for (const Handle<View>& prototype : prototypes) {
            if (prototype->Owner().Name() == wanted)
                return prototype;
        }
    }
    return nullptr;
}

// Replaces the authored views of one type with a copy for each id that one is named after.
// One that no id takes is kept, with no id, to be reported.
template <class View, class Id>
std::vector<Handle<View>> CopyForEach(SceneObject& root, const std::vector<const Id*>& ids,
                                      const BuildingConfig& config) {
    // Gathered before any cloning, so that the copies made below are neither matched as prototypes
    // nor destroyed with them.
    const std::vector<Handle<View>> prototypes = root.GetComponentsInChildren<View>(Inactive::Include);
    std::vector<Handle<View>> views;
    std::vector<Handle<View>> taken;
    for (const Id* id : ids) {
        if (const Handle<View> prototype = FindPrototype(prototypes, id->Name())) {
            const Handle<SceneObject> copy = prototype->Owner().Clone(prototype->Owner().Parent());
            copy->SetName(id->Name());
            views.push_back(copy->GetComponent<View>());
            views.back()->Assign(*id, config);
            taken.push_back(prototype);
        }
    }
    // Destruction waits until all ids are served, because one prototype can be the source of
    // several copies: two ids of one kind give two clones and one destroyed original.
    for (const Handle<View>& prototype : prototypes) {
        if (std::ranges::count(taken, prototype) > 0)
            prototype->Owner().DestroyNow();
        else
            views.push_back(prototype);
    }
    return views;
}

} // namespace

void BuildingView::Assign(const BuildingConfig& config, const BuildingLayout& layout,
                          const std::vector<const LayoutSpot*>& outdoorSpots) {
    _buildingConfig = &config;
    std::vector<const InteractableObjectId*> objects;
    for (const InteractableObjectConfig& mapping : config.ObjectToProcessMappings())
        objects.push_back(mapping.InteractableObjectId);
    for (const LayoutSpot* spot : outdoorSpots)
        objects.push_back(spot->Object);
    // Indoor and outdoor ids share one call. A second call could not find a prototype that the
    // first had already used and destroyed.
    _interactableObjectViews = CopyForEach<InteractableObjectView>(Owner(), objects, config);
    _propsObjectViews = CopyForEach<PropsObjectView>(Owner(), config.Structure()->Props(), config);

    for (const Handle<InteractableObjectView>& view : _interactableObjectViews) {
        // A spot in the layout is relative to the building, so it goes through the building's own
        // transform.
        if (const LayoutSpot* spot = layout.FindSpot(static_cast<const InteractableObjectId*>(view->Id()))) {
            view->Owner().SetPosition(Owner().TransformPoint(spot->Position));
            view->Owner().SetRotation(Owner().Rotation() * spot->Rotation());
        }
        // Outdoor spots are relative to the building's parent instead. This runs second, so it
        // overrides the layout when an object has a spot in both. A view with neither is not moved
        // here.
        for (const LayoutSpot* spot : outdoorSpots) {
            if (spot->Object == view->Id()) {
                view->Owner().SetPosition(Owner().Parent()->TransformPoint(spot->Position));
                view->Owner().SetRotation(Owner().Parent()->Rotation() * spot->Rotation());
            }
        }
    }
}

// Gives null for a null view model. Views that were kept without an id are stepped over, as are
// handles that no longer hold a view.
Handle<InteractableObjectView> BuildingView::GetInteractableObject(const InteractableObjectViewModel* viewModel) const {
    for (const Handle<InteractableObjectView>& view : _interactableObjectViews) {
        if (viewModel && view && view->Id() && view->Id()->Guid() == viewModel->Id())
            return view;
    }
    return nullptr;
}

Task<> BuildingView::InitializeInteractableObjects() {
    std::vector<Task<>> loads;
    // Collects the load and tells whether there was a view, so that each loop below decides for
    // itself if a missing one is an error.
    const auto tryShow = [&](const std::shared_ptr<InteractableObjectViewModel>& object) {
        const Handle<InteractableObjectView> view = GetInteractableObject(object.get());
        if (view) {
            loads.push_back(view->Initialize(*_viewModel, object, _highlightSettings,
                                             Bind<&BuildingView::OnPropsUpgradingChanged>(this)));
        }
        return static_cast<bool>(view);
    };
    for (const std::shared_ptr<InteractableObjectViewModel>& object : _viewModel->Objects()) {
        const auto isThis = [&](const InteractableObjectId* id) { return id && id->Guid() == object->Id(); };
        // The call stands first because it has to run for each object. The list of objects without
        // a view only silences the message.
        if (!tryShow(object) && std::ranges::none_of(_interactableObjectsWithoutView, isThis))
            Log::Error("InteractableObjectView for {} ({}) not found", object->Name(), object->Id());
    }
    // An outdoor object may go without a view.
    for (const std::shared_ptr<InteractableObjectViewModel>& object : _viewModel->GetCity().OutdoorObjects())
        tryShow(object);
    // Must follow both loops, because the view of an outdoor object is not initialized until the
    // second.
    for (const Handle<InteractableObjectView>& view : _interactableObjectViews) {
        if (!view->Id())
            Log::Error("InteractableObjectId for InteractableObjectView {} not found", view->Owner().Name());
        else if (!view->ViewModel())
            Log::Error("InteractableObjectViewModel for {} ({}) not found", view->Id()->Name(), view->Id()->Guid());
    }
    return WhenAll(std::move(loads));
}

Task<> BuildingView::InitializePropsObjects() {
    std::vector<Task<>> loads;
    const auto& props = _viewModel->Props();
    // Walks the views and not the models, so a prop model with no view goes unreported, unlike an
    // object of the building.
    for (const Handle<PropsObjectView>& view : _propsObjectViews) {
        if (!view->Id()) {
            Log::Error("PropsObjectId for PropsObjectView {} not found", view->Owner().Name());
            continue;
        }
        const auto prop = std::ranges::find(props, view->Id()->Guid(), &PropsObjectViewModel::Id);
        if (prop != props.end()) {
            loads.push_back(view->Initialize(*_viewModel, *prop, _highlightSettings,
                                             Bind<&BuildingView::OnPropsUpgradingChanged>(this)));
        } else {
            Log::Error("PropsObjectViewModel for {} ({}) not found", view->Id()->Name(), view->Id()->Guid());
        }
    }
    return WhenAll(std::move(loads));
}

} // namespace ember::city
