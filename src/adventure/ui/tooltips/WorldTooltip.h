#pragma once

#include "adventure/ui/world/UIComponent.h"
#include "base/Event.h"
#include "city/root/Pivots.h"

#include <functional>

namespace ember::adventure {

class WorldTooltipsController;

// What a press on a tooltip starts. Whatever it needs of the map it captures by id, for the tooltip may outlive it.
using TooltipTapCallback = std::function<Task<>()>;

// A tooltip view as the controller and the world attachment see it.
class ITooltip {
public:
    virtual std::shared_ptr<const city::IPivot> Pivot() const = 0;
    virtual Vec3 WorldPosition() const = 0;
    virtual void SetWorldPosition(Vec3 position) = 0;
    virtual Vec3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vec3 position) = 0;
    virtual void Fade() = 0;
    virtual void Reveal() = 0;

protected:
    virtual ~ITooltip() = default;
};

// The model of every tooltip: its anchor, what a press does, and when an active tooltip closes by itself. The timer
// runs from the model's making.
class WorldTooltipModel : public UIComponentModel {
public:
    WorldTooltipModel(IAdventureContext& context, TooltipTapCallback tapCallback);

    bool Tapped() const { return _tapped; }
    // Pressing it from the map: raises `OnTapped` when it turns true.
    void SetTapped(bool tapped);
    // From now, by `CloseAfterDuration`.
    void ResetTimer();

    std::shared_ptr<const city::IPivot> Pivot;
    TooltipTapCallback TapCallback;
    // The view's size, width and height; empty until the view is initialised and again once the model is destroyed.
    std::function<Vec3()> Size;
    // Whole seconds since the epoch.
    int64_t CloseAfter = 0;
    int64_t CloseAfterDuration = 5;
    // Dims on a tap on empty ground rather than closing.
    bool Fade = false;
    Event<> OnTapped;

protected:
    void OnDestroy() override;

private:
    bool _tapped = false;
};

// The base of every tooltip view: it grows in when shown, shrinks away when hidden, and turns a press from the map
// into the same tap as its button.
class WorldTooltip : public UIComponent, public ITooltip {
public:
    std::shared_ptr<const city::IPivot> Pivot() const final;
    Vec3 WorldPosition() const final;
    void SetWorldPosition(Vec3 position) final;
    Vec3 LocalPosition() const final;
    void SetLocalPosition(Vec3 position) final;
    void Fade() override;
    void Reveal() override;
    // Starts the model's tap and closes the active tooltip, whichever tooltip was pressed.
    virtual void OnTooltipTap();

    // Null without a model.
    WorldTooltipModel* TooltipModel() const;
    // Null once the adventure has gone.
    WorldTooltipsController* TooltipsController() const;

protected:
    // Throws when the model is not a `T`.
    template <class T>
    T& ModelAs() const {
        return CheckedCast<T>(Required(TooltipModel()));
    }

    void OnInitialize() override;
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> ShowCompletion(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;

private:
    void OnDisable() override;
    void HandleTapped();
    Task<> Grow(ember::CancellationToken token);
    Task<> Shrink(ember::CancellationToken token);
    void SetAlpha(float alpha);

    DESCRIBE(WorldTooltip, UIComponent);
};

} // namespace ember::adventure
