#pragma once

#include "engine/assets/Asset.h"
#include "foundation/Version.h"

namespace ember::inline engine {
class Material;
}

namespace ember::session {

// The values that the whole game shares: some fixed, the rest authored in content/Constants.json.
class Constants : public Asset {
public:
    static constexpr float FixedDeltaTime = 0.03f;
    // As a fraction of the screen's diagonal.
    static constexpr float TownDragThreshold = 0.01f;
    static constexpr float LoadWithCurtainFadeInDuration = 0.55f;
    static constexpr float LoadWithCurtanFadeOutDuration = 0.45f;
    static constexpr char GlobalMapSceneName[] = "GlobalMapScene";
    static constexpr char PlayerProgressFileName[] = "PlayerProgress";
    static constexpr char AnalyticsAppName[] = "kzo";
    static constexpr char SN_Android[] = "Android";
    static constexpr char FlyDestinationHeroesBtnId[] = "heroesBtn";
    static constexpr char FlyDestinationResourcesBtnId[] = "resourcesBtn";
    static constexpr char FlyDestinationEnergyIconId[] = "energyIcon";
    static constexpr char FlyDestinationGemIconId[] = "gemIcon";
    static constexpr char TrainTutorialId[] = "02UpgradeTrain";

    static const Constants& Instance();

    static Version ClientVersion();
    static std::string GetPlayerProgressPath();
    static std::string GetCurrentPlatformType() { return SN_Android; }

    int BundleVersionCode = -1;
    bool UseGreenSkin = false;
    // What `GrayscaleEffect` gives each of its images a copy of.
    const Material* GrayScaleMaterial = nullptr;
    DESCRIBE(Constants, Asset, BundleVersionCode, UseGreenSkin, GrayScaleMaterial);
};

} // namespace ember::session
