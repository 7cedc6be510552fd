/*
 * Judges quests by reading the city live instead of keeping a count. The task's type steers the
 * work at compile time: overloads and checks on the task's accessors decide what is read, named,
 * drawn and pointed at, while one shared template does the comparing. An event is first matched
 * against the task, then a fresh value is compared with the goal, then the rows are told.
 * Construction and tutorial quests have a plain yes or no instead and get models of their own.
 * Since nothing is cached, a reading can fall as well as rise.
 */
#include "quests/MeasuredQuestModels.h"

#include "engine/render/Sprite.h"

#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/HeroConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "quests/CountedQuestModels.h"
#include "quests/QuestEvents.h"
#include "session/GameSession.h"
#include "tutorial/TutorCommands.h"

namespace ember::quests {
namespace {

// No value stands in for a missing observer: the measured models demand one here, so progress and
// shown numbers need it just as the completion check does.
const city::ISimulationObserver& Observer(const QuestObserveContext& context) {
    return Required(context.SimulationObserver);
}

// Tests only whether the call compiles, not what it returns. A task whose Id() gives null still
// counts as naming something, so the code that uses the id has to cope with null.
template <class TTask>
constexpr bool NamesSomething = requires(const TTask& task) { task.Id(); };
template <class TTask>
constexpr bool AsksForLevel = requires(const TTask& task) { task.Level(); };

// What each kind measures.
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskAssignWorker& task) {
    // The task's type selects the overload. A new kind needs one here and one of Hints, and, if it
    // has an Id(), also NameOf and IconOf for what that returns.
    return city.GetBuildingWorkersCount(task.Id());
}
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskCitizensCap&) {
    // Counts the whole city; the task's tag selector serves only the hint.
    return city.GetCitizenCount();
}
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskBuildingLevelUp& task) {
    return city.GetBuildingLevel(task.Id());
}
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskBuildingUpgrade& task) {
    return city.GetBuildingUpgradeLevel(task.Id(), task.UpgradeId());
}
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskHeroAnyLevelUp&) {
    // The highest level decides, so a single hero at the level asked for is enough.
    return city.GetMaxOfAllHeroesLevel();
}
int64_t MeasuredValue(const city::ISimulationObserver& city, const QuestTaskHeroIdLevelUp& task) {
    return city.GetHeroLevel(task.Id());
}
BigDouble MeasuredValue(const city::ISimulationObserver& city, const QuestTaskResourceCap& task) {
    // Both resource kinds listen to the same event and differ only in this reading. With 300
    // received and 100 left in stock, a goal of 250 is met by the total but not by this one.
    return city.GetCurrentResourceCount(task.Id());
}
BigDouble MeasuredValue(const city::ISimulationObserver& city, const QuestTaskResourceTotal& task) {
    return city.GetTotalReceivedResourceCount(task.Id());
}

// Whether the event is about the task's own building (and upgrade), hero or resource. Every event concerns a task
// that names none.
template <class TTask, class TEvent>
bool Concerns(const TTask& task, const TEvent& event) {
    // The upgrade test must come first: such a task has an Id() too, and matching on that alone
    // would let through another upgrade of the same building. The last branch also takes an event
    // that carries no Id.
    if constexpr (requires { task.UpgradeId(); })
        return event.Id == task.Id() && event.UpgradeId == task.UpgradeId();
    else if constexpr (requires { event.Resource; })
        return event.Resource == task.Id();
    else if constexpr (NamesSomething<TTask> && requires { event.Id; })
        return event.Id == task.Id();
    else
        return true;
}

QuestNameValue NameOf(const city::BuildingConfig* building) {
    // The name hangs on the structure, not on the building itself, so either one missing gives an
    // empty value.
    if (!building || !building->Structure())
        return {};
    return localization::LocaleData(building->Structure()->LocaleName());
}

QuestNameValue NameOf(const city::BuildingUpgradeConfig* upgrade) {
    return upgrade ? QuestNameValue(localization::LocaleData(upgrade->NameLocalized())) : QuestNameValue();
}

QuestNameValue NameOf(const city::HeroConfig* hero) {
    return hero ? QuestNameValue(localization::LocaleData(hero->NameTextId())) : QuestNameValue();
}

