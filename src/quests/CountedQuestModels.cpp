/*
 * Fills in what differs between the counting quest kinds: how much an event adds, what the name
 * and icon show, and where the hint leads. The base's event handler asks Added for the amount,
 * stores the new count and then checks for completion. The timed resource kind also needs a goal,
 * which a slot assignment writes into the quest's data; until then it counts but cannot complete.
 */
#include "quests/CountedQuestModels.h"

#include "engine/render/Sprite.h"

#include "advisor/AdvisorActions.h"
#include "city/config/BuildingStructure.h"
#include "city/config/CityResourceConfig.h"

#include <cmath>

namespace ember::quests {
namespace {

// What each of the citizens' events adds, and where the hint looks for it.
int64_t CitizensAdded(const city::CitizenEatEvent& event, const QuestObserveContext&) {
    return event.Delta;
}

// Without an observer the dawn adds 0, which the base still stores, since it skips only an empty
// optional.
int64_t CitizensAdded(const city::CitizenSunriseEvent&, const QuestObserveContext& context) {
    return context.SimulationObserver ? context.SimulationObserver->GetCitizenCount() : 0;
}

// The pointer only selects the overload by its type and is never read, so the caller passes null.
constexpr city::BuildingType HintedBuilding(const city::CitizenEatEvent*) {
    return city::BuildingType::Kitchen;
}

constexpr city::BuildingType HintedBuilding(const city::CitizenSunriseEvent*) {
    return city::BuildingType::Dwelling;
}

} // namespace

float BigRatio(const BigDouble& value, const BigDouble& goal, bool completed) {
    const float narrowed = static_cast<float>(goal);
    // Dividing by 0 is avoided here, and only here does the completed flag matter.
    if (narrowed == 0)
        return completed ? 1.f : 0.f;
    if (!std::isfinite(narrowed))
        return 0;
    // Nothing caps the result: 5 of 20 gives 0.25, and 30 of 20 gives 1.5.
    return static_cast<float>((value / BigDouble(static_cast<double>(narrowed))).ToDouble());
}

template <class TTask, class TEvent>
std::optional<int64_t> CitizenCountQuestModel<TTask, TEvent>::Added(const TEvent& event) const {
    return CitizensAdded(event, this->Context());
}

// The camera goes to where the count comes from, the kitchen or a dwelling, and opens nothing.
template <class TTask, class TEvent>
advisor::AdvisorSequence CitizenCountQuestModel<TTask, TEvent>::GetAdvisorActions() const {
    return QuestHints::FocusOnBuildingType(this->Context().CityId, HintedBuilding(static_cast<const TEvent*>(nullptr)));
}

template class CitizenCountQuestModel<QuestTaskCitizenEat, city::CitizenEatEvent>;
template class CitizenCountQuestModel<QuestTaskSunrise, city::CitizenSunriseEvent>;

template <class TTask>
std::optional<BigDouble> ResourceCountQuestModel<TTask>::Added(const city::CollectResourceEvent& event) const {
    if (event.Resource != this->Task().Id())
        return std::nullopt;
    return event.Delta;
}

template <class TTask>
QuestNameArgs ResourceCountQuestModel<TTask>::GetNameArgs() const {
    const city::CityResourceConfig* resource = this->Task().Id();
    return {{"Id", resource ? QuestNameValue(localization::LocaleData(resource->NameTextId())) : QuestNameValue()},
            {"Count", this->Goal().ToString()}};
}

template <class TTask>
advisor::AdvisorSequence ResourceCountQuestModel<TTask>::GetAdvisorActions() const {
    return QuestHints::FindResource(this->Context().CityId, this->Task().Id());
}

template <class TTask>
SpriteTask ResourceCountQuestModel<TTask>::LoadIconSprite(CancellationToken token) const {
    const city::CityResourceConfig* resource = this->Task().Id();
    return resource && resource->IconAsset() ? resource->IconAsset().LoadAsync(token) : FromResult<Sprite*>(nullptr);
}

template class ResourceCountQuestModel<QuestTaskCollectResource>;
template class ResourceCountQuestModel<QuestTaskCollectResourceTimed>;

void QuestModelCollectResourceTimed::OnSlotAssigned() {
    QuestModelBase::OnSlotAssigned();
    const BigDouble production =
        Context().SimulationObserver ? Context().SimulationObserver->GetResourceProduction(Task().Id()) : BigDouble();
    // A goal once set is kept, so later assignments do not move it; with nothing produced none is
    // written, and the next assignment tries again.
    if (Goal() > BigDouble::Epsilon || !(production > BigDouble::Epsilon))
        return;
    // A production of 2.5 over 60 seconds stores a goal of 150.
    const GoalSetter goal(GoalDataId, production * BigDouble(static_cast<double>(Task().Seconds())));
    QuestSetGoalCommand(Context().CityId, Id(), goal).Execute();
}

} // namespace ember::quests
