#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ember::inline engine {
class CanvasGroup;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::globalmap {

struct CityPoint;

enum class CityMarkerState { Locked, Unlocked, Completed };
DESCRIBE_ENUM(CityMarkerState, Locked, Unlocked, Completed);

// A city's marker on the map.
class GlobalMapCityWidget final : public Component {
public:
    using States = CityMarkerState;

    // What is shown in a state. An object may belong to several.
    struct StateRefs {
        States State = States::Locked;
        std::vector<Handle<SceneObject>> Refs;
        DESCRIBE(StateRefs, void, State, Refs);
    };

    // The point is the train controller's, in the same scene.
    void Initialize(const CityPoint& cityPoint, Delegate<void(GlobalMapCityWidget&)> onClick);
    const CityPoint& GetCityPoint() const { return Required(_cityPoint); }

    States State() const { return _state; }
    // When animated, the marker shrinks away, changes its looks and grows back. `State` changes at once.
    Task<> SetState(States state, bool animated, CancellationToken token = {});
    void SetInteractable(bool interactable);
    void SetArrowVisible(bool visible);
    void ShowLockedCityTooltip();

private:
    void OnCreated() override;
    void OnDestroy() override;
    Task<> ScaleTo(float scale, float duration, CancellationToken token);
    void ShowLooksOf(States state);

    Handle<SceneObject> _root;
    std::vector<StateRefs> _statesRefs;
    Handle<ui::UniversalButton> _btn;
    float _appearDuration = 0.5f;
    float _disappearDuration = 0.5f;
    Handle<SceneObject> _arrowRoot;
    Handle<CanvasGroup> _canvasGroup;
    Handle<CanvasGroup> _lockedTooltip;
    float _lockedTooltipDuration = 1;
    DESCRIBE(GlobalMapCityWidget, Component, _root, _statesRefs, _btn, _appearDuration, _disappearDuration, _arrowRoot,
             _canvasGroup, _lockedTooltip, _lockedTooltipDuration);

    const CityPoint* _cityPoint = nullptr;
    States _state = States::Locked;
    Tween _stateTweener;
    Tween _lockedTooltipSequence;
};

} // namespace ember::globalmap
