#pragma once

#include "engine/scene/Component.h"
#include "session/progress/SettingsState.h"

namespace ember::rendering {

enum class DiffuseLightingMode { Lambert, HalfLambert, FlatLambert, Cartoon, SmoothCartoon };
DESCRIBE_ENUM(DiffuseLightingMode, Lambert, HalfLambert, FlatLambert, Cartoon, SmoothCartoon);

// Switches the shaders' keywords for the lighting model and for the low graphics preset. It survives scene loads.
class RenderingSettings final : public Component {
public:
    static constexpr float ShadowsMultiplier = 1;

    // The player's choice; nothing until the progress has been loaded.
    static std::optional<session::GraphicsQuality> Quality();

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    DiffuseLightingMode _diffuseLightingMode = DiffuseLightingMode::Lambert;
    DESCRIBE(RenderingSettings, Component, _diffuseLightingMode);
};

} // namespace ember::rendering
