#pragma once

#include "city/viewmodels/TrainViewModel.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
}

namespace ember::city {

// Animates the furnace in one of the train's looks, through the flag "Activated" and the number "HeatLevel".
class TrainFurnaceView final : public Component {
public:
    // For debugging: hides the children of the animator's child "VFX" in every furnace.
    static inline bool Debug_HideVFX = false;

private:
    void OnEnable() override;
    void OnParentChanged() override { FindCurrentViewModel(); }
    void OnDisable() override { Unsubscribe(); }
    void OnUpdate() override;

    void FindCurrentViewModel();
    void Subscribe(std::shared_ptr<TrainViewModel> viewModel);
    void Unsubscribe();
    void OnVisualStateChanged();
    void OnHeatLevelChanged();
    void ApplyDebugSwitch();

    Handle<Animator> _animator;
    DESCRIBE(TrainFurnaceView, Component, _animator);

    std::shared_ptr<TrainViewModel> _viewModel;
    TrainViewModel::VisualStates _lastVisualState{};
    // Until this game time the furnace is still opening and its heat is held at 0. Zero when it is not.
    double _pendingUpdateHeatLevelTime = 0;
    bool _debugHideVfx = false;
};

} // namespace ember::city
