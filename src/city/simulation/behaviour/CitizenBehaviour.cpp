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

bool WorksDuring(CitizenRoutine routine, Context context) {
    const Building* building = WorkBuilding(context);
    if (!building || context.Citizen.Has(CitizenStatus::Disease))
        return false;
    return routine == CitizenRoutine::Work || (routine == CitizenRoutine::Sleep && building->Overtime());
}

bool IsCareAvailable(Context context) {
    if (!context.Citizen.Has(CitizenStatus::Disease))
        return false;
    const Building* hospital = context.City.GetBuilding(BuildingType::Hospital);
    return hospital && hospital->Get({.Type = ObjectType::Bed, .RequireProcessAvailable = true, .Randomize = true});
}

bool IsWorkingTime(Context context) {
    return WorksDuring(context.City.CurrentRoutine(), context);
}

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

bool HasNoKitchen(Context context) {
    return !context.City.GetBuilding(BuildingType::Kitchen);
}

// The kitchen cooks while the dishes in store and on the stoves are fewer than the citizens.
bool IsCookingNeeded(Context context) {
    const Building* kitchen = WorkBuilding(context);
    if (!kitchen || !CanStartWork(context))
        return false;
    const CityList<CityResource>& dishes = context.Citizen.Work()->GetObject()->Process().Config().ResultResources;
    if (dishes.IsEmpty())
        return true;

    const auto cooking = std::ranges::count_if(kitchen->Objects(), [](const auto& object) {
        return object->Type() == ObjectType::WorkPlace && !object->IsFree() &&
               object->Holder()->Has(CitizenStatus::Working);
    });
    const BigDouble stock = context.City.Resources().Check(dishes[0].Config).Count;
    return RoundHalfAwayFromZero(stock.ToDouble()) + static_cast<double>(cooking) < context.City.Citizens().Count();
}

bool IsSleepTime(Context context) {
    return context.City.CurrentRoutine() == CitizenRoutine::Sleep;
}

bool IsMealDue(Context context) {
    return context.City.CurrentRoutine() == CitizenRoutine::Meal &&
           context.City.CurrentMealIndex() != context.Citizen.LastMealIndex();
}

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

NodePointer While(ConditionNode::Predicate condition) {
    return Do<ConditionNode>(condition);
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
    return Sequence(
        While(IsCareAvailable),
        Target(BuildingType::Hospital, {.Type = ObjectType::Bed, .RequireProcessAvailable = true}),
        Decorate<RigidLogicNode>(ReserveAndUse<SleepNode>()));
}

NodePointer BuildFactoryWorkBehaviour() {
    return Sequence(
        While(WorksIn<BuildingType::Factory>),
        Decorate<RepeatNode>(Selector(
            Sequence(While(CanStartWork), Do<SetWorkAsTargetNode>(), Do<MoveNode>(), Do<WorkNode>()),
            Do<WanderNode>())));
}

NodePointer BuildHuntingWorkBehaviour() {
    return Decorate<RepeatNode>(Sequence(
        While(WorksIn<BuildingType::HuntingLodge>),
        Do<WorkNode>(),
        Decorate<RepeatNode, SuccessNode>(Sequence(While(HasNoKitchen), Do<WanderNode>())),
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
    return Sequence(
        While(WorksIn<BuildingType::Kitchen>),
        Decorate<RepeatNode>(Selector(
            Sequence(While(IsCookingNeeded), Do<SetWorkAsTargetNode>(), Do<MoveNode>(),
                     Decorate<RigidLogicNode>(Do<WorkNode>())),
            Do<WanderNode>())));
}

NodePointer BuildWorkBehaviour() {
    return Sequence(
        While(IsWorkingTime),
        Do<SetWorkAsTargetNode>(),
        Do<MoveNode>(),
        Selector(BuildFactoryWorkBehaviour(), BuildHuntingWorkBehaviour(), BuildKitchenWorkBehaviour()));
}

NodePointer BuildSleepBehaviour() {
    return Sequence(
        While(IsSleepTime),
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
    return Decorate<InverseNode, RepeatNode, SuccessNode>(Selector(
        Sequence(Target(BuildingType::Kitchen,
                        {.Type = ObjectType::DiningPlace, .RequireProcessAvailable = true, .Randomize = true}),
                 ReserveAndUse<EatNode>()),
        Decorate<FailureNode>(Do<WanderNode>(LookAgainTicks))));
}

// Each meal is tried once, whether or not there was any food.
NodePointer BuildLunchBehaviour() {
    return Sequence(
        While(IsMealDue),
        Decorate<SuccessNode>(Sequence(
            Target(BuildingType::Kitchen, {.Type = ObjectType::Buffet, .AllowLocked = true, .Randomize = true}),
            Do<MoveNode>(),
            Decorate<RigidLogicNode, SuccessNode>(Sequence(Do<InteractionNode>(), BuildDiningBehaviour())))),
        Do<CompleteMealNode>());
}

NodePointer BuildFreeTimeBehaviour() {
    return Selector(
        Sequence(While(IsBreakBeforeWork), Do<SetWorkAsTargetNode>(), Do<MoveNode>(),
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
    return Selector(BuildDiseaseBehaviour(), BuildWorkBehaviour(), BuildSleepBehaviour(), BuildLunchBehaviour(),
                    BuildFreeTimeBehaviour());
}

} // namespace ember::city
