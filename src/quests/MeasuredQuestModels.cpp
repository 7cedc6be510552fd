#include "quests/MeasuredQuestModels.h"

#include "engine/render/Sprite.h"

#include "advisor/AdvisorActions.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/HeroConfig.h"
#include "quests/CountedQuestModels.h"
#include "quests/QuestEvents.h"
#include "tutorial/TutorCommands.h"

namespace ember::quests {
namespace {

const city::ISimulationObserver& Observer(const QuestObserveContext& context) {
    return Required(context.SimulationObserver);
}

QuestNameValue BuildingName(const city::BuildingConfig* building) {
    if (!building || !building->Structure())
        return {};
    return localization::LocaleData(building->Structure()->LocaleName());
}

SpriteTask LoadBuildingIcon(const city::BuildingConfig* building, CancellationToken token) {
    if (!building || !building->Structure() || !building->Structure()->Icon())
        return FromResult<Sprite*>(nullptr);
    return building->Structure()->Icon().LoadAsync(token);
}

} // namespace

template <class TTask>
void MeasuredQuestModel<TTask>::Look() {
    CheckComplete();
    GlobalEventManager::Publish(QuestIncrementEvent{this->Id()});
}

int64_t QuestModelAssignWorker::Value() const {
    return Observer(Context()).GetBuildingWorkersCount(Task().Id());
}

void QuestModelAssignWorker::OnEvent(const city::AssignWorkerEvent& event) {
    if (event.Id == Task().Id())
        Look();
}

QuestNameArgs QuestModelAssignWorker::GetNameArgs() const {
    return {{"Id", BuildingName(Task().Id())}, {"Count", fmt::format("{}", Task().Count())}};
}

SpriteTask QuestModelAssignWorker::LoadIconSprite(CancellationToken token) const {
    return LoadBuildingIcon(Task().Id(), std::move(token));
}

int64_t QuestModelCitizensCap::Value() const {
    return Observer(Context()).GetCitizenCount();
}

QuestNameArgs QuestModelCitizensCap::GetNameArgs() const {
    return {{"Count", fmt::format("{}", Task().Count())}};
}

int64_t QuestModelBuildingLevelUp::Value() const {
    return Observer(Context()).GetBuildingLevel(Task().Id());
}

void QuestModelBuildingLevelUp::OnEvent(const city::BuildingLevelUpEvent& event) {
    if (event.Id == Task().Id())
        Look();
}

QuestNameArgs QuestModelBuildingLevelUp::GetNameArgs() const {
    return {{"Id", BuildingName(Task().Id())}, {"Level", fmt::format("{}", Task().Level())}};
}

SpriteTask QuestModelBuildingLevelUp::LoadIconSprite(CancellationToken token) const {
    return LoadBuildingIcon(Task().Id(), std::move(token));
}

int64_t QuestModelBuildingUpgrade::Value() const {
    return Observer(Context()).GetBuildingUpgradeLevel(Task().Id(), Task().UpgradeId());
}

void QuestModelBuildingUpgrade::OnEvent(const city::BuildingUpgradeEvent& event) {
    if (event.Id == Task().Id() && event.UpgradeId == Task().UpgradeId())
        Look();
}

QuestNameArgs QuestModelBuildingUpgrade::GetNameArgs() const {
    QuestNameValue upgrade;
    if (Task().UpgradeId())
        upgrade = localization::LocaleData(Task().UpgradeId()->NameLocalized());
    return {{"Id", BuildingName(Task().Id())},
            {"UpgradeId", std::move(upgrade)},
            {"Level", fmt::format("{}", Task().Level())}};
}

SpriteTask QuestModelBuildingUpgrade::LoadIconSprite(CancellationToken token) const {
    return LoadBuildingIcon(Task().Id(), std::move(token));
}

int64_t QuestModelHeroAnyLevelUp::Value() const {
    return Observer(Context()).GetMaxOfAllHeroesLevel();
}

QuestNameArgs QuestModelHeroAnyLevelUp::GetNameArgs() const {
    return {{"Level", fmt::format("{}", Task().Level())}};
}

int64_t QuestModelHeroIdLevelUp::Value() const {
    return Observer(Context()).GetHeroLevel(Task().Id());
}

void QuestModelHeroIdLevelUp::OnEvent(const city::HeroLevelUpEvent& event) {
    if (event.Id == Task().Id())
        Look();
}

QuestNameArgs QuestModelHeroIdLevelUp::GetNameArgs() const {
    QuestNameValue name;
    if (Task().Id())
        name = localization::LocaleData(Task().Id()->NameTextId());
    return {{"Id", std::move(name)}, {"Level", fmt::format("{}", Task().Level())}};
}

SpriteTask QuestModelHeroIdLevelUp::LoadIconSprite(CancellationToken token) const {
    if (!Task().Id() || !Task().Id()->SmallIconAsset())
        return FromResult<Sprite*>(nullptr);
    return Task().Id()->SmallIconAsset().LoadAsync(token);
}

template <class TTask>
BigDouble MeasuredResourceQuestModel<TTask>::Value() const {
    const city::ISimulationObserver& observer = Observer(this->Context());
    if constexpr (std::is_same_v<TTask, QuestTaskResourceCap>)
        return observer.GetCurrentResourceCount(this->Task().Id());
    else
        return observer.GetTotalReceivedResourceCount(this->Task().Id());
}

template <class TTask>
void MeasuredResourceQuestModel<TTask>::CheckComplete() {
    if (this->Stage() == QuestStage::Activated && Value() >= this->Task().Count())
        this->ExecuteComplete();
}

template <class TTask>
float MeasuredResourceQuestModel<TTask>::Progress() const {
    return BigRatio(Value(), this->Task().Count(), this->Stage() >= QuestStage::Completed);
}

template <class TTask>
void MeasuredResourceQuestModel<TTask>::OnEvent(const city::CollectResourceEvent& event) {
    if (event.Resource != this->Task().Id())
        return;
    CheckComplete();
    GlobalEventManager::Publish(QuestIncrementEvent{this->Id()});
}

template <class TTask>
QuestNameArgs MeasuredResourceQuestModel<TTask>::GetNameArgs() const {
    const city::CityResourceConfig* resource = this->Task().Id();
    return {{"Id", resource ? QuestNameValue(localization::LocaleData(resource->NameTextId())) : QuestNameValue()},
            {"Count", this->Task().Count().ToString()}};
}

template <class TTask>
SpriteTask MeasuredResourceQuestModel<TTask>::LoadIconSprite(CancellationToken token) const {
    const city::CityResourceConfig* resource = this->Task().Id();
    if (!resource || !resource->IconAsset())
        return FromResult<Sprite*>(nullptr);
    return resource->IconAsset().LoadAsync(token);
}

template class MeasuredResourceQuestModel<QuestTaskResourceCap>;
template class MeasuredResourceQuestModel<QuestTaskResourceTotal>;

int QuestModelBuildingConstruct::Level() const {
    return Observer(Context()).GetBuildingLevel(Task().Id());
}

void QuestModelBuildingConstruct::CheckComplete() {
    if (Stage() == QuestStage::Activated && Level() > 0)
        ExecuteComplete();
}

float QuestModelBuildingConstruct::Progress() const {
    return Level() >= 1 ? 1.f : 0.f;
}

void QuestModelBuildingConstruct::OnEvent(const city::BuildingConstructEvent& event) {
    if (event.Id == Task().Id())
        CheckComplete();
}

QuestNameArgs QuestModelBuildingConstruct::GetNameArgs() const {
    return {{"Id", BuildingName(Task().Id())}};
}

SpriteTask QuestModelBuildingConstruct::LoadIconSprite(CancellationToken token) const {
    return LoadBuildingIcon(Task().Id(), std::move(token));
}

bool QuestModelCompleteTutorial::IsComplete() const {
    return tutorial::TutorRequirementChecks::TutorIsComplete(Task().Id()) == PreconditionResult::Ok;
}

void QuestModelCompleteTutorial::CheckComplete() {
    if (Stage() == QuestStage::Activated && IsComplete())
        ExecuteComplete();
}

void QuestModelCompleteTutorial::OnEvent(const tutorial::TutorialCompleteEvent& event) {
    if (event.TutorialId == Task().Id())
        CheckComplete();
}

// Each of these focuses on the building and opens its window. The frames that then point at the button to press
// belong to the tutorial's highlights.
advisor::AdvisorSequence QuestModelAssignWorker::GetAdvisorActions() const {
    return QuestHints::FocusOnBuilding(Context().CityId, Task().Id());
}

advisor::AdvisorSequence QuestModelBuildingLevelUp::GetAdvisorActions() const {
    return QuestHints::FocusOnBuilding(Context().CityId, Task().Id());
}

advisor::AdvisorSequence QuestModelBuildingUpgrade::GetAdvisorActions() const {
    return QuestHints::FocusOnBuilding(Context().CityId, Task().Id());
}

advisor::AdvisorSequence QuestModelBuildingConstruct::GetAdvisorActions() const {
    return QuestHints::FocusOnBuilding(Context().CityId, Task().Id());
}

// A tutorial id names no building: the city finds none and the camera stays.
advisor::AdvisorSequence QuestModelCompleteTutorial::GetAdvisorActions() const {
    return {[cityId = Context().CityId, id = Task().Id()] {
        return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, id, true, 0, 0.5f);
    }};
}

} // namespace ember::quests
