// The citizens' daily life. Saves name nodes by their preorder number, so adding, removing or moving a node here makes
// every saved city unreadable.

#include "base/Numeric.h"
#include "city/config/CityProcessRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/simulation/behaviour/ControlNodes.h"
#include "city/simulation/behaviour/InstantNodes.h"
#include "city/simulation/behaviour/InteractionNodes.h"
#include "city/simulation/behaviour/MovementNodes.h"

namespace ember::city {
namespace {

using Context = const BehaviourTreeContext&;
using ObjectType = InteractableObjectType;

const Building* WorkBuilding(Context context) {
    return context.Citizen.Work() ? context.Citizen.Work()->GetBuilding() : nullptr;
}

// An ill citizen never counts as working. The sleep routine counts only where the building has
// overtime, and the meal routine never does.
bool WorksDuring(CitizenRoutine routine, Context context) {
    const Building* building = WorkBuilding(context);
    if (!building || context.Citizen.Has(CitizenStatus::Disease))
        return false;
    return routine == CitizenRoutine::Work || (routine == CitizenRoutine::Sleep && building->Overtime());
}

// Asks only whether some bed could be had. The bed itself is chosen later by the SetTargetNode in
// BuildDiseaseBehaviour, so the two searches may settle on different ones.
bool IsCareAvailable(Context context) {
    if (!context.Citizen.Has(CitizenStatus::Disease))
        return false;
    const Building* hospital = context.City.GetBuilding(BuildingType::Hospital);
    return hospital && hospital->Get({.Type = ObjectType::Bed, .RequireProcessAvailable = true, .Randomize = true});
}

bool IsWorkingTime(Context context) {
    return WorksDuring(context.City.CurrentRoutine(), context);
}

// A meal followed by work counts, a meal followed by sleep only if the work building has overtime.
bool IsBreakBeforeWork(Context context) {
    return context.City.CurrentRoutine() == CitizenRoutine::Meal && WorksDuring(context.City.NextRoutine(), context);
}

template <BuildingType Type>
bool WorksIn(Context context) {
    const Building* building = WorkBuilding(context);
    return building && building->Type() == Type;
}

bool CanStartWork(Context context) {
    return context.Citizen.Work() && context.Citizen.Work()->GetObject()->IsProcessAvailable();
}

// The work place's run, and while none goes on the amounts that a run takes.
void WatchWork(Context context, CityWatches& watches) {
    const InteractableObject* work = context.Citizen.Work() ? context.Citizen.Work()->GetObject() : nullptr;
    if (!work)
        return;
    watches.Watch(*work);
    if (work->Process().Timer().HasTimeLeft())
        return;
    const ResourceStorage& storage = context.City.Resources();
    for (const CityResource& resource : work->Process().Config().RequiredResources)
        watches.WatchResource(storage.PositionOf(resource.Config));
}

// A citizen in health reads nothing of others; an ill one is looked at at every update anyway.
void WatchCare(Context context, CityWatches& watches) {
    if (context.Citizen.Has(CitizenStatus::Disease))
        watches.Everything = true;
}

bool HasNoKitchen(Context context) {
    return !context.City.GetBuilding(BuildingType::Kitchen);
}

// The kitchen cooks while the dishes in store and on the stoves are fewer than the citizens.
bool IsCookingNeeded(Context context) {
    const Building* kitchen = WorkBuilding(context);
    if (!kitchen || !CanStartWork(context))
        return false;
    const CityList<CityResource>& dishes = context.Citizen.Work()->GetObject()->Process().Config().ResultResources;
    // Without a dish to count there is no limit, so cooking goes on whenever the work place is
    // available.
    if (dishes.IsEmpty())
        return true;

    // Only the first dish is counted, and each worker at work stands for one more. A stock of 7.5
    // rounds to 8, and 2 workers make 10: with 10 citizens no cooking is needed, with 11 it is.
    const BigDouble stock = context.City.Resources().Check(dishes[0].Config).Count;
    return RoundHalfAwayFromZero(stock.ToDouble()) + static_cast<double>(kitchen->WorkersAtWork()) <
           context.City.Citizens().Count();
}

bool IsSleepTime(Context context) {
    return context.City.CurrentRoutine() == CitizenRoutine::Sleep;
}

bool IsMealDue(Context context) {
    return context.City.CurrentRoutine() == CitizenRoutine::Meal &&
           context.City.CurrentMealIndex() != context.Citizen.LastMealIndex();
}

// Arguments are taken by value and moved on, because a NodePointer cannot be copied.
template <class Node, class... Arguments>
NodePointer Do(Arguments... arguments) {
    return std::make_unique<Node>(std::move(arguments)...);
}

template <class... Children>
NodePointer Sequence(Children... children) {
    return Do<SequenceNode>(std::move(children)...);
}

template <class... Children>
NodePointer Selector(Children... children) {
    return Do<SelectorNode>(std::move(children)...);
}

// With no watcher given, the condition makes the tree watch everything while it is on the path and
// not frozen.
NodePointer While(ConditionNode::Predicate condition, ConditionNode::Watcher watcher = nullptr) {
    return Do<ConditionNode>(condition, false, true, watcher);
}

// Of the citizen itself, the routine and the buildings only.
NodePointer WhileOwn(ConditionNode::Predicate condition) {
    // IsSettled and Watch pass over such a condition, so a predicate that reads objects, their
    // processes or stores must go through While instead.
    return Do<ConditionNode>(condition, false, false);
}

NodePointer Target(BuildingType building, ObjectSearch search) {
    return Do<SetTargetNode>(building, search);
}

NodePointer TargetOutdoors(ObjectSearch search) {
    return Do<SetTargetNode>(search);
}

// Holds the target from setting off until the action is over.
template <class Use>
NodePointer ReserveAndUse() {
    return Decorate<LockTargetNode>(Sequence(Do<MoveNode>(), Do<Use>()));
}

// clang-format off
NodePointer BuildDiseaseBehaviour() {
    // The rigid section spans the walk and the stay in bed. Without it, recovery, or the loss of
    // the last free bed to this very citizen, could turn IsCareAvailable false and cut the
    // treatment off.
    return Sequence(
        While(IsCareAvailable, WatchCare),
        Target(BuildingType::Hospital, {.Type = ObjectType::Bed, .RequireProcessAvailable = true}),
        Decorate<RigidLogicNode>(ReserveAndUse<SleepNode>()));
}

NodePointer BuildFactoryWorkBehaviour() {
    // A failed CanStartWork stays recorded while the citizen wanders, so once it turns true it
    // cuts the wandering off and the sequence goes on to the work place.
    return Sequence(
        WhileOwn(WorksIn<BuildingType::Factory>),
        Decorate<RepeatNode>(Selector(
            Sequence(While(CanStartWork, WatchWork), Do<SetWorkAsTargetNode>(), Do<MoveNode>(), Do<WorkNode>()),
            Do<WanderNode>())));
}

NodePointer BuildHuntingWorkBehaviour() {
    // One round leads from the lodge to a hunting place, on to the kitchen's storage and back. The
    // inner repeat holds the hunter while there is no kitchen; when one stands, HasNoKitchen
    // fails, the repeat ends, and SuccessNode lets the round go on. The kitchen leg is rigid, so
    // the end of working time takes effect only after it.
    return Decorate<RepeatNode>(Sequence(
        WhileOwn(WorksIn<BuildingType::HuntingLodge>),
        Do<WorkNode>(),
        Decorate<RepeatNode, SuccessNode>(Sequence(WhileOwn(HasNoKitchen), Do<WanderNode>())),
        TargetOutdoors({.Type = ObjectType::HuntingPlace, .AllowLocked = true, .RequireProcessAvailable = true,
                        .Randomize = true}),
        Decorate<LockTargetNode>(Do<MoveNode>()),
        Do<WorkNode>(),
        Decorate<RigidLogicNode>(Sequence(
            Target(BuildingType::Kitchen,
                   {.Type = ObjectType::ResourceStorage, .AllowLocked = true, .RequireProcessAvailable = true}),
            Do<MoveNode>(),
            Do<WorkNode>())),
        Do<SetWorkAsTargetNode>(),
        Do<MoveNode>()));
}

NodePointer BuildKitchenWorkBehaviour() {
    // Starting to cook can itself make IsCookingNeeded false, as a worker at work counts as a
    // dish. The rigid section freezes that test until the work is done; the walk there can still
    // be interrupted.
    return Sequence(
        WhileOwn(WorksIn<BuildingType::Kitchen>),
        Decorate<RepeatNode>(Selector(
            Sequence(While(IsCookingNeeded), Do<SetWorkAsTargetNode>(), Do<MoveNode>(),
                     Decorate<RigidLogicNode>(Do<WorkNode>())),
            Do<WanderNode>())));
}

NodePointer BuildWorkBehaviour() {
    // The citizen walks to the work place before the trade is looked at. Each branch opens with a
    // different WorksIn, so at most one goes ahead, and IsWorkingTime, tested throughout, ends
    // them all outside rigid sections.
    return Sequence(
        WhileOwn(IsWorkingTime),
        Do<SetWorkAsTargetNode>(),
        Do<MoveNode>(),
        Selector(BuildFactoryWorkBehaviour(), BuildHuntingWorkBehaviour(), BuildKitchenWorkBehaviour()));
}

NodePointer BuildSleepBehaviour() {
    // Tried in order: the home, a random outdoor bed held from setting off, leaving the building,
    // and wandering as the last resort.
    return Sequence(
        WhileOwn(IsSleepTime),
        Selector(
            Sequence(Do<SetHomeAsTargetNode>(), Do<MoveNode>(), Do<SleepNode>()),
            Sequence(TargetOutdoors({.Type = ObjectType::Bed, .RequireProcessAvailable = true, .Randomize = true}),
                     ReserveAndUse<SleepNode>()),
            Do<GetOutOfBuildingNode>(),
            Do<WanderNode>()));
}

// Succeeds once the citizen has eaten; until then it keeps looking for a seat.
NodePointer BuildDiningBehaviour() {
    constexpr int64_t LookAgainTicks = 5;
    // The repeat ends on failure, hence the inversion: having eaten becomes a failure, which ends
    // the loop, and SuccessNode turns that into success. A finished wander is made a failure,
    // inverted to success, and so leads to another round.
    return Decorate<InverseNode, RepeatNode, SuccessNode>(Selector(
        Sequence(Target(BuildingType::Kitchen,
                        {.Type = ObjectType::DiningPlace, .RequireProcessAvailable = true, .Randomize = true}),
                 ReserveAndUse<EatNode>()),
        Decorate<FailureNode>(Do<WanderNode>(LookAgainTicks))));
}

// Each meal is tried once, whether or not there was any food.
NodePointer BuildLunchBehaviour() {
    // The outer SuccessNode lets CompleteMealNode run even when no buffet is found. If the meal
    // routine ends during the walk, IsMealDue fails this sequence directly and the meal is not
    // completed. From the buffet to the end of eating the rigid section keeps that from happening.
    return Sequence(
        WhileOwn(IsMealDue),
        Decorate<SuccessNode>(Sequence(
            Target(BuildingType::Kitchen, {.Type = ObjectType::Buffet, .AllowLocked = true, .Randomize = true}),
            Do<MoveNode>(),
            Decorate<RigidLogicNode, SuccessNode>(Sequence(Do<InteractionNode>(), BuildDiningBehaviour())))),
        Do<CompleteMealNode>());
}

NodePointer BuildFreeTimeBehaviour() {
    // Before a shift the citizen waits near the work place, wandering until the routine moves on.
    // Otherwise it goes home and rests or wanders there, and the last branch serves those for whom
    // neither walk succeeds.
    return Selector(
        Sequence(WhileOwn(IsBreakBeforeWork), Do<SetWorkAsTargetNode>(), Do<MoveNode>(),
                 Decorate<RepeatNode>(Do<WanderNode>())),
        Sequence(
            Do<SetHomeAsTargetNode>(),
            Do<MoveNode>(),
            Decorate<RepeatNode>(Selector(
                Sequence(Do<SetRestingObjectAsTargetNode>(), ReserveAndUse<RestNode>(), Do<WanderNode>()),
                Do<WanderNode>()))),
        Sequence(Do<GetOutOfBuildingNode>(), Do<WanderNode>()));
}
// clang-format on

} // namespace

NodePointer BehaviourTree::Build() {
    // The order is the priority. Failed conditions of earlier branches stay recorded, so a citizen
    // in its free time is drawn to the hospital once IsCareAvailable turns true. Identifiers are
    // given to the finished tree, so the order in which these calls are evaluated does not matter.
    return Selector(BuildDiseaseBehaviour(), BuildWorkBehaviour(), BuildSleepBehaviour(), BuildLunchBehaviour(),
                    BuildFreeTimeBehaviour());
}

} // namespace ember::city
