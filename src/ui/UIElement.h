#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class RectTransform;
}

namespace ember::ui {

// A piece of the interface that can be shown and hidden. An heir that overrides a hook calls its base's too.
class UIElement : public Component {
public:
    RectTransform& GetRectTransform() const;

    // The object's own flag, whatever its parents' are.
    bool IsShown() const { return Owner().IsActiveSelf(); }
    void Show();
    void Hide();
    void SetShown(bool shown) { shown ? Show() : Hide(); }

    // For the manager, once a new screen has its model.
    void OnCreationComplete() { OnShow(); }

protected:
    virtual void OnBeforeClose() {}
    virtual void OnHide();
    virtual void OnShow();
    virtual void OnAwake() {}
    virtual void OnDoDestroy() {}

private:
    void OnCreated() final { OnAwake(); }
    void OnDestroy() final { OnDoDestroy(); }

    DESCRIBE(UIElement, Component);
};

} // namespace ember::ui
