#pragma once

#include "adventure/AdventureEvents.h"
#include "base/Task.h"
#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"

#include <optional>

namespace ember::city {

class BuildingHeroBonusesViewModel;
class CityHeroViewModel;
class CityHeroViewSettings;
class HeroAnimationConfig;
class HeroSkinView;

// Shows the hero who works in a building, pacing between its waypoints. One who is out on the adventure's map is
// hidden.
class CityHeroView final : public Component, public ISubscriber<adventure::AdventureHeroVisible> {
public:
    struct Waypoint {
        Handle<SceneObject> Point;
        // The rest are for a pause there: what to face, for how many seconds, and what to do. Each may be left out.
        Handle<SceneObject> LookAt;
        float Delay = 0;
        const HeroAnimationConfig* AnimationConfig = nullptr;
        DESCRIBE(Waypoint, void, Point, LookAt, Delay, AnimationConfig);
    };

    void Initialize(const BuildingHeroBonusesViewModel& buildingHeroBonuses);

private:
    void OnDestroy() override;
    void OnEvent(const adventure::AdventureHeroVisible& event) override;
    void OnAssignedHeroChanged(const std::shared_ptr<CityHeroViewModel>& hero);

    void RemoveHero();
    Task<> ChangeHero(std::shared_ptr<CityHeroViewModel> hero, CancellationToken token);
    Task<> Appear(CancellationToken token);

    // The pacing is a step of every frame rather than a routine, which would allocate a wait each frame.
    void OnUpdate() override;
    void OnDisable() override;
    void StartWalking();
    void StopWalking();
    // True on arrival.
    bool StepTowards(const Waypoint& waypoint);
    void BeginPause(const Waypoint& waypoint);
    // True when the pause is over.
    bool StepPause(const Waypoint& waypoint);
    void TurnTowards(Vec3 direction);
    void ChooseNextWaypoint();

    const CityHeroViewSettings* _settings = nullptr;
    Handle<SceneObject> _heroLocator;
    // A path that is no loop is walked there and back, with two pauses at either end.
    bool _cycleWay = false;
    std::vector<Waypoint> _waypoints;
    DESCRIBE(CityHeroView, Component, _settings, _heroLocator, _cycleWay, _waypoints);

    Handle<const BuildingHeroBonusesViewModel> _buildingHeroBonuses;
    std::shared_ptr<CityHeroViewModel> _currentHero;
    CancellationSource _cancellationTokenSource;
    // The model on show, which stays the last hero's until that one has gone.
    Handle<SceneObject> _currentView;
    Handle<HeroSkinView> _heroSkinView;
    bool _isWalking = false;
    // Whether the frames move the hero: from the end of its appearance until it stops walking.
    bool _stepping = false;
    // Seconds spent at the waypoint reached last; none while on the way.
    std::optional<float> _paused;
    Vec3 _velocity;
    int _waypointIndex = 0;
    int _walkDirection = 1;
};

} // namespace ember::city
