/*
 * Plays a pop-up with an icon and an amount, for a city resource or for a reward. Both ways set
 * the image and the text and then call Restart, which shows the container and rewinds the clip.
 * PlayAsync waits for its icon first, and for the pop-up's life afterwards.
 */
#include "ui/widgets/ResourceAddedFx.h"

#include "city/config/CityResourceConfig.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "foundation/BigDouble.h"
#include "localization/LocalizedText.h"
#include "session/Descriptions.h"
#include "ui/UIUtils.h"

namespace ember::ui {

void ResourceAddedFx::Show(const city::CityResourceConfig& resourceType, const BigDouble& count) {
    // A repeated resource keeps the icon it has, and only the count and the animation start over.
    if (std::exchange(_resourceType, &resourceType) != &resourceType) {
        _resourceIcon->SetOverrideSprite(nullptr);
        UIUtils::SetSprite(_resourceIcon, resourceType.IconAsset()).Forget();
    }
    _countText->InitializeConstant("+" + count.ToString());
    Restart();
}

Task<> ResourceAddedFx::PlayAsync(session::RewardDescription description, CancellationToken token) {
    // The image is about to get a reward's icon, so the next Show has to set its own again, even
    // for the same resource.
    _resourceType = nullptr;
    const auto either = CancellationSource::Linked({token, DestroyToken()});
    const Sprite* icon = co_await description.GetIconSprite(either.Token());
    // Put away while its icon came.
    if (DestroyToken().IsCancellationRequested())
        co_return;
    _resourceIcon->SetOverrideSprite(icon);
    _countText->Initialize(description.CountText());
    Restart();
    co_await Delay(_lifeDuration, token);
}

void ResourceAddedFx::Restart() {
    _container->SetActive(true);
    _animation->Mixer()[0].time = 0;
    _animation->Evaluate();
}

} // namespace ember::ui
