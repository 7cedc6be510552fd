/*
 * Places a citizen on the navigation graph, either standing at a node or part-way along an edge,
 * or walking a segment against a timer. While it walks, the stored place stays at the segment's
 * start and GetCurrentState derives the present one from the timer. Arriving and stopping both go
 * through StandAt, which ends the walk and sets the owner's indoor status.
 */
#include "city/simulation/CitizenPosition.h"

#include "base/Error.h"
#include "base/Numeric.h"
#include "city/simulation/City.h"

#include <cmath>

namespace ember::city {
namespace {

const NavGraphNode* RestoreNode(const City& city, const char* role, int index, bool required = false) {
    const NavGraphNode* node = city.Navigation().GetNode(index);
    // Index -1 means no node and passes only where none is required; any other index without a
    // node is an error.
    if (!node && (required || index != -1))
        throw InvalidDataError("{} node with index {} not found", role, index);
    return node;
}

float RestoreDistance(float distance) {
    constexpr float Longest = 1e6f;
    // Written as a negation so that NaN is refused too.
    if (!(std::abs(distance) <= Longest))
        throw InvalidDataError("Distance {} is out of range", distance);
    return distance;
}

} // namespace

CitizenPosition::CitizenPosition(const City& city, Citizen& owner, const NavGraphNode& currentNode)
    : _time(city.Time()), _owner(owner) {
    StandAt({&currentNode});
}

CitizenPosition::CitizenPosition(const City& city, Citizen& owner, const State& state)
    : _time(city.Time()), _owner(owner), _moveTimer(state.MoveTimer.Checked()) {
    // A walk needs all of its nodes, since GetCurrentState follows them without checking for null.
    const bool moving = _moveTimer.IsSet();
    _place.Node = RestoreNode(city, "Current", state.CurrentNode, true);
    _place.Next = RestoreNode(city, "Next", state.NextNode, moving);
    _targetNode = RestoreNode(city, "Target", state.TargetNode, moving);
    _endNode = RestoreNode(city, "End", state.EndNode, moving);
    _place.Edge = RestoreDistance(state.DistanceToNextNode);
    _place.Covered = RestoreDistance(state.DistanceFromCurrentNode);
    _pathDistance = RestoreDistance(state.PathDistance);
}

Vec3 CitizenPosition::Position() const {
    const Place place = _moveTimer.IsSet() ? GetCurrentState() : _place;
    if (!place.Next)
        return place.Node->Position();
    // Avoids dividing by an edge without length.
    if (place.Edge <= 0)
        return place.Next->Position();
    return glm::mix(place.Node->Position(), place.Next->Position(), std::clamp(place.Covered / place.Edge, 0.0f, 1.0f));
}

BusyTime CitizenPosition::StartMoving(const NavigationPath& path, double speed) {
    // Refuses NaN as well as zero and negative speeds, and leaves any earlier walk as it was.
    if (!(speed > 0))
        return {};
    const auto ticksFor = [&](float distance) { return distance / speed * CityTime::Minute; };
    const int duration = SaturatingCast(std::ceil(ticksFor(path.SegmentPathDistance)));
    if (duration < 1) {
        StandAt({path.EndNode});
        return {};
    }
    // Ground already covered backdates the timer. For 10 units at speed 2 the walk takes 5
    // minutes; with 4 units behind, it began 2 minutes ago and 3 remain.
    const int behind = std::max(0, SaturatingCast(ticksFor(path.DistanceTraveledOnStart)));

    _place = {path.StartNode, path.NextNode, path.DistanceToNextNode};
    _targetNode = path.TargetNode;
    _endNode = path.EndNode;
    _pathDistance = path.SegmentPathDistance;
    const BusyTime whole = _moveTimer.Start(duration, _time.Ticks - behind);
    // Update also completes the walk at once if the backdating uses up its whole duration.
    return behind > 0 ? Update() : whole;
}

BusyTime CitizenPosition::Update() {
    if (!_moveTimer.IsSet())
        return {};
    if (const BusyTime remaining = _moveTimer.Update(_time.Ticks); remaining.Busy)
        return remaining;
    StandAt({_endNode});
    return {};
}

void CitizenPosition::StopMoving() {
    // Update must come first: it refreshes the elapsed time that GetCurrentState reads, and
    // handles a walk that has just ended.
    if (Update().Busy)
        StandAt(GetCurrentState());
}

CitizenPosition::State CitizenPosition::GetState() const {
    return {
        .MoveTimer = _moveTimer,
        .CurrentNode = NavGraphNode::IndexOf(_place.Node),
        .NextNode = NavGraphNode::IndexOf(_place.Next),
        .TargetNode = NavGraphNode::IndexOf(_targetNode),
        .EndNode = NavGraphNode::IndexOf(_endNode),
        .DistanceToNextNode = _place.Edge,
        .DistanceFromCurrentNode = _place.Covered,
        .PathDistance = _pathDistance,
    };
}

// Follows the baked hops along the segment as far as the timer has come.
CitizenPosition::Place CitizenPosition::GetCurrentState() const {
    Place place = _place;
    // Needs a set timer, as the duration is the divisor.
    const double progress = static_cast<double>(_moveTimer.Elapsed) / static_cast<double>(_moveTimer.Duration);
    place.Covered = static_cast<float>(progress * _pathDistance);
    // Halfway through 10 units with a first edge of 3, the citizen is 2 units along the second
    // edge.
    while (place.Covered > place.Edge) {
        if (place.Next == _endNode)
            return {place.Next};
        const NavigationPath onward = place.Next->GetPath(_targetNode);
        // If the graph now leads to another end or gives a hop without length, the citizen is put
        // at the node reached; this also keeps the loop from running forever.
        if (onward.EndNode != _endNode || onward.DistanceToNextNode <= 0)
            return {place.Next};
        place = {place.Next, onward.NextNode, onward.DistanceToNextNode, place.Covered - place.Edge};
    }
    return place;
}

void CitizenPosition::StandAt(const Place& place) {
    _place = place;
    _pathDistance = place.Edge;
    _targetNode = _endNode = nullptr;
    _moveTimer.Clear();
    // Needs the new place. Within this class the status changes only here, so a walker keeps its
    // old one until it stops or arrives.
    UpdateIndoorStatus();
}

void CitizenPosition::UpdateIndoorStatus() {
    // On an edge of 4, 3 covered counts as the next node; exactly 2 still counts as the former.
    const NavGraphNode* nearest = _place.Next && _place.Covered > _place.Edge / 2 ? _place.Next : _place.Node;
    _owner.SetStatus(CitizenStatus::Indoor, nearest->GetBuilding() != nullptr);
}

} // namespace ember::city
