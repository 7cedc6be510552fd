#pragma once

#include "base/Task.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class Image;
} // namespace ember::inline engine

namespace ember::inline foundation {
class BigDouble;
}

namespace ember::city {
class CityResourceConfig;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::session {
class RewardDescription;
}

namespace ember::ui {

// An icon and an amount that pop up where something was gained. Each play starts its animator's clip anew.
class ResourceAddedFx final : public Component {
public:
    void Show(const city::CityResourceConfig& resourceType, const BigDouble& count);
    // Ends when the pop-up's life is over.
    Task<> PlayAsync(session::RewardDescription description, CancellationToken token = {});

private:
    void OnDisable() override { _container->SetActive(false); }
    void Restart();

    Handle<Animator> _animation;
    Handle<Image> _resourceIcon;
    Handle<localization::LocalizedText> _countText;
    float _lifeDuration = 1;
    Handle<SceneObject> _container;
    DESCRIBE(ResourceAddedFx, Component, _animation, _resourceIcon, _countText, _lifeDuration, _container);

    // Whose icon the image holds.
    const city::CityResourceConfig* _resourceType = nullptr;
};

} // namespace ember::ui
