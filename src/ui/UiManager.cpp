/*
 * Turns templates into screens and keeps them in a list, in order of creation, through which they
 * are found and closed. A request by type looks in that list, then waits out a creation under the
 * same name, and only then may start one of its own. Names being loaded stand in a second list; a
 * new screen enters the first before its name leaves the second, so a caller who checks both finds
 * no gap. The constructor makes the shared camera, which each screen is given before its model,
 * its waking and its set-up.
 */
#include "ui/UiManager.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "session/AssetHelper.h"
#include "session/Constants.h"
#include "session/ResourcesHelper.h"
#include "ui/UIConstants.h"
#include "ui/UiEvents.h"

#include <algorithm>

namespace ember::ui {
namespace {

using namespace session;

// Screens that nobody waits for while they load.
constexpr std::string_view ExcludeLoadingUiNames[] = {"CityMainUI", "CurtainUI", "GameLoadingUI", "GlobalMapUI",
                                                      "CutsceneUI"};

template <class List>
bool Contains(const List& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Only the key used for loading changes: a listed key X is loaded as GreenSkin/X. The loading list
// and the events go on using the plain name, so lookups by name don't depend on the skin.
std::string ModifyUiKeyForCurrentSkin(const std::string& uiKey) {
    const bool hasSkin = Constants::Instance().UseGreenSkin && Contains(UIConstants::Instance().GreenSkinUiKeys, uiKey);
    return hasSkin ? "GreenSkin/" + uiKey : uiKey;
}

template <class T>
Handle<T> Kept(const Handle<SceneObject>& object) {
    Scenes().KeepAcrossLoads(*object);
    return TransformExtensions::GetComponentSafe<T>(*object);
}

// The member is emptied before the object is destroyed, so nothing that runs during the
// destruction can reach it through the member, and a second call does nothing.
template <class T>
void DestroyOwner(Handle<T>& component) {
    if (const Handle<T> gone = std::exchange(component, nullptr))
        gone->Owner().Destroy();
}

} // namespace

UiManager::UiManager() {
    // An event system already in the scene is adopted, and the prefab is used only when there is
    // none.
    const Handle<EventSystem> authored = Scenes().FindComponent<EventSystem>();
    _eventSystem =
        Kept<EventSystem>(authored ? &authored->Owner() : ResourcesHelper::InstantiateUIPrefab("EventSystem"));

    _camera = Kept<Camera>(ResourcesHelper::InstantiateUIPrefab("UICamera"));
    _camera->Owner().SetPosition(UIConstants::UIPosition);

    // Logged by name when it is missing, and then the construction fails.
    const Template* commonCanvas = ResourcesHelper::LoadAsset<Template>("Prefabs/CommonCanvas");
    _commonCanvas = Kept<Canvas>(Required(commonCanvas).Instantiate());
    _commonCanvas->SetCameraSpace(*_camera, UIConstants::UiCameraDistance);
}

void UiManager::Dispose() {
    // Screens close while the event system, camera and canvas still exist. The clear that follows
    // drops entries which closing left behind, such as handles already empty.
    CloseNewestFirst([](const UiBase&) { return true; });
    _createdUIs.clear();
    DestroyOwner(_eventSystem);
    DestroyOwner(_camera);
    DestroyOwner(_commonCanvas);
}

// Entries whose screen has gone are passed over, not removed.
Handle<UiBase> UiManager::Find(const ScreenType& type) const {
    for (const Handle<UiBase>& ui : _createdUIs) {
        if (ui && type.matches(*ui))
            return ui;
    }
    return nullptr;
}

bool UiManager::IsLoading(std::string_view name) const {
    return Contains(_loadingUIs, name);
}

Task<Handle<UiBase>> UiManager::Get(ScreenType type) {
    if (const Handle<UiBase> ui = Find(type)) {
        ui->Show();
        co_return ui;
    }
    // Loading is matched by exact name, while Find matches by class. A derived screen that is
    // still loading is therefore not waited for, though Find would return it once it is made.
    if (!IsLoading(type.name))
        co_return nullptr;
    // Until every creation under the name is over, and then the oldest is the one found.
    while (IsLoading(type.name))
        co_await NextFrame();
    // The loop has just seen the name leave the list, so this second call doesn't wait again: it
    // returns the screen, or an empty handle if the creation failed.
    co_return co_await Get(type);
}

Task<Handle<UiBase>> UiManager::GetOrCreate(ScreenType type, std::shared_ptr<UIModel> model, CancellationToken token) {
    // The token is not used for this wait; it matters only once a new screen has to be made.
    if (const Handle<UiBase> ui = co_await Get(type)) {
        ui->SetModel(model);
        co_return ui;
    }
    co_return co_await Create(type, {.Model = model}, Placement::Root, token);
}

Task<Handle<UiBase>> UiManager::Create(ScreenType type, InstantiateUiContext context, Placement placement,
                                       CancellationToken token) {
    const bool hasOwnKey = !context.PrefabKey.empty();
    const bool hasParent = static_cast<bool>(context.Parent);
    const std::string name = hasOwnKey ? context.PrefabKey : std::string(type.name);

    Handle<SceneObject> copy;
    Handle<UiBase> ui;
    // Up to the finding of the component, a failure is undone and announced here. After the block
    // the screen counts as created, so an error in its set-up goes to the caller without a failure
    // event.
    try {
        GlobalEventManager::Publish(UIStartedCreating{name});
        _loadingUIs.push_back(name);
        const std::string key = ModifyUiKeyForCurrentSkin(name);
        const Template* source = co_await AssetHelper::LoadAssetAsync<Template>(key, token);
        co_await (placement == Placement::Root ? DelayFrames(2) : NextFrame(token));
        // The load and the frames after it give the parent time to be destroyed. Because hasParent
        // was read before them, a request that never had a parent goes on, while one whose parent
        // has gone is cancelled instead of landing at the root.
        if (hasParent && !context.Parent)
            throw CancelledError();

        copy = ResourcesHelper::Instantiate(source->Root(), context.Parent,
                                            context.WorldPositionStays ? Keep::World : Keep::Local);
        if (placement == Placement::Root)
            Scenes().KeepAcrossLoads(*copy);
        // Still inside the try, so when the callback throws, the copy is destroyed with the rest
        // of the attempt.
        context.InstantiateCallback(*copy);
        ui = type.require(*copy);
    } catch (...) {
        // The name goes and the copy is destroyed before the news is published, so a listener that
        // asks for the screen again at once doesn't wait on this failed attempt.
        EndLoading(name);
        if (copy)
            copy->Destroy();
        GlobalEventManager::Publish(UICreationFailedEvent{name});
        throw;
    }

    AddToListExistingUIs(*ui);
    // Whoever hears of it finds it made, and still loading until the announcement is over.
    Log::Guarded([&] { ui->OnCreate(); });
    EndLoading(name);
    ui->SetCamera(*_camera);
    // The model must be in place before the next two calls, since a screen may read it both when
    // it is shown and in its own set-up.
    ui->SetModel(context.Model);
    ui->OnCreationComplete();
    co_await ui->Initialize();
    co_return ui;
}

// The name is taken by value because the caller passes a temporary, which a reference held by the
// coroutine could outlive.
Task<> UiManager::Preload(std::string name) {
    co_await AssetHelper::LoadAssetAsync<Template>(name);
}

// Removes one entry per call. With two creations under one name, the name stays listed until the
// second ends, and Get goes on waiting until then.
void UiManager::EndLoading(const std::string& name) {
    // Absent when a listener of the start failed before the name was listed.
    if (const auto loading = std::ranges::find(_loadingUIs, name); loading != _loadingUIs.end())
        _loadingUIs.erase(loading);
}

bool UiManager::IsInputBlockedByUi() const {
    // A touch that began elsewhere and slid onto the interface doesn't count, so a drag started on
    // the world is not cut off.
    const auto beganOverInterface = [this](const Touch& touch) {
        return touch.phase == TouchPhase::Began && _eventSystem->IsOverInterface(touch.position);
    };
    return _eventSystem->IsPointerOverInterface() || std::ranges::any_of(GetInput().Touches(), beganOverInterface);
}

void UiManager::CloseAllOpenedUI() {
    CloseNewestFirst([](const UiBase& ui) { return ui.Role() == ScreenRole::Window; });
}

void UiManager::CloseNewestFirst(bool (*closes)(const UiBase&)) {
    // A copy, because a screen that closes leaves the list and may take others with it.
    const std::vector<Handle<UiBase>> newestFirst(_createdUIs.rbegin(), _createdUIs.rend());
    // A screen closed along with an earlier one may still be met here, as its object lasts until
    // the end of the frame; CloseUI acts only once.
    for (const Handle<UiBase>& ui : newestFirst) {
        if (ui && closes(*ui))
            ui->CloseUI();
    }
}

bool UiManager::IsNoOpenedUI() const {
    // An entry whose screen has gone without leaving the list still counts as open.
    const auto isOpen = [](const Handle<UiBase>& ui) { return !ui || ui->Role() != ScreenRole::Backdrop; };
    const auto isAwaited = [](const std::string& name) { return !Contains(ExcludeLoadingUiNames, name); };
    // With one Backdrop made and CurtainUI loading, the answer is true. A hidden Window makes it
    // false, because only the role is looked at, and so does any loading name outside the excluded
    // ones.
    return std::ranges::none_of(_createdUIs, isOpen) && std::ranges::none_of(_loadingUIs, isAwaited);
}

void UiManager::RemoveFromListExistingUIs(UiBase& ui) {
    // The first entry only: one listed twice stays listed once.
    if (const auto listed = std::ranges::find(_createdUIs, &ui); listed != _createdUIs.end())
        _createdUIs.erase(listed);
}

} // namespace ember::ui
