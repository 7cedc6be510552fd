#pragma once

#include "base/Task.h"
#include "foundation/GlobalEventManager.h"
#include "ui/UIElement.h"

namespace ember::inline engine {
class Camera;
class Canvas;
class CanvasGroup;
} // namespace ember::inline engine

namespace ember::tutorial {
class NoCityEntitiesTapRestriction;
}

namespace ember::ui {

// What a caller hands to a screen. Each screen that needs data derives its own.
struct UIModel {
    virtual ~UIModel() = default;
};

// Travels with the overlay events, and tells one screen's from another's.
struct UIOverlayConfig {};

// How `UiManager::IsNoOpenedUI` and `CloseAllOpenedUI` treat a screen.
enum class ScreenRole {
    Window,   // counts as open, and is closed with the rest
    Tutorial, // counts as open, and is spared
    Backdrop, // neither: main screens, loading screens and whatever is pinned to the world
};

// A screen: the component on the root of a template that `UiManager` instantiates. While it is shown it gets the bus's
// events for every `ISubscriber` that its class derives from; it never subscribes itself.
class UiBase : public UIElement, public virtual EventSubscriber {
public:
    virtual ScreenRole Role() const { return ScreenRole::Window; }

    // Also called on an open screen that is asked for again, which is not initialised a second time.
    void SetModel(std::shared_ptr<UIModel> model);

    // At once, and only once. The object goes at the end of the frame.
    void CloseUI();
    bool IsClosed() const { return _isDestroyed; }
    virtual void HandleDeviceExitButton() { CloseUI(); }

    // Switches every control of the screen off or on.
    void SetInteractable(bool isInteractable);
    // While blocked, a clear sheet over the screen swallows every touch.
    bool IsBlocked() const { return static_cast<bool>(_blocker); }
    void SetBlocked(bool block);

    // Both are on the screen's own object, or empty.
    Handle<Canvas> GetCanvas() const;
    Handle<CanvasGroup> GetCanvasGroup() const;
    void SetCamera(Camera& camera);

protected:
    // The screen's own set-up. It runs once, when the screen already has its model and is shown.
    virtual Task<> InitializeInternal() { return {}; }
    // The first call comes before `OnShow` and `InitializeInternal`.
    virtual void OnModelUpdated() {}

    // Throws when there is no model, or it is not a `T`.
    template <class T>
    T& Model() const {
        return CheckedCast<T>(Required(_model));
    }
    bool HasModel() const { return _model != nullptr; }
    // For a screen that shares its model with its parts.
    const std::shared_ptr<UIModel>& SharedModel() const { return _model; }
    // For a screen that listens to its model, and must outlive a model that is replaced.
    template <class T>
    std::shared_ptr<T> SharedModel() const {
        Model<T>();
        return std::static_pointer_cast<T>(_model);
    }

    bool IsInteractable() const;
    void ChangeSortOrder(int order);

    void OnShow() override;
    void OnHide() override;
    void OnDoDestroy() override;

private:
    friend class UiManager;

    void OnCreate(); // NOLINT(bugprone-virtual-near-miss): called by the manager, before the element wakes
    Task<> Initialize() { return InitializeInternal(); }
    void AnnounceShown();
    void StopListening();
    void Unregister();
    void ShowUIOverlay() const;

    bool _ignoreUiCamera = false;
    bool _blockCityInput = false;
    DESCRIBE(UiBase, UIElement, _ignoreUiCamera, _blockCityInput);

    UIOverlayConfig _uiOverlayConfig;
    bool _isCloseBegun = false;
    bool _isDestroyed = false;
    bool _isUiOVerlayHideRequested = false;
    std::shared_ptr<UIModel> _model;
    Handle<SceneObject> _blocker;
    std::shared_ptr<tutorial::NoCityEntitiesTapRestriction> _noTapsRestriction;
};

} // namespace ember::ui
