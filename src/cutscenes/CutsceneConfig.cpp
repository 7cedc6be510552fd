/*
 * Builds the runtime settings of a step's custom sound on first request and keeps them in the
 * step, so later calls return a reference to the same object.
 */
#include "cutscenes/CutsceneConfig.h"

#include "foundation/StringUtils.h"

namespace ember::cutscenes {
using StringExtensions::NewGuid;

const sound::SoundSettingsRuntime& StepConfigSound::GetCustomSoundSettings() const {
    // The cache also fixes the id: with `_customId` empty, each call would otherwise get a new
    // guid for the same step.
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
