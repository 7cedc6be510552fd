#pragma once

#include "adventure/ui/tooltips/ITooltipTarget.h"
#include "city/root/WorldEntity.h"
#include "city/view/CitizenSkin.h"

#include <array>

namespace ember::city {

class CitizenViewModel;
class CityViewController;
class InteractableObjectView;

class ICitizenEntity : public IWorldEntity {
public:
    virtual const std::shared_ptr<CitizenViewModel>& ViewModel() const = 0;

protected:
    ~ICitizenEntity() = default;
};

// One citizen in the scene: it follows the simulated one smoothly, and has its skin act what that one does.
// The view controller makes and destroys it.
class CitizenView final : public Component, public ICitizenEntity, public IPivot, public adventure::ITooltipTarget {
public:
    // Ends when the skin has loaded. Throws when the city has none for this citizen.
    Task<> Initialize(Handle<CityViewController> cityViewController, std::shared_ptr<CitizenViewModel> viewModel,
                      Mat4 simulationToWorld, CitizenAnimations processAnimationConfigs);

    const std::shared_ptr<CitizenViewModel>& ViewModel() const override { return _viewModel; }
    // Both are empty until the skin has loaded.
    const Handle<CitizenSkin>& Skin() const { return _skin; }
    Handle<SceneObject> WidgetPivot() const { return _skin ? _skin->WidgetPivot() : nullptr; }
    // Of the object that the citizen is heading for or using; empty when the scene does not show it.
    Handle<InteractableObjectView> GetTargetInteractableObjectView() const;

    SceneObject& GetSceneObject() const override { return Owner(); }
    // At the height of the head.
    Vec3 WorldPosition() const override { return Owner().Position() + Vec3(0, 2, 0); }
    PivotType GetPivotType() const override { return PivotType::Middle; }
    std::optional<Vec3> TryGetWorldPosition() const override { return WorldPosition(); }

private:
    void OnLateUpdate() override;
    void OnPause(bool) override { _resetPosition = true; }
    void OnDestroy() override;

    void OnProcessChanged();
    void OnTargetChanged();
    void OnStatusChanged();

    Handle<SceneObject> WorkLocator() const;
    Vec3 SimulatedPosition() const;
    void PlaceAt(Vec3 position);
    void UpdateDefaultAnimation();
    Vec3 DirectionAtRest() const;
    void TurnTowards(Vec3 direction);
    void MeasureSpeed(float distance);
    // The walk takes up the speed last measured.
    void SwitchToDefaultAnimation();
    void SwitchToProcessAnimation(int index);
    float MeanSpeed() const;

    const AnimatorController* _motionAnimator = nullptr;
    // The measured speed at which the animator's "Speed" is 1. A step is measured over two frames, so it reads double.
    float _walkSpeed = 1;
    DESCRIBE(CitizenView, Component, _motionAnimator, _walkSpeed);

    Handle<CityViewController> _cityViewController;
    std::shared_ptr<CitizenViewModel> _viewModel;
    Mat4 _simulationToWorld;
    Handle<CitizenSkin> _skin;

    // Where it stood two frames ago, and one.
    Vec3 _previousPosition;
    Vec3 _previousLogicPosition;
    Vec3 _velocity;
    float _angleVelocity = 0;
    Quat _headRotation;
    std::array<float, 8> _speedHistory{};
    size_t _speedHistoryIndex = 0;
    bool _resetPosition = false;
};

// Leads a tap on the collider beside it to the citizen at or above it.
class CitizenInteractionComponent final : public Component, public IInteractableEntity {
public:
    Handle<IWorldEntity> Entity() const override { return Owner().GetComponentInParent<CitizenView>(); }

private:
    DESCRIBE(CitizenInteractionComponent, Component);
};

} // namespace ember::city
