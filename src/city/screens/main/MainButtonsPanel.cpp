/*
 * Runs the bottom row of buttons: three open screens, and the expedition button moves the camera
 * between city and land. That button's icon, text and badge follow from two questions, whether
 * expeditions are unlocked and whether the city is in view. OnCityVisibility sets all three, while
 * the blocker and building callbacks touch only the badge, each in its own view. Release ends the
 * subscriptions and the tooltip's animation.
 */
#include "city/screens/main/MainButtonsPanel.h"

#include "adventure/AdventureManager.h"
#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/root/CityUtils.h"
#include "city/screens/heroes/AllHeroesUI.h"
#include "city/screens/main/CounterBadge.h"
#include "city/screens/popups/InventoryUI.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "foundation/AsyncTaskExtensions.h"
#include "quests/screens/QuestBookUI.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

using session::Constants;

constexpr float TooltipScaleSeconds = 0.1f;
constexpr float TooltipStaySeconds = 1;

// Builds the screen's model from the city and starts opening the screen without waiting for it, so
// the click returns at once.
template <class Screen, class Model>
void Open(CityCore& core) {
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<Screen>(std::make_shared<Model>(core)));
}

} // namespace

void MainButtonsPanel::Initialize(CityCore& core) {
    _core = &core;
    _expeditionLockedTooltip->SetActive(false);
    // Starts at zero size because the first click on a locked button grows it from there.
    _expeditionLockedTooltip->SetLocalScale(Vec3(0));
    _expeditionBtn->SetIcon(_expeditionButtonCityIconSprite);
    _expeditionBtn->SetLocalizedText(_expeditionCityTextKey);
    _expeditionBtn->SetCallback(Bind<&MainButtonsPanel::OnExpeditionClick>(this));
    // There may be no adventure; the button then acts as if the city were in view, with nothing to
    // count.
    if (const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance()) {
        const adventure::IAdventureContext& context = adventure->Context();
        _subscriptions.Follow(context.ReadyBlockers(), Bind<&MainButtonsPanel::OnUpdateBlockers>(this));
        _subscriptions.Follow(context.CityVisibility(), Bind<&MainButtonsPanel::OnCityVisibility>(this));
    }
    if (core.HasSimulation())
        for (const auto& building : core.ViewModel().Buildings())
            _subscriptions.Add(building->State(), Bind<&MainButtonsPanel::OnBuildingStateChanged>(this));
    _questBtn->SetEnabled(core.QuestsModel() != nullptr);
    _questBtn->SetCallback({this, [this] { Open<quests::QuestBookUI, quests::QuestBookUIModel>(*_core); }});
    _heroesBtn->SetCallback({this, [this] { Open<AllHeroesUI, AllHeroesUIModel>(*_core); }});
    _resourcesBtn->SetCallback({this, [this] { Open<InventoryUI, InventoryUIModel>(*_core); }});

    // Set in the first city only. Elsewhere it stays null, which IsExpeditionEnabled takes as
    // unlocked.
    if (core.IsFirstCity())
        _watchtowerViewModel = core.ViewModel().GetBuilding(BuildingType::Watchtower);
    // The level decides the lock, so the button changes its look as soon as the watchtower goes
    // from level 0 to 1.
    if (_watchtowerViewModel)
        _subscriptions.Add(_watchtowerViewModel->Level(), Bind<&MainButtonsPanel::OnCityVisibility>(this));
    // Must come after the watchtower is looked up, or a locked button would be drawn as open.
    OnCityVisibility();
}

void MainButtonsPanel::Release() {
    _subscriptions.Clear();
    _expeditionBtn->SetCallback({});
    // Leaves an empty tween behind, so the field no longer refers to the killed one.
    std::exchange(_expeditionTooltipAnimation, {}).Kill();
}

bool MainButtonsPanel::IsExpeditionEnabled() const {
    return !_watchtowerViewModel || _watchtowerViewModel->Level().Value() > 0;
}

bool MainButtonsPanel::IsCityVisible() const {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    return !adventure || adventure->Context().CityVisibility().Value();
}

