/*
 * Fills a card from its notification and plays its animations. The owner sets Notification before
 * PlayShowingAnimation, which reads the texts from it, and calls Disable when the card is done. A
 * tap only raises OnClick; the card doesn't act on the news itself.
 */
#include "city/screens/notifications/CityNotificationPanel.h"

#include "city/config/CityNotificationsConfig.h"
#include "city/screens/notifications/BaseCityNotification.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "localization/LocaleData.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void CityNotificationPanel::OnCreated() {
    _button->SetCallback(Bind<&CityNotificationPanel::Click>(this));
}

void CityNotificationPanel::PlayShowingAnimation(const Sprite* icon) {
    _animator->Play("Appear", 0);
    _animator->Evaluate();

    const BaseCityNotification& notification = Required(Notification);
    const BaseCityNotificationConfig& config = notification.Config();
    // The reference is to a polymorphic class, so typeid gives the actual kind and not the base.
    Owner().SetName(DiagnosticName(typeid(notification)));
    _icon->SetSprite(icon);
    _icon->SetEnabled(icon != nullptr);
    _title->SetText(Localize(config.TitleLocalizationKey()));
    const std::string& description = config.DescriptionLocalizationKey();
    _description->Owner().SetActive(!description.empty());
    if (!description.empty())
        _description->SetText(Localize(description));
}

void CityNotificationPanel::PlayHidingAnimation() {
    _animator->Play("Disappear");
}

void CityNotificationPanel::Disable() {
    // Lets go of the shared news, so an idle card doesn't keep it alive.
    Notification = nullptr;
    _icon->SetSprite(nullptr);
}

std::string CityNotificationPanel::Localize(const std::string& key) const {
    // With the prefix "(", the value "3" and the suffix ")", "{n}" becomes "(3)".
    const std::string value = _valuePrefix + Notification->GetValue() + _valueSuffix;
    return localization::LocaleData(key, localization::LocalizationHelper::CreateReplaceFunc_Const("{n}", value))
        .GetLocalizedText();
}

} // namespace ember::city