QuestNameValue NameOf(const city::CityResourceConfig* resource) {
    return resource ? QuestNameValue(localization::LocaleData(resource->NameTextId())) : QuestNameValue();
}

// What each kind's Go shows: the building's window with what to press there framed, the hero's window, the people
// to bring in on the land, or where the resource comes from.
template <class Action, class... Args>
advisor::AdvisorSequence AndThen(advisor::AdvisorSequence hints, Args... args) {
    // The step is a factory: the action is made when the step is called, not when the list is
    // built. The arguments are captured by value, because this function's own copies are gone by
    // then.
    hints.emplace_back([=] { return std::make_shared<Action>(args...); });
    return hints;
}

advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskAssignWorker& task) {
    return AndThen<advisor::AdvisorHighlightCitizenAssign>(QuestHints::FocusOnBuilding(cityId, task.Id()), 0.f);
}

advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskCitizensCap& task) {
    return {[cityId, tags = task.TagSelector()] {
        return std::make_shared<advisor::AdvisorFocusAdventureTag>(cityId, std::vector{tags}, true, true, 0.f, 0.5f);
    }};
}

advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskBuildingLevelUp& task) {
    return AndThen<advisor::AdvisorHighlightBuildingLevelUp>(QuestHints::FocusOnBuilding(cityId, task.Id()));
}

advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskBuildingUpgrade& task) {
    advisor::AdvisorSequence hints = QuestHints::FocusOnBuilding(cityId, task.Id());
    // The upgrade is checked now but dereferenced when the step runs, so the config must outlive
    // the sequence. Without an upgrade the hint stops at the building.
    if (const city::BuildingUpgradeConfig* upgrade = task.UpgradeId())
        hints.emplace_back(
            [upgrade] { return std::make_shared<advisor::AdvisorHighlightBuildingUpgrade>(*upgrade, true); });
    return hints;
}

// The hero nearest the level asked for, among those below it, is chosen as the Go is followed.
advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskHeroAnyLevelUp& task) {
    // The return type is spelled out because the returns differ: nullptr and a pointer to a
    // derived action would not deduce to one type.
    return {[cityId, level = task.Level()]() -> std::shared_ptr<advisor::AdvisorActionBase> {
        // The city is looked up when the step runs; with no core or no simulation the step yields
        // no action.
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGet(cityId);
        if (!core || !core->HasSimulation())
            return nullptr;
        const city::CityHero* chosen = nullptr;
        for (const auto& hero : core->GetCity().Heroes().UnlockedHeroes()) {
            const city::CityHeroRuntimeConfig& config = hero->Config();
            // Asked for level 10 with visible heroes at 4, 8, 8 and 12, this picks the first 8: 12
            // is not below the goal, and the strict comparison keeps the earlier of two equals.
            if (!config.Hidden && config.Level < level && (!chosen || config.Level > chosen->Config().Level))
                chosen = hero.get();
        }
        // Nothing is opened when every unlocked hero is hidden or already at the level.
        return chosen ? std::make_shared<advisor::AdvisorOpenHeroUI>(cityId, chosen->Id()) : nullptr;
    }};
}

advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskHeroIdLevelUp& task) {
    // Without a hero there is no step at all, rather than a step that yields nothing.
    if (!task.Id())
        return {};
    return {[cityId, hero = task.Id()->Guid()] { return std::make_shared<advisor::AdvisorOpenHeroUI>(cityId, hero); }};
}

// One overload serves both the stock and the total kind, since both tasks convert to this type.
advisor::AdvisorSequence Hints(const std::string& cityId, const QuestTaskResourceAmount& task) {
    return QuestHints::FindResource(cityId, task.Id());
}

SpriteTask IconOf(const city::BuildingConfig* building, CancellationToken token) {
    // A gap anywhere on the way to the icon gives a finished task with a null sprite instead of a
    // load.
    if (!building || !building->Structure() || !building->Structure()->Icon())
        return FromResult<Sprite*>(nullptr);
    return building->Structure()->Icon().LoadAsync(token);
}

