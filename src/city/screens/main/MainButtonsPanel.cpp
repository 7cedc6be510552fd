#include "city/screens/main/MainButtonsPanel.h"

#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/screens/heroes/AllHeroesUI.h"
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

template <class Screen, class Model>
void Open(CityCore& core) {
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<Screen>(std::make_shared<Model>(core)));
}

} // namespace

void MainButtonsPanel::Initialize(CityCore& core) {
    _core = &core;
    _expeditionLockedTooltip->SetActive(false);
    _expeditionLockedTooltip->SetLocalScale(Vec3(0));
    _expeditionBtn->SetLocalizedText(_expeditionCityTextKey);
    _expeditionBtn->SetCallback(Bind<&MainButtonsPanel::OnExpeditionClick>(this));
    _questBtn->SetEnabled(core.QuestsModel() != nullptr);
    _questBtn->SetCallback({this, [this] { Open<quests::QuestBookUI, quests::QuestBookUIModel>(*_core); }});
    _heroesBtn->SetCallback({this, [this] { Open<AllHeroesUI, AllHeroesUIModel>(*_core); }});
    _resourcesBtn->SetCallback({this, [this] { Open<InventoryUI, InventoryUIModel>(*_core); }});

    if (core.IsFirstCity())
        _watchtowerViewModel = core.ViewModel().GetBuilding(BuildingType::Watchtower);
    if (_watchtowerViewModel)
        _subscriptions.Add(_watchtowerViewModel->Level(), Bind<&MainButtonsPanel::UpdateExpeditionButton>(this));
    UpdateExpeditionButton();
}

void MainButtonsPanel::Release() {
    _subscriptions.Clear();
    _expeditionBtn->SetCallback({});
    std::exchange(_expeditionTooltipAnimation, {}).Kill();
}

bool MainButtonsPanel::IsExpeditionEnabled() const {
    return !_watchtowerViewModel || _watchtowerViewModel->Level().Value() > 0;
}

// A locked button answers with the reason. An unlocked one leads nowhere in a city that has no adventure.
void MainButtonsPanel::UpdateExpeditionButton() {
    const bool locked = !IsExpeditionEnabled();
    _expeditionBtn->SetIcon(locked ? _expeditionButtonAdventureLockedIconSprite : _expeditionButtonCityIconSprite);
    _expeditionBtn->SetEnabled(locked);
}

void MainButtonsPanel::OnExpeditionClick() {
    if (IsExpeditionEnabled())
        return;
    const Handle<SceneObject> tooltip = _expeditionLockedTooltip;
    _expeditionTooltipAnimation.Kill();
    tooltip->SetActive(true);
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
    Log::Error("Unknown fly end destination '{}'", id);
    return Owner().Position();
}

void MainButtonsPanel::NotifyFlyEnd(std::string_view id, const session::IReward&) {
    if (id == Constants::FlyDestinationResourcesBtnId)
        _resourcesAnimator->SetTrigger("add");
}

} // namespace ember::city