int MainButtonsPanel::ReadyBlockersCount() const {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    return adventure ? int(adventure->Context().ReadyBlockers().Count()) : 0;
}

// A locked button answers with the reason.
void MainButtonsPanel::OnCityVisibility() {
    // The lock is tested first because it holds whichever side is in view. The badge then gets 0,
    // which hides it. Unlocked, with 3 blockers and 2 buildings ready, it shows 3 over the city
    // and 2 over the land. No animation is asked for here, since it is the view that changed and
    // not the count.
    if (!IsExpeditionEnabled()) {
        _expeditionBtn->SetIcon(_expeditionButtonAdventureLockedIconSprite);
        _expeditionBtn->SetLocalizedText(_expeditionCityTextKey);
        _expeditionCounter->UpdateCounter(0);
    } else if (IsCityVisible()) {
        _expeditionBtn->SetIcon(_expeditionButtonCityIconSprite);
        _expeditionBtn->SetLocalizedText(_expeditionCityTextKey);
        _expeditionCounter->UpdateCounter(ReadyBlockersCount());
    } else {
        _expeditionBtn->SetIcon(_expeditionButtonAdventureIconSprite);
        _expeditionBtn->SetLocalizedText(_expeditionAdventureTextKey);
        _expeditionCounter->UpdateCounter(CityUtils::GetReadyBuildingsCount(*_core));
    }
}

void MainButtonsPanel::OnUpdateBlockers() {
    // While the land is in view the badge counts buildings, and a blocker count would overwrite
    // that number.
    if (IsExpeditionEnabled() && IsCityVisible())
        _expeditionCounter->UpdateCounter(ReadyBlockersCount(), true);
}

void MainButtonsPanel::OnBuildingStateChanged() {
    // The mirror of OnUpdateBlockers: building changes reach the badge only while the land is in
    // view. On returning there, OnCityVisibility counts afresh, so nothing skipped here is lost.
    if (IsExpeditionEnabled() && !IsCityVisible())
        _expeditionCounter->UpdateCounter(CityUtils::GetReadyBuildingsCount(*_core), true);
}

// An open expedition takes the camera to what waits on the other side; a locked one tells what opens it.
void MainButtonsPanel::OnExpeditionClick() {
    if (IsExpeditionEnabled()) {
        // Unlocked but without an adventure, a click does nothing, and the tooltip stays hidden
        // too.
        if (adventure::AdventureManager* adventure = adventure::AdventureManager::Instance())
            adventure->Context().FocusToObjectives(IsCityVisible());
        return;
    }
    const Handle<SceneObject> tooltip = _expeditionLockedTooltip;
    // A click while the tooltip is still up starts it over. The old animation has to end first, or
    // its shrinking would work against the new growth.
    _expeditionTooltipAnimation.Kill();
    tooltip->SetActive(true);
    // Grows for 0.1 seconds and begins to shrink at 1 second. The object is switched off only on
    // completion, so that the shrinking can be seen. The closure holds the tooltip's handle and
    // not the panel.
    _expeditionTooltipAnimation = Sequence(tooltip)
                                      .Append(TweenScale(tooltip, Vec3(1), TooltipScaleSeconds))
                                      .Insert(TooltipStaySeconds, TweenScale(tooltip, Vec3(0), TooltipScaleSeconds))
                                      .OnComplete([tooltip] { tooltip->SetActive(false); });
}

Vec3 MainButtonsPanel::GetFlyEndPosition(std::string_view id) const {
    if (id == Constants::FlyDestinationHeroesBtnId)
        return _heroesBtn->Owner().Position();
    if (id == Constants::FlyDestinationResourcesBtnId)
        return _resourcesBtn->Owner().Position();
    // An unknown id is logged, and the icon still gets a place to land, the panel's own position.
    Log::Error("Unknown fly end destination '{}'", id);
    return Owner().Position();
}

void MainButtonsPanel::NotifyFlyEnd(std::string_view id, const session::IReward&) {
    // Only the resources button reacts to an arrival; icons that reach the heroes button end
    // without an animation.
    if (id == Constants::FlyDestinationResourcesBtnId)
        _resourcesAnimator->SetTrigger("add");
}

} // namespace ember::city
