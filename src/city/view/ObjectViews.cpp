/*
 * Keeps a building object's model in step with the building's level, the level of one named
 * upgrade and an active flag, and flashes a fading copy of it at chosen levels. Assign comes
 * first, because Follow looks for the upgrade that Assign found. Follow then subscribes to the
 * three values and loads the first looks. A later change only raises a flag, which OnLateUpdate
 * turns into one LoadView, however many values changed in that frame. The look and its flashing
 * copy each have a slot, and both slots are filled through Replace.
 */
#include "city/view/ObjectViews.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
#include "city/view/Looks.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "engine/FrameTime.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "foundation/AsyncTaskExtensions.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowCaster.h"
#include "rendering/shadows/MeshShadowsBaker.h"
#include "session/AssetHelper.h"

namespace ember::city {
namespace {

constexpr char AlphaProperty[] = "_Alpha";
constexpr Vec3 DefaultLookAt{0, 0, 2};
constexpr Vec3 DefaultWidgetPlace{0, 2.4f, 0.6f};

// An object whose upgrade was not found has no level to read, so a null handle gives NoLevel,
// which is -1.
int LevelOf(const Handle<const IObservableProperty<int>>& level) {
    return level ? level->Value() : PropsObjectViewBase::NoLevel;
}

// A child that is already there keeps its own position; `place` is used only for a new one.
Handle<SceneObject> FindOrAddChild(SceneObject& parent, const char* name, Vec3 place) {
    Handle<SceneObject> child = parent.Find(name);
    if (!child) {
        child = SceneObject::Create(name, &parent);
        child->SetLocalPosition(place);
    }
    return child;
}

} // namespace

// Accepts the short form, a plain string. The four level limits then keep their default of 0.
bool PropsObjectViewAssetRef::ReadContent(const JsonValue& json) {
    return json.IsString() && AssetRef.ReadContent(json);
}

// Keeps pointers to `id` and to the upgrade's config, so both must outlive this view. The upgrade
// is cleared first, so assigning again with a name that is not found leaves null and not the
// former one.
void PropsObjectViewBase::Assign(const PropsObjectIdBase& id, const BuildingConfig& building) {
    _id = &id;
    _upgradeConfig = nullptr;
    for (const BuildingUpgradeConfig* upgrade : building.Upgrades()) {
        if (upgrade->Name() == _upgradeName) {
            _upgradeConfig = upgrade;
            break;
        }
    }
}

// In the order of the content, with empty keys and duplicates left in.
std::vector<AssetKey> PropsObjectViewBase::GetAllViews() const {
    std::vector<AssetKey> views;
    for (const PropsObjectViewAssetRef& entry : _viewAssetRefs)
        views.push_back(entry.AssetRef);
    return views;
}

// With an upgrade level, the last entry that fits wins, so entries belong in rising order of
// MinUpgradeLevel. With minimums of 0, 3 and 5, level 4 gives the second. Without an upgrade
// level, the first entry that the building's level allows is taken.
AssetKey PropsObjectViewBase::DetectSuitableView(bool active, int upgradeLevel, int buildingLevel) const {
    AssetKey chosen;
    for (const PropsObjectViewAssetRef& entry : _viewAssetRefs) {
        if (!active || !entry.AssetRef || entry.MinBuildingLevel > buildingLevel)
            continue;
        if (upgradeLevel == NoLevel)
            return entry.AssetRef;
        if (entry.MinUpgradeLevel <= upgradeLevel)
            chosen = entry.AssetRef;
    }
    return chosen;
}

AssetKey PropsObjectViewBase::DetectSuitableHighlightView(int upgradeLevel, int buildingLevel) const {
    // A building that has only just been built flashes nothing.
    if (upgradeLevel == NoLevel || (upgradeLevel == 1 && buildingLevel == 1))
        return {};
    // The first match wins here. An entry with limits 2 and 3 flashes at upgrade levels 2 and 3,
    // and not at 4.
    for (const PropsObjectViewAssetRef& entry : _viewAssetRefs) {
        if (entry.AssetRef && entry.MinHighlightUpgradeLevel <= upgradeLevel &&
            upgradeLevel <= entry.MaxHighlightUpgradeLevel)
            return entry.AssetRef;
    }
    return {};
}

Task<> PropsObjectViewBase::Follow(const BuildingViewModel& building, const IObservableProperty<bool>& active,
                                   const BuildingViewHighlightSettings& highlightSettings, Action onUpgradeChanged) {
    // Must be set before LoadView below, which may call it straight away.
    _onUpgradeChangedCallback = std::move(onUpgradeChanged);
    _highlightSettings = highlightSettings;
    if (const Material* material = highlightSettings.HighlightMaterial()) {
        // A copy of its own lets each view fade separately. Alpha starts at 0, so the flash is not
        // seen before FadeHighlight first sets it.
        _highlightMaterial = std::make_shared<Material>(*material);
        _highlightMaterial->SetFloat(AlphaProperty, 0);
    }

    _active = &active;
    _active->Subscribe(Bind<&PropsObjectViewBase::LoadViewRequest>(this));
    _buildingLevel = &building.Level();
    _buildingLevel->Subscribe(Bind<&PropsObjectViewBase::LoadViewRequest>(this));
    FollowUpgrade(building);
    return LoadView();
}

// When no upgrade matches, _upgradeLevel stays null. The object then shows the first look that
// fits and never flashes.
void PropsObjectViewBase::FollowUpgrade(const BuildingViewModel& building) {
    if (!_upgradeConfig)
        Log::Error("InteractableObjectView {} has no upgrade config!", Owner().Name());
    for (const auto& upgrade : building.Upgrades()) {
        if (_upgradeConfig && upgrade->Id() == _upgradeConfig->Guid()) {
            _upgradeLevel = &upgrade->Level();
            _upgradeLevel->Subscribe(Bind<&PropsObjectViewBase::LoadViewRequest>(this));
            return;
        }
    }
}

void PropsObjectViewBase::OnLateUpdate() {
    if (_highlightTime > 0)
        FadeHighlight();
    // The flag is cleared before the load starts, so a change that comes while it is loading asks
    // for another.
    if (std::exchange(_loadViewRequest, false))
        SafeForget(LoadView());
}

// The handles are null if Follow never ran, and the upgrade's also if it was not found.
void PropsObjectViewBase::OnDestroy() {
    const auto request = Bind<&PropsObjectViewBase::LoadViewRequest>(this);
    if (_upgradeLevel)
        _upgradeLevel->Unsubscribe(request);
    if (_active)
        _active->Unsubscribe(request);
    if (_buildingLevel)
        _buildingLevel->Unsubscribe(request);
}

Task<> PropsObjectViewBase::LoadView() {
    const int upgradeLevel = LevelOf(_upgradeLevel);
    const int buildingLevel = LevelOf(_buildingLevel);
    const Task<> view = UpdateView(DetectSuitableView(_active && _active->Value(), upgradeLevel, buildingLevel));

    const AssetKey highlight = DetectSuitableHighlightView(upgradeLevel, buildingLevel);
    // Set before the callback, so that a listener asking IsUpgradingAtNow gets the new answer. The
    // callback runs before the new looks have finished loading.
    _isUpgradingAtNow = static_cast<bool>(highlight);
    if (_isUpgradingAtNow)
        _onUpgradeChangedCallback();
    return WhenAll({view, UpdateHighlightView(highlight)});
}

Task<> PropsObjectViewBase::UpdateView(AssetKey reference) {
    // Null means that this call put up nothing new, and a look already on show must not get its
    // fittings and casters twice.
    if (const Handle<SceneObject> look = co_await Replace(&_currentView, reference)) {
        Looks::AddFittings(*look);
        rendering::MeshShadowsBaker::AddCasters(*look);
    }
}

Task<> PropsObjectViewBase::UpdateHighlightView(AssetKey reference) {
    // Restarts the flash even when the key is unchanged. Replace then makes no new copy, so the
    // one that FadeHighlight switched off has to be switched on again.
    _highlightTime = 1;
    if (_currentHighlightView.Instance)
        _currentHighlightView.Instance->SetActive(true);
    if (const Handle<SceneObject> copy = co_await Replace(&_currentHighlightView, reference))
        DressHighlight(*copy);
}

// The old look goes only when the new one is there. A load that a later request has overtaken shows nothing.
Task<Handle<SceneObject>> PropsObjectViewBase::Replace(Slot* slot, AssetKey reference) {
    slot->Wanted = reference;
    const Asset* look = nullptr;
    if (reference && reference != slot->Reference)
        look = co_await session::AssetHelper::LoadShared(reference, DestroyToken());
    // If B is asked for while A is loading, A finds B in Wanted and gives up. The second test
    // covers two requests for the same key: the later one to finish finds it on show already.
    if (reference != slot->Wanted || reference == slot->Reference)
        co_return nullptr;

    // Instantiate may throw, so it runs before the slot is touched. An empty key makes no
    // instance, and the lines below then just clear the slot.
    const Handle<SceneObject> instance = look ? Looks::Instantiate(*look, &Owner()) : nullptr;
    if (const Handle<SceneObject> old = std::exchange(slot->Instance, instance))
        old->DestroyNow();
    slot->Reference = reference;
    co_return instance;
}

void PropsObjectViewBase::DressHighlight(SceneObject& copy) const {
    copy.SetName("Highlight");
    for (const Handle<CityLightVFX>& light : copy.GetComponentsInChildren<CityLightVFX>(Inactive::Include)) {
        // Destroying one light's object can take lights below it along, so each handle is tested
        // again. The copy itself is spared, since the slot holds it.
        if (light && &light->Owner() != &copy)
            light->Owner().DestroyNow();
    }
    for (const Handle<MeshRenderer>& renderer : copy.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (!renderer->GetMaterial())
            continue;
        renderer->SetMaterial(_highlightMaterial);
        renderer->Owner().SetLayer(Layer::Default);
    }
    // The copy stands in the same place as the look, which has casters of its own.
    for (const auto& caster : copy.GetComponentsInChildren<rendering::MeshShadowCaster>(Inactive::Include))
        caster->DestroyComponent();
    for (const auto& caster : copy.GetComponentsInChildren<rendering::BaseDynamicMeshShadowCaster>(Inactive::Include))
        caster->DestroyComponent();
    for (const Handle<ParticleEmitter>& emitter : copy.GetComponentsInChildren<ParticleEmitter>(Inactive::Include))
        emitter->Owner().SetActive(false);
}

void PropsObjectViewBase::FadeHighlight() {
    // Stopping at exactly 0 makes the test below hold. With a Speed of 2 and a frame of 0.1, 1
    // becomes 0.8 and the curve is read at 0.2; if it gives 0.3 there, alpha is 0.7.
    _highlightTime = std::max(_highlightTime - Time().DeltaTime() * _highlightSettings.Speed(), 0.f);
    if (_highlightTime == 0 && _currentHighlightView.Instance)
        _currentHighlightView.Instance->SetActive(false);
    if (_highlightMaterial)
        _highlightMaterial->SetFloat(AlphaProperty,
                                     Clamp01(1 - _highlightSettings.Curve().Evaluate(1 - _highlightTime)));
}

Task<> PropsObjectView::Initialize(const BuildingViewModel& building, std::shared_ptr<PropsObjectViewModel> viewModel,
                                   const BuildingViewHighlightSettings& highlightSettings, Action onUpgradeChanged) {
    // The parameter is empty after the move, so Active() has to be read from the member. Follow
    // keeps a handle to that property.
    _viewModel = std::move(viewModel);
    return Follow(building, _viewModel->Active(), highlightSettings, std::move(onUpgradeChanged));
}

Task<> InteractableObjectView::Initialize(const BuildingViewModel& building,
                                          std::shared_ptr<InteractableObjectViewModel> viewModel,
                                          const BuildingViewHighlightSettings& highlightSettings,
                                          Action onUpgradeChanged) {
    _viewModel = std::move(viewModel);
    FindAnchors();
    return Follow(building, _viewModel->Active(), highlightSettings, std::move(onUpgradeChanged));
}

void InteractableObjectView::FindAnchors() {
    // May stay empty, unlike the two anchors below, which are created when the object lacks them.
    _citizenAnimationLocator = Owner().Find("Locator");
    _lookAtTransform = FindOrAddChild(Owner(), "LookAt", DefaultLookAt);
    _widgetConfig._widgetLocator = FindOrAddChild(Owner(), "Widget", DefaultWidgetPlace);
}

} // namespace ember::city