SpriteTask IconOf(const city::CityResourceConfig* resource, CancellationToken token) {
    if (!resource || !resource->IconAsset())
        return FromResult<Sprite*>(nullptr);
    return resource->IconAsset().LoadAsync(token);
}

SpriteTask IconOf(const city::HeroConfig* hero, CancellationToken token) {
    if (!hero || !hero->SmallIconAsset())
        return FromResult<Sprite*>(nullptr);
    return hero->SmallIconAsset().LoadAsync(token);
}

} // namespace

template <class TTask, class TEvent, class TValue>
TValue MeasuredQuestModel<TTask, TEvent, TValue>::Value() const {
    return MeasuredValue(Observer(this->Context()), this->Task());
}

template <class TTask, class TEvent, class TValue>
TValue MeasuredQuestModel<TTask, TEvent, TValue>::Goal() const {
    // Whatever has no Level() must have a Count(), or the kind does not compile.
    if constexpr (AsksForLevel<TTask>)
        return this->Task().Level();
    else
        return this->Task().Count();
}

template <class TTask, class TEvent, class TValue>
void MeasuredQuestModel<TTask, TEvent, TValue>::CheckComplete() {
    // Meeting the goal exactly is enough, and so is jumping past it: a level that goes from 3 to 5
    // satisfies a goal of 4. In any other stage the value is not even read.
    if (this->Stage() == QuestStage::Activated && Value() >= Goal())
        this->ExecuteComplete();
}

template <class TTask, class TEvent, class TValue>
float MeasuredQuestModel<TTask, TEvent, TValue>::Progress() const {
    // The stage matters only for a goal that narrows to 0, where BigRatio has nothing to divide
    // by.
    if constexpr (std::is_same_v<TValue, BigDouble>)
        return BigRatio(Value(), Goal(), this->Stage() >= QuestStage::Completed);
    else
        return this->Ratio(static_cast<double>(Value()), static_cast<double>(Goal()));
}

template <class TTask, class TEvent, class TValue>
std::string MeasuredQuestModel<TTask, TEvent, TValue>::First() const {
    return ShownCount(Value());
}

template <class TTask, class TEvent, class TValue>
std::string MeasuredQuestModel<TTask, TEvent, TValue>::Second() const {
    return ShownCount(Goal());
}

template <class TTask, class TEvent, class TValue>
void MeasuredQuestModel<TTask, TEvent, TValue>::OnEvent(const TEvent& event) {
    if (!Concerns(this->Task(), event))
        return;
    // The check goes first, so rows that react to the event find completion already tried. The id
    // is read after that, so the model must survive its own completion. Publishing does not depend
    // on the stage: rows are also told when the check did nothing.
    CheckComplete();
    GlobalEventManager::Publish(QuestIncrementEvent{this->Id()});
}

// What the task names, then its upgrade, then its level or count.
template <class TTask, class TEvent, class TValue>
QuestNameArgs MeasuredQuestModel<TTask, TEvent, TValue>::GetNameArgs() const {
    QuestNameArgs args;
    // The entry is added even when the id is null; only its value is then empty.
    if constexpr (NamesSomething<TTask>)
        args.emplace_back("Id", NameOf(this->Task().Id()));
    if constexpr (requires { this->Task().UpgradeId(); })
        args.emplace_back("UpgradeId", NameOf(this->Task().UpgradeId()));
    // The key follows the same test as Goal, so label and number agree: a goal of level 5 gives
    // "Level" with the text "5".
    args.emplace_back(AsksForLevel<TTask> ? "Level" : "Count", ShownCount(Goal()));
    return args;
}

template <class TTask, class TEvent, class TValue>
advisor::AdvisorSequence MeasuredQuestModel<TTask, TEvent, TValue>::GetAdvisorActions() const {
    return Hints(this->Context().CityId, this->Task());
}

template <class TTask, class TEvent, class TValue>
SpriteTask MeasuredQuestModel<TTask, TEvent, TValue>::LoadIconSprite(CancellationToken token) const {
    // Kinds that name nothing use the base's icon. The call is qualified because a plain one would
    // land in this override again without end.
    if constexpr (NamesSomething<TTask>)
        return IconOf(this->Task().Id(), std::move(token));
    else
        return QuestModelBase::LoadIconSprite(std::move(token));
}

