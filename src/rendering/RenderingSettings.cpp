/*
 * Turns the serialized lighting mode and the player's graphics quality into global shader
 * keywords. The mode is written once, on enabling, while the quality is read again in each late
 * update, so that a changed setting is taken up as the game runs.
 */
#include "rendering/RenderingSettings.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::rendering {
namespace {

using session::GameSession;
using session::GraphicsQuality;

// Lambert has no entry: choosing it switches all four keywords off.
constexpr std::pair<DiffuseLightingMode, ShaderId> DiffuseLightingModeKeywords[] = {
    {DiffuseLightingMode::HalfLambert, "_USE_HALF_LAMBERT"},
    {DiffuseLightingMode::FlatLambert, "_USE_FLAT_LAMBERT"},
    {DiffuseLightingMode::Cartoon, "_USE_CARTOON_LIGHTING"},
    {DiffuseLightingMode::SmoothCartoon, "_USE_SMOOTH_CARTOON_LIGHTING"},
};

} // namespace

std::optional<GraphicsQuality> RenderingSettings::Quality() {
    if (!GameSession::Started() || !GameSession::HasPlayerProgress())
        return std::nullopt;
    return GameSession::GetPlayerProgress().SettingsState.GraphicsQuality;
}

void RenderingSettings::OnEnable() {
    Scenes().KeepAcrossLoads(Owner());
    // Keywords that don't match are written too, so that none stays on from an earlier mode.
    for (const auto& [mode, keyword] : DiffuseLightingModeKeywords)
        Rendering().Globals().SetKeyword(keyword, mode == _diffuseLightingMode);
}

void RenderingSettings::OnLateUpdate() {
    // Until progress is loaded, the keyword keeps whatever value it has.
    if (const std::optional<GraphicsQuality> quality = Quality())
        Rendering().Globals().SetKeyword("_USE_LOW_QUALITY_PRESET", quality == GraphicsQuality::Low);
}

} // namespace ember::rendering
