#include "quests/CountedQuestModels.h"

#include "engine/render/Sprite.h"

#include "city/config/BuildingStructure.h"
#include "city/config/CityResourceConfig.h"

#include <cmath>

namespace ember::quests {
namespace {

template <class Incrementer, class T>
void StoreCount(const QuestObserveContext& context, const std::string& questId, const char* dataId, T value) {
    const Incrementer incrementer(dataId, std::move(value));
    QuestIncrementCommand(context.CityId, questId, incrementer).Execute();
}

SpriteTask LoadResourceIcon(const city::CityResourceConfig* resource, CancellationToken token) {
    return resource && resource->IconAsset() ? resource->IconAsset().LoadAsync(token) : FromResult<Sprite*>(nullptr);
}

QuestNameArgs ResourceNameArgs(const city::CityResourceConfig* resource, const BigDouble& count) {
    return {{"Id", resource ? QuestNameValue(localization::LocaleData(resource->NameTextId())) : QuestNameValue()},
            {"Count", count.ToString()}};
}

} // namespace

float BigRatio(const BigDouble& value, const BigDouble& goal, bool completed) {
    const float narrowed = static_cast<float>(goal);
    if (narrowed == 0)
        return completed ? 1.f : 0.f;
    if (!std::isfinite(narrowed))
        return 0;
    return static_cast<float>((value / BigDouble(static_cast<double>(narrowed))).ToDouble());
}

void QuestModelCitizenEat::OnEvent(const city::CitizenEatEvent& event) {
    if (Stage() != QuestStage::Activated)
        return;
    StoreCount<Incrementer>(Context(), Id(), CountDataId, GetData<int64_t>(CountDataId) + event.Delta);
    CheckComplete();
}

void QuestModelCitizenEat::CheckComplete() {
    if (Stage() == QuestStage::Activated && GetData<int64_t>(CountDataId) >= Task().Count())
        ExecuteComplete();
}

float QuestModelCitizenEat::Progress() const {
    return Ratio(static_cast<double>(GetData<int64_t>(CountDataId)), Task().Count());
}

std::string QuestModelCitizenEat::First() const {
    return fmt::format("{}", GetData<int64_t>(CountDataId));
}

std::string QuestModelCitizenEat::Second() const {
    return fmt::format("{}", Task().Count());
}

QuestNameArgs QuestModelCitizenEat::GetNameArgs() const {
    return {{"Count", fmt::format("{}", Task().Count())}};
}

void QuestModelSunrise::OnEvent(const city::CitizenSunriseEvent&) {
    if (Stage() != QuestStage::Activated)
        return;
    const int citizens = Context().SimulationObserver ? Context().SimulationObserver->GetCitizenCount() : 0;
    StoreCount<Incrementer>(Context(), Id(), CountDataId, GetData<int64_t>(CountDataId) + citizens);
    CheckComplete();
}

void QuestModelSunrise::CheckComplete() {
    if (Stage() == QuestStage::Activated && GetData<int64_t>(CountDataId) >= Task().Count())
        ExecuteComplete();
}

float QuestModelSunrise::Progress() const {
    return Ratio(static_cast<double>(GetData<int64_t>(CountDataId)), Task().Count());
}

std::string QuestModelSunrise::First() const {
    return fmt::format("{}", GetData<int64_t>(CountDataId));
}

std::string QuestModelSunrise::Second() const {
    return fmt::format("{}", Task().Count());
}

QuestNameArgs QuestModelSunrise::GetNameArgs() const {
    return {{"Count", fmt::format("{}", Task().Count())}};
}

void QuestModelCollectResource::OnEvent(const city::CollectResourceEvent& event) {
    if (Stage() != QuestStage::Activated || event.Resource != Task().Id())
        return;
    StoreCount<Incrementer>(Context(), Id(), CountId, GetData<BigDouble>(CountId) + event.Delta);
    CheckComplete();
}

void QuestModelCollectResource::CheckComplete() {
    if (Stage() == QuestStage::Activated && GetData<BigDouble>(CountId) >= Task().Count())
        ExecuteComplete();
}

float QuestModelCollectResource::Progress() const {
    return BigRatio(GetData<BigDouble>(CountId), Task().Count(), Stage() >= QuestStage::Completed);
}

std::string QuestModelCollectResource::First() const {
    return GetData<BigDouble>(CountId).ToString();
}

std::string QuestModelCollectResource::Second() const {
    return Task().Count().ToString();
}

QuestNameArgs QuestModelCollectResource::GetNameArgs() const {
    return ResourceNameArgs(Task().Id(), Task().Count());
}

SpriteTask QuestModelCollectResource::LoadIconSprite(CancellationToken token) const {
    return LoadResourceIcon(Task().Id(), std::move(token));
}

void QuestModelCollectResourceTimed::OnSlotAssigned() {
    QuestModelBase::OnSlotAssigned();
    const BigDouble production =
        Context().SimulationObserver ? Context().SimulationObserver->GetResourceProduction(Task().Id()) : BigDouble();
    if (GetData<BigDouble>(GoalDataId) > BigDouble::Epsilon || !(production > BigDouble::Epsilon))
        return;
    const GoalSetter goal(GoalDataId, production * BigDouble(static_cast<double>(Task().Seconds())));
    QuestSetGoalCommand(Context().CityId, Id(), goal).Execute();
}

void QuestModelCollectResourceTimed::OnEvent(const city::CollectResourceEvent& event) {
    if (Stage() != QuestStage::Activated || event.Resource != Task().Id())
        return;
    StoreCount<Incrementer>(Context(), Id(), CountDataId, GetData<BigDouble>(CountDataId) + event.Delta);
    CheckComplete();
}

void QuestModelCollectResourceTimed::CheckComplete() {
    const BigDouble goal = GetData<BigDouble>(GoalDataId);
    if (Stage() == QuestStage::Activated && goal > BigDouble::Epsilon && GetData<BigDouble>(CountDataId) >= goal)
        ExecuteComplete();
}

float QuestModelCollectResourceTimed::Progress() const {
    return BigRatio(GetData<BigDouble>(CountDataId), GetData<BigDouble>(GoalDataId), Stage() >= QuestStage::Completed);
}

std::string QuestModelCollectResourceTimed::First() const {
    return GetData<BigDouble>(CountDataId).ToString();
}

std::string QuestModelCollectResourceTimed::Second() const {
    return GetData<BigDouble>(GoalDataId).ToString();
}

QuestNameArgs QuestModelCollectResourceTimed::GetNameArgs() const {
    return ResourceNameArgs(Task().Id(), GetData<BigDouble>(GoalDataId));
}

SpriteTask QuestModelCollectResourceTimed::LoadIconSprite(CancellationToken token) const {
    return LoadResourceIcon(Task().Id(), std::move(token));
}

advisor::AdvisorSequence QuestModelCitizenEat::GetAdvisorActions() const {
    return QuestHints::FocusOnBuildingType(Context().CityId, city::BuildingType::Kitchen);
}

advisor::AdvisorSequence QuestModelSunrise::GetAdvisorActions() const {
    return QuestHints::FocusOnBuildingType(Context().CityId, city::BuildingType::Dwelling);
}

advisor::AdvisorSequence QuestModelCollectResource::GetAdvisorActions() const {
    return QuestHints::FindResource(Context().CityId, Task().Id());
}

advisor::AdvisorSequence QuestModelCollectResourceTimed::GetAdvisorActions() const {
    return QuestHints::FindResource(Context().CityId, Task().Id());
}

} // namespace ember::quests
