#pragma once

#include "city/simulation/CityTimer.h"
#include "city/simulation/NavGraph.h"

namespace ember::city {

// Where a citizen is on the graph. A walk is one timer over a whole segment; the exact place along it is worked out
// only when somebody asks, so the citizen's Indoor flag changes only on arriving and on stopping.
class CitizenPosition {
public:
    struct State {
        CityTimer MoveTimer;
        int CurrentNode = 0;
        int NextNode = 0;
        int TargetNode = 0;
        int EndNode = 0;
        float DistanceToNextNode = 0;
        float DistanceFromCurrentNode = 0;
        float PathDistance = 0;
        DESCRIBE(State, void, OmitZeros, MoveTimer, CurrentNode, NextNode, TargetNode, EndNode, DistanceToNextNode,
                 DistanceFromCurrentNode, PathDistance);
    };

    CitizenPosition(const City& city, Citizen& owner, const NavGraphNode& currentNode);
    CitizenPosition(const City& city, Citizen& owner, const State& state);

    // The node the citizen is at, or last left. Never null.
    const NavGraphNode* CurrentNode() const { return _place.Node; }
    const NavGraphNode* NextNode() const { return _place.Next; }
    // Kept up to date only while standing.
    float DistanceFromCurrentNode() const { return _place.Covered; }
    float DistanceToNextNode() const { return _place.Edge; }
    bool IsAt(const NavGraphNode* node) const { return _place.Node == node && !_place.Next; }
    Vec3 Position() const;

    // The speed is in units per simulated minute.
    BusyTime StartMoving(const NavigationPath& path, double speed);
    BusyTime Update();
    // What Update writes before the walk's end.
    void Touch() {
        if (_moveTimer.IsSet())
            _moveTimer.Update(_time.Ticks);
    }
    bool IsMoving() const { return _moveTimer.IsSet(); }
    void StopMoving();

    State GetState() const;
    static bool ValidateEquality(const CitizenPosition& a, const CitizenPosition& b, const std::string& name);

private:
    struct Place {
        const NavGraphNode* Node = nullptr;
        const NavGraphNode* Next = nullptr;
        float Edge = 0;
        float Covered = 0;
    };

    Place GetCurrentState() const;
    void StandAt(const Place& place);
    void UpdateIndoorStatus();

    const CityTime& _time;
    Citizen& _owner;
    CityTimer _moveTimer;
    Place _place;
    const NavGraphNode* _targetNode = nullptr;
    const NavGraphNode* _endNode = nullptr;
    float _pathDistance = 0;
};

} // namespace ember::city