// The member bodies are in this source, so each alias in the header needs its instantiation here
// with the same arguments; a kind left out would not link.
template class MeasuredQuestModel<QuestTaskAssignWorker, city::AssignWorkerEvent>;
template class MeasuredQuestModel<QuestTaskCitizensCap, city::AddCitizenEvent>;
template class MeasuredQuestModel<QuestTaskBuildingLevelUp, city::BuildingLevelUpEvent>;
template class MeasuredQuestModel<QuestTaskBuildingUpgrade, city::BuildingUpgradeEvent>;
template class MeasuredQuestModel<QuestTaskHeroAnyLevelUp, city::HeroLevelUpEvent>;
template class MeasuredQuestModel<QuestTaskHeroIdLevelUp, city::HeroLevelUpEvent>;
// The resource kinds name BigDouble because the default value type is a whole number.
template class MeasuredQuestModel<QuestTaskResourceCap, city::CollectResourceEvent, BigDouble>;
template class MeasuredQuestModel<QuestTaskResourceTotal, city::CollectResourceEvent, BigDouble>;

int QuestModelBuildingConstruct::Level() const {
    return Observer(Context()).GetBuildingLevel(Task().Id());
}

void QuestModelBuildingConstruct::CheckComplete() {
    // This reads the city, not an event, so a building raised before the quest became active
    // counts as soon as the check runs.
    if (Stage() == QuestStage::Activated && Level() > 0)
        ExecuteComplete();
}

float QuestModelBuildingConstruct::Progress() const {
    return Level() >= 1 ? 1.f : 0.f;
}

// Unlike the measured template, this publishes no increment: the model has no count to show, only
// done or not done.
void QuestModelBuildingConstruct::OnEvent(const city::BuildingConstructEvent& event) {
    if (event.Id == Task().Id())
        CheckComplete();
}

QuestNameArgs QuestModelBuildingConstruct::GetNameArgs() const {
    return {{"Id", NameOf(Task().Id())}};
}

SpriteTask QuestModelBuildingConstruct::LoadIconSprite(CancellationToken token) const {
    return IconOf(Task().Id(), std::move(token));
}

bool QuestModelCompleteTutorial::IsComplete() const {
    // Only Ok counts as complete; every other result leaves the quest open.
    return tutorial::TutorRequirementChecks::TutorIsComplete(Task().Id()) == PreconditionResult::Ok;
}

void QuestModelCompleteTutorial::CheckComplete() {
    if (Stage() == QuestStage::Activated && IsComplete())
        ExecuteComplete();
}

void QuestModelCompleteTutorial::OnEvent(const tutorial::TutorialCompleteEvent& event) {
    // The event alone does not complete the quest: IsComplete asks again, so the tutorial must
    // already be recorded as done when the event arrives.
    if (event.TutorialId == Task().Id())
        CheckComplete();
}

namespace {

// Then the site's window frames its Build, or the slots of what it lacks.
advisor::AdvisorSequence FrameTheBuild(advisor::AdvisorSequence hints, std::string tag) {
    hints.emplace_back([tag = std::move(tag)] {
        auto frame = std::make_shared<advisor::AdvisorHighlightBuildingBuild>(0.f);
        // The tag is copied, not moved, so the closure keeps its own and the step can run more
        // than once.
        frame->Tag = tag;
        return frame;
    });
    return hints;
}

} // namespace

advisor::AdvisorSequence QuestModelBuildingConstruct::GetAdvisorActions() const {
    return FrameTheBuild(QuestHints::FocusOnBuilding(Context().CityId, Task().Id()), "QuestConstruct");
}

// A tutorial id names no building: the city finds none and the camera stays; a construction window that is open
// already is framed all the same.
advisor::AdvisorSequence QuestModelCompleteTutorial::GetAdvisorActions() const {
    // Both ids are copied into the step, so it does not reach back into the model when it runs.
    return FrameTheBuild({[cityId = Context().CityId, id = Task().Id()] {
                             return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, id, true, 0, 0.5f);
                         }},
                         "QuestTutorial");
}

} // namespace ember::quests
