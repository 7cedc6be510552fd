#include "cutscenes/CutsceneConfig.h"

#include <fmt/core.h>

#include <random>

namespace ember::cutscenes {
namespace {

// A fresh id in the usual hyphenated form.
std::string NewGuid() {
    std::random_device entropy;
    const auto word = [&] { return entropy() & 0xffffu; };
    return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", word(), word(), word(),
                       (word() & 0x0fffu) | 0x4000u, (word() & 0x3fffu) | 0x8000u, word(), word(), word());
}

} // namespace

const sound::SoundSettingsRuntime& StepConfigSound::GetCustomSoundSettings() const {
    if (!_runtimeCache)
        _runtimeCache = _customSound.ToSoundSettings(_customId.empty() ? NewGuid() : _customId);
    return *_runtimeCache;
}

sound::SoundSettingsRuntime StepConfigStopSound::EmptySoundSettings(std::string id) {
    return {.type = sound::SoundType::Sfx, .id = std::move(id), .volume = 0, .loop = false};
}

const sound::SoundSettingsRuntime& StepConfigStopSound::GetCustomSoundSettings() const {
    if (!_runtimeCache)
        _runtimeCache = EmptySoundSettings(_customId.empty() ? NewGuid() : _customId);
    return *_runtimeCache;
}

void CutsceneConfig::OnAfterLoad() const {
    session::RequireEntries(_steps, "steps");
}

} // namespace ember::cutscenes
