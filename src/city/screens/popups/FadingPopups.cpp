/*
 * Fades small windows in and out and fills them from their models. A derived window sets its texts
 * and buttons and then calls TweenIn; a press leads to Dismiss, which starts the fade-out, runs
 * the window's own leaving step and closes the window once the fade is complete. Follow-up work
 * such as flying energy, the quest book or a banner is started without being awaited.
 */
#include "city/screens/popups/FadingPopups.h"

#include "base/Format.h"
#include "city/economy/EnergyCommands.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/tween/CanvasTweens.h"
#include "foundation/AsyncTaskExtensions.h"
#include "quests/screens/QuestBookUI.h"
#include "session/AssetHelper.h"
#include "session/GameSession.h"
#include "session/Reward.h"
#include "ui/UIConstants.h"
#include "ui/UiManager.h"
#include "ui/effects/UIVisualEffects.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

// Without a text the label keeps what it already has.
void ShowText(Text& label, const std::optional<localization::LocaleData>& text) {
    if (text)
        label.SetText(text->GetLocalizedText());
}

} // namespace

void FadingPopup::TweenIn() {
    _veilButton->SetCallback(Bind<&FadingPopup::Dismiss>(this));
    _closeButton->SetCallback(Bind<&FadingPopup::Dismiss>(this));
    // Made transparent before the fade starts, so that the window does not flash at full strength.
    GetCanvasGroup()->SetAlpha(0);
    FadeTo(1);
}

void FadingPopup::Dismiss() {
    // A second press during the fade would otherwise repeat OnDismissed and claim a gift twice.
    if (std::exchange(_isDismissed, true))
        return;
    FadeTo(0).OnComplete(Bind<&UiBase::CloseUI>(this));
    // Runs as the fade-out begins, not when it ends, so the window's elements are still there to
    // be read.
    OnDismissed();
}

Tween FadingPopup::FadeTo(float alpha) {
    // A press during the fade-in would otherwise leave two tweens pulling the alpha in opposite
    // directions.
    _tweener.Kill();
    return _tweener = TweenAlpha(GetCanvasGroup(), alpha, ui::UIConstants::Instance().BottomPanelTweenInDuration);
}

void FreeEnergyUIModel::Confirm(Vec3 sourcePosition) const {
    ClaimFreeEnergyCommand(EnergyCount, MaxFreeEnergyAttempts).Execute();
    // Flies even when no attempt was left: the command's refusal is logged, and the counter shows what was granted.
    SafeForget(ui::UIVisualEffects::StartFlyItemUIEffect(
        std::make_shared<session::RewardItem>(session::ItemId::Energy, EnergyCount), sourcePosition));
}

Task<> FreeEnergyUI::InitializeInternal() {
    _energyCount->SetText(FormatNumber(Model<FreeEnergyUIModel>().EnergyCount));
    // The button only dismisses, like the veil and the close button. The claim itself sits in
    // OnDismissed, which makes it happen once whichever is pressed.
    _confirmButton->SetCallback(Bind<&FreeEnergyUI::Dismiss>(this));
    TweenIn();
    return {};
}

void FreeEnergyUI::OnDismissed() {
    // The energy flies from the confirm button even if another one was pressed.
    Model<FreeEnergyUIModel>().Confirm(_confirmButton->Owner().Position());
}

Task<> LocationGoalUI::InitializeInternal() {
    const auto& model = Model<LocationGoalUIModel>();
    ShowText(*_title, model.TitleLocale);
    ShowText(*_goalText, model.GoalLocale);
    ShowText(*_text, model.TextLocale);
    _tasksButton->SetCallback(
        {this, [this] {
             Dismiss();
             // Looked up at the press, not when the window opens. With no city or no quests model,
             // the press just closes the window.
             const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst();
             if (core && core->QuestsModel())
                 SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<quests::QuestBookUI>(
                     std::make_shared<quests::QuestBookUIModel>(*core)));
         }});
    // Not awaited, so the window fades in at once and the banner follows when it is loaded.
    if (_bannerImage && model.BannerSpriteReference)
        SafeForget(LoadBannerAsync(model.BannerSpriteReference));
    TweenIn();
    return {};
}

Task<> LocationGoalUI::LoadBannerAsync(AssetRef<Sprite> banner) {
    // The token ties the load to this window's life, as the image it fills belongs to the window.
    const Sprite* sprite = co_await session::AssetHelper::LoadAssetAsyncByRef(banner, DestroyToken());
    _bannerImage->SetOverrideSprite(sprite);
}

Task<> InfoPopupUI::InitializeInternal() {
    const auto& model = Model<InfoPopupUIModel>();
    // The model's texts are not optional here, so both labels are set.
    ShowText(*_title, model.TitleLocale);
    ShowText(*_text, model.TextLocale);
    TweenIn();
    return {};
}

} // namespace ember::city
