// Compares two cities part by part, to find where two runs that should agree have come apart. Every comparison is
// made, whatever the ones before it found, and each difference is logged under the path of its field.

#include "base/Log.h"
#include "city/config/CityResourceConfig.h"
#include "city/simulation/City.h"
#include "city/simulation/behaviour/BehaviourTreeNode.h"

namespace ember::city {
namespace {

// The braced list is evaluated in full, from left to right, before the call, so each comparison
// runs and logs in the order written. Joining them with && would stop at the first difference. An
// empty list gives true.
bool All(std::initializer_list<bool> results) {
    return std::ranges::count(results, false) == 0;
}

// The basic comparison that the others come down to: it logs both values under the name and
// returns false when they differ.
template <class T>
bool Same(const T& a, const T& b, const std::string& name) {
    // Equality is exact, with no tolerance. As doubles, 0.1 + 0.2 and 0.3 would count as a
    // mismatch.
    if (a == b)
        return true;
    // Just the branch that fits T is compiled, so an enum or a BigDouble need not be formattable
    // itself.
    if constexpr (DescribedEnum<T>)
        Log::Error("{} mismatch: {} != {}", name, EnumName(a), EnumName(b));
    else if constexpr (std::is_same_v<T, BigDouble>)
        Log::Error("{} mismatch: {} != {}", name, a.ToString("G"), b.ToString("G"));
    else
        Log::Error("{} mismatch: {} != {}", name, a, b);
    return false;
}

// For lists and queues alike.
template <class Range, class Compare>
bool SameElements(const Range& a, const Range& b, const std::string& name, Compare compare) {
    // A difference in count fails the comparison but does not end it. Lists of 3 and 5 log the
    // count and then still compare entries 0 to 2. For a queue, Count and the iterators pass over
    // holes, so two rings laid out differently can agree.
    bool same = Same(a.Count(), b.Count(), name + ".Count");
    int index = 0;
    // Entries are paired by position, so one entry missing near the front can make all the later
    // pairs differ. The &= calls compare for each pair even after a mismatch, which && would not.
    for (auto left = a.begin(), right = b.begin(); left != a.end() && right != b.end(); ++left, ++right)
        same &= compare(*left, *right, fmt::format("{}[{}]", name, index++));
    return same;
}

// Goes by the identifier, where the equality operator of CityResource would compare Config
// pointers.
bool SameResource(const CityResource& a, const CityResource& b, const std::string& name) {
    return All({Same(a.GetState().Identifier, b.GetState().Identifier, name + ".Id"),
                Same(a.Count, b.Count, name + ".Count")});
}

// Passes raw pointers on, since the object comparison accepts null on either side.
bool SameObjects(const InteractableObjects& a, const InteractableObjects& b, const std::string& name) {
    return SameElements(a, b, name, [](const auto& left, const auto& right, const std::string& label) {
        return InteractableObject::ValidateEquality(left.get(), right.get(), label);
    });
}

// Matches nodes by identifier rather than by address, so that two separate trees can agree. A
// missing node counts as -1, which makes two missing nodes equal.
bool ValidateNodesEquality(const BehaviourTreeNode* a, const BehaviourTreeNode* b, const std::string& name) {
    const auto id = [](const BehaviourTreeNode* node) { return node ? node->Identifier() : -1; };
    const auto kind = [](const BehaviourTreeNode* node) { return node ? DiagnosticName(typeid(*node)) : "None"; };
    if (id(a) == id(b))
        return true;
    Log::Error("{} mismatch: {}[{}] != {}[{}]", name, kind(a), id(a), kind(b), id(b));
    return false;
}

// Neither pointer may be null, because both are dereferenced at once.
bool ValidateWeatherDisasters(const WeatherDisasterStateBase* a, const WeatherDisasterStateBase* b,
                              const std::string& name) {
    if (typeid(*a) != typeid(*b))
        return false;
    if (const auto* left = dynamic_cast<const WeatherStormState*>(a)) {
        // The types were found equal above, so testing the left side is enough to make this cast
        // of the right side valid.
        const auto* right = static_cast<const WeatherStormState*>(b);
        return All({Same(left->TicksFrom, right->TicksFrom, name + "._ticksFrom"),
                    Same(left->TicksTo, right->TicksTo, name + "._ticksTo"),
                    Same(left->DeltaTemp, right->DeltaTemp, name + "._deltaTemp")});
    }
    if (const auto* left = dynamic_cast<const WeatherIceStormState*>(a)) {
        const auto* right = static_cast<const WeatherIceStormState*>(b);
        return All({Same(left->StartWaitTicks, right->StartWaitTicks, name + "._startWaitTicks"),
                    Same(left->WaitTicks, right->WaitTicks, name + "._waitTicks"),
                    Same(left->EndTicks, right->EndTicks, name + "._endTicks"),
                    Same(left->LimitTemp, right->LimitTemp, name + "._limitTemp"),
                    Same(left->DeltaTemp, right->DeltaTemp, name + "._deltaTemp")});
    }
    // Whatever is neither of the storms above is taken to be this type. A new kind of disaster
    // needs its own branch before this line.
    const auto& left = CheckedCast<const WeatherTriggerIceStormState>(*a);
    const auto& right = CheckedCast<const WeatherTriggerIceStormState>(*b);
    return All({Same(left.Active, right.Active, name + "._active"),
                Same(left.DeltaTemp, right.DeltaTemp, name + "._deltaTemp")});
}

} // namespace

// Elapsed and Estimation date from the timer's last Update, so two timers that run out together
// can still differ. With start 100 and duration 50, one updated at tick 120 holds 20 and 30, and
// one updated at tick 110 holds 10 and 40.
bool CityTimer::ValidateEquality(const CityTimer& a, const CityTimer& b, const std::string& name) {
    return All({Same(a.StartTicks, b.StartTicks, name + ".StartTicks"),
                Same(a.Duration, b.Duration, name + ".Duration"),
                Same(a.Estimation, b.Estimation, name + ".Estimation"), Same(a.Elapsed, b.Elapsed, name + ".Elapsed")});
}

// The order of the resources matters, as they are paired by position.
bool ResourceStorage::ValidateEquality(const ResourceStorage& a, const ResourceStorage& b) {
    return SameElements(a._resources, b._resources, "Resources", SameResource);
}

// Heroes are compared through the State each one gives. A hero unlocked in one city alone shows up
// first as a difference in count.
bool CityHeroStorage::ValidateEquality(const CityHeroStorage& a, const CityHeroStorage& b) {
    const auto sameHero = [](const auto& heroA, const auto& heroB, const std::string& name) {
        const CityHero::State left = heroA->GetState();
        const CityHero::State right = heroB->GetState();
        return All({Same(left.Identifier, right.Identifier, name + ".Identifier"),
                    Same(left.Level, right.Level, name + ".Level"), Same(left.Grade, right.Grade, name + ".Grade"),
                    Same(left.Hidden, right.Hidden, name + ".Hidden")});
    };
    return SameElements(a._unlockedHeroes, b._unlockedHeroes, "UnlockedHeroes", sameHero);
}

bool CityWeather::ValidateEquality(const CityWeather& a, const CityWeather& b, const std::string& name) {
    // Pointers taken from the two GetState results are used within this one expression, so a
    // temporary result lives until the comparison is done.
    const auto sameDisaster = [](const auto& left, const auto& right, const std::string& label) {
        return ValidateWeatherDisasters(left->GetState().get(), right->GetState().get(), label);
    };
    return All({Same(a._temperature, b._temperature, name + ".Temperature"),
                SameElements(a._disasters, b._disasters, name + ".Disasters", sameDisaster)});
}

bool CityProcess::ValidateEquality(const CityProcess* a, const CityProcess* b, const std::string& name) {
    // Compares presence as two booleans: two missing processes agree, and a single missing one is
    // logged under the process's own name.
    if (!a || !b)
        return Same(a != nullptr, b != nullptr, name);
    const auto sameChange = [](const NeedChange& left, const NeedChange& right, const std::string& label) {
        return All({Same(left.Type, right.Type, label + ".type"), Same(left.Value, right.Value, label + ".value"),
                    Same(left.ProcessId, right.ProcessId, label + ".processId")});
    };
    // The cached results are compared as well as the timer, so processes that keep the same time
    // but will yield different things are told apart.
    const ConfigCache& left = a->_cache;
    const ConfigCache& right = b->_cache;
    return All({
        CityTimer::ValidateEquality(a->_timer, b->_timer, name + ".Timer"),
        Same(a->_pauseTime, b->_pauseTime, name + ".PauseTime"),
        Same(left.Duration, right.Duration, name + "._cache.Duration"),
        Same(left.CitizenId, right.CitizenId, name + "._cache.Citizen.Identifier"),
        SameElements(left.ResultResources, right.ResultResources, name + "._cache.ResultResources", SameResource),
        SameElements(left.ResultCitizenParams, right.ResultCitizenParams, name + "._cache.ResultCitizenParams",
                     sameChange),
    });
}

// Two missing trains agree without a log line. If just one is missing, the message says which, and
// nothing further is compared.
bool Train::ValidateEquality(const Train* a, const Train* b, const std::string& name) {
    if (!a || !b) {
        if (a != b)
            Log::Error("Null train instance a:{} b:{}", a == nullptr, b == nullptr);
        return a == b;
    }
    // MainProcess may be null on either side, which the process comparison allows for.
    return All({Same(a->_warm, b->_warm, name + ".Warm"), Same(a->Turbo(), b->Turbo(), name + ".Turbo"),
                Same(a->_active, b->_active, name + ".Active"),
                CityProcess::ValidateEquality(a->MainProcess(), b->MainProcess(), name + ".MainProcess")});
}

bool InteractableObject::ValidateEquality(const InteractableObject* a, const InteractableObject* b,
                                          const std::string& name) {
    const auto type = [](const InteractableObject* object) { return object ? EnumName(object->_type) : "null"; };
    // A missing object takes part as the text "null", so two missing ones agree and a single one
    // is logged against the other's type.
    if (!a || !b)
        return Same(type(a), type(b), name);
    // Lock holders are compared by identifier alone. A full comparison of a citizen goes through
    // its nodes to their objects, and could come back to this one.
    const bool same = All({CityProcess::ValidateEquality(&a->_process, &b->_process, name + ".Process"),
                           SameElements(a->_lockedBy, b->_lockedBy, name + ".LockedBy", Citizen::ValidateIdEquality)});
    // Follows the differences already logged, to tell the reader what kind of object they belong
    // to.
    if (!same)
        Log::Error("{}.Type is {} and {}", name, type(a), type(b));
    return same;
}

// Objects are paired by their position within the building.
bool Building::ValidateEquality(const Building& a, const Building& b, const std::string& name) {
    return All(
        {SameObjects(a._objects, b._objects, name + ".Objects"), Same(a._overtime, b._overtime, name + ".Overtime")});
}

// Nodes are matched by index, not address, so that each city can have its own graph.
bool NavGraphNode::ValidateEquality(const NavGraphNode* a, const NavGraphNode* b, const std::string& name) {
    if (!a || !b) {
        if (a)
            Log::Error("{} mismatch: {} vs null", name, a->_index);
        if (b)
            Log::Error("{} mismatch: null vs {}", name, b->_index);
        // At least one side is null here, so this is true only when both are.
        return a == b;
    }
    // The node's object is compared again wherever a node is referred to. One differing object can
    // therefore be logged under several paths, such as a citizen's Home and its CurrentNode.
    return All({Same(a->_index, b->_index, name + ".Index"),
                InteractableObject::ValidateEquality(a->_object, b->_object, name + ".Object")});
}

// Some labels differ from the fields they report: DistanceFromCurrentNode is Covered, and
// DistanceToNextNode is Edge. Any of the four nodes may be null.
bool CitizenPosition::ValidateEquality(const CitizenPosition& a, const CitizenPosition& b, const std::string& name) {
    return All({
        CityTimer::ValidateEquality(a._moveTimer, b._moveTimer, name + ".MoveTimer"),
        NavGraphNode::ValidateEquality(a._place.Node, b._place.Node, name + ".CurrentNode"),
        NavGraphNode::ValidateEquality(a._place.Next, b._place.Next, name + ".NextNode"),
        NavGraphNode::ValidateEquality(a._targetNode, b._targetNode, name + ".TargetNode"),
        NavGraphNode::ValidateEquality(a._endNode, b._endNode, name + ".EndNode"),
        Same(a._place.Covered, b._place.Covered, name + ".DistanceFromCurrentNode"),
        Same(a._place.Edge, b._place.Edge, name + ".DistanceToNextNode"),
        Same(a._pathDistance, b._pathDistance, name + ".PathDistance"),
    });
}

// The start, the target and the timer are compared separately, so the log shows whether two runs
// were heading for different values or merely set out at different ticks.
bool CitizenParam::ValidateEquality(const CitizenParam& a, const CitizenParam& b, const std::string& name) {
    const State& left = a._state;
    const State& right = b._state;
    return All({
        Same(left.ProcessId, right.ProcessId, name + ".ProcessId"),
        Same(left.StartValue, right.StartValue, name + ".StartValue"),
        Same(left.TargetValue, right.TargetValue, name + ".TargetValue"),
        Same(left.AutoChangePerHour, right.AutoChangePerHour, name + ".AutoChangePerHour"),
        CityTimer::ValidateEquality(left.ChangeTimer, right.ChangeTimer, name + ".ChangeTimer"),
        CityTimer::ValidateEquality(left.DiseaseTimer, right.DiseaseTimer, name + ".DiseaseTimer"),
    });
}

bool BehaviourTreeContext::ValidateEquality(const BehaviourTreeContext& a, const BehaviourTreeContext& b,
                                            const std::string& name) {
    // The context may have no current node, which is passed on as null.
    const auto current = [](const BehaviourTreeContext& of) {
        return of.CurrentNode ? &of.CurrentNode->Node() : nullptr;
    };
    // Compared as text so that a mismatch is logged in hexadecimal: a mask of 10 appears as 0xA.
    const auto mask = [](const BehaviourTreeContext& of) { return fmt::format("0x{:X}", of.RigidLogicMask); };
    // Conditions are compared in the order they are held, each by its node and its result.
    const auto sameCondition = [](const MetCondition& left, const MetCondition& right, const std::string& label) {
        return All({ValidateNodesEquality(left.Node, right.Node, label + ".Node"),
                    Same(left.Result, right.Result, label + ".Result")});
    };
    return All({
        ValidateNodesEquality(current(a), current(b), name + ".CurrentNode"),
        NavGraphNode::ValidateEquality(a.Target, b.Target, name + ".Target"),
        Same(mask(a), mask(b), name + ".RigidLogicMask"),
        SameElements(a.Conditions, b.Conditions, name + ".Conditions", sameCondition),
    });
}

// Neither citizen may be null. It takes pointers so that SameElements can call it directly on the
// entries of LockedBy.
bool Citizen::ValidateIdEquality(const Citizen* a, const Citizen* b, const std::string& name) {
    return Same(a->Identifier(), b->Identifier(), name + ".Identifier");
}

// The identifier is compared first. If it differs, the lists are out of step, and the lines logged
// after it come from setting two different citizens side by side.
bool Citizen::ValidateEquality(const Citizen& a, const Citizen& b, const std::string& name) {
    return All({
        ValidateIdEquality(&a, &b, name),
        Same(a.Gender(), b.Gender(), name + ".Gender"),
        Same(a.Name(), b.Name(), name + ".Name"),
        Same(a.Skin(), b.Skin(), name + ".Skin"),
        Same(a._status, b._status, name + ".Status"),
        NavGraphNode::ValidateEquality(a._home, b._home, name + ".Home"),
        NavGraphNode::ValidateEquality(a._work, b._work, name + ".Work"),
        CityTimer::ValidateEquality(a._deathTimer, b._deathTimer, name + ".DeathTimer"),
        CitizenParam::ValidateEquality(a._stamina, b._stamina, name + ".Stamina"),
        CitizenParam::ValidateEquality(a._satiety, b._satiety, name + ".Satiety"),
        CitizenParam::ValidateEquality(a._warmness, b._warmness, name + ".Warmness"),
        CitizenPosition::ValidateEquality(a._position, b._position, name + ".Position"),
        BehaviourTreeContext::ValidateEquality(a._behaviourTree.Context(), b._behaviourTree.Context(),
                                               name + ".BehaviourTree"),
    });
}

// Starting point of the whole comparison. The wall-clock Timestamp is not among the parts
// compared, so runs made at different real times can still agree.
bool City::ValidateEquality(const City& a, const City& b) {
    // Finds the comparison from the type that the entry points to, which lets citizens and
    // buildings share this lambda. Entries must not be null, as both are dereferenced.
    const auto sameParts = [](const auto& left, const auto& right, const std::string& name) {
        return std::remove_cvref_t<decltype(*left)>::ValidateEquality(*left, *right, name);
    };
    // The generator is logged here without its values, and its equality is tested again below so
    // that it counts in the result. One extra draw in either run leaves the generators different,
    // even where nothing else in the city has changed yet.
    if (a._random != b._random)
        Log::Error("Random mismatch");
    return All({
        a._random == b._random,
        Same(a._time.Ticks, b._time.Ticks, "Time"),
        Same(a._citizenIdCounter, b._citizenIdCounter, "CitizenIdCounter"),
        Same(a.CurrentRoutine(), b.CurrentRoutine(), "CurrentRoutine"),
        Same(a.NextRoutine(), b.NextRoutine(), "NextRoutine"),
        Same(a.TimeToRoutineChange(), b.TimeToRoutineChange(), "TimeToRoutineChange"),
        ResourceStorage::ValidateEquality(a._resources, b._resources),
        CityHeroStorage::ValidateEquality(a._heroes, b._heroes),
        SameElements(a._citizens, b._citizens, "Citizens", sameParts),
        SameObjects(a._outdoorObjects, b._outdoorObjects, "OutdoorObjects"),
        SameElements(a._buildings, b._buildings, "Buildings", sameParts),
        Train::ValidateEquality(a.GetTrain(), b.GetTrain(), "Train"),
        CityWeather::ValidateEquality(a._weather, b._weather, "Weather"),
    });
}

} // namespace ember::city
