#pragma once

#include "foundation/SceneExtensions.h"
#include "ui/UiBase.h"

namespace ember::inline engine {
class EventSystem;
} // namespace ember::inline engine

namespace ember::ui {

// One creation of a screen inside another object, with which it will be destroyed.
struct InstantiateUiContext {
    // A template's whole key. When empty, the screen's class names the template as usual.
    std::string PrefabKey;
    std::shared_ptr<UIModel> Model;
    Handle<SceneObject> Parent;
    bool WorldPositionStays = false;
    // Is given the copy before its screen is looked for.
    Delegate<void(SceneObject&)> InstantiateCallback;
};

// Creates, finds and closes the screens, and owns the event system, camera and canvas that they share. The session owns
// it. A screen of class `T` is the template whose key is `T`; looking for a `T` finds its heirs too, oldest first.
// It keeps no stack: which screen is on top is up to their canvases.
class UiManager : public Object {
public:
    UiManager();
    // Closes every screen and destroys the shared objects.
    void Dispose();

    Camera& GetCamera() const { return *_camera; }
    // For what is drawn over the screens without being one.
    Canvas& CommonCanvas() const { return *_commonCanvas; }

    // The way to open a screen. One that exists, or is being made, is shown and given the model; a new one is also
    // initialised, so for a popup the task ends after its entrance. The handle is empty if it has gone by then.
    template <class T>
    Task<Handle<T>> GetOrCreateUiAsync(std::shared_ptr<UIModel> model = {}, CancellationToken token = {}) {
        return Cast<T>(GetOrCreate(TypeOfScreen<T>(), std::move(model), std::move(token)));
    }

    // Waits for a creation that is under way, and shows a hidden screen. Empty when there is none.
    template <class T>
    Task<Handle<T>> GetUi() {
        return Cast<T>(Get(TypeOfScreen<T>()));
    }

    // Always makes a new one.
    template <class T>
    Task<Handle<T>> CreateUiAsync(InstantiateUiContext context, CancellationToken token = {}) {
        return Cast<T>(Create(TypeOfScreen<T>(), std::move(context), Placement::InParent, std::move(token)));
    }

    // Neither waits nor shows.
    template <class T>
    Handle<T> TryGetUi() const {
        return Find(TypeOfScreen<T>()).template As<T>();
    }

    template <class T>
    bool IsUIOpened() const {
        return static_cast<bool>(TryGetUi<T>());
    }

    // Whether one exists, hidden or not, or is being made.
    template <class T>
    bool IsUiShown() const {
        return IsUIOpened<T>() || IsLoading(TypeName<T>);
    }

    template <class T>
    Task<> PreloadUIResource() {
        return Preload(std::string(TypeName<T>));
    }

    // Whether the pointer, or a touch that began in this frame, is over the interface.
    bool IsInputBlockedByUi() const;

    // Newest first, and with no exit animations. `ScreenRole` says whom these two leave out.
    void CloseAllOpenedUI();
    bool IsNoOpenedUI() const;

    void AddToListExistingUIs(UiBase& ui) { _createdUIs.emplace_back(&ui); }
    void RemoveFromListExistingUIs(UiBase& ui);

private:
    struct ScreenType {
        std::string_view name;
        bool (*matches)(const UiBase&);
        Handle<UiBase> (*require)(const SceneObject&);
    };

    enum class Placement { Root, InParent };

    template <class T>
    static ScreenType TypeOfScreen() {
        return {
            TypeName<T>, [](const UiBase& ui) { return dynamic_cast<const T*>(&ui) != nullptr; },
            [](const SceneObject& copy) -> Handle<UiBase> { return TransformExtensions::GetComponentSafe<T>(copy); }};
    }

    template <class T>
    static Task<Handle<T>> Cast(Task<Handle<UiBase>> screen) {
        co_return (co_await screen).template As<T>();
    }

    Handle<UiBase> Find(const ScreenType& type) const;
    bool IsLoading(std::string_view name) const;
    Task<Handle<UiBase>> Get(ScreenType type);
    Task<Handle<UiBase>> GetOrCreate(ScreenType type, std::shared_ptr<UIModel> model, CancellationToken token);
    Task<Handle<UiBase>> Create(ScreenType type, InstantiateUiContext context, Placement placement,
                                CancellationToken token);
    static Task<> Preload(std::string name);
    void EndLoading(const std::string& name);
    void CloseNewestFirst(bool (*closes)(const UiBase&));

    std::vector<std::string> _loadingUIs;
    std::vector<Handle<UiBase>> _createdUIs;
    Handle<EventSystem> _eventSystem;
    Handle<Camera> _camera;
    Handle<Canvas> _commonCanvas;
};

} // namespace ember::ui
