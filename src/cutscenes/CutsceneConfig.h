#pragma once

#include "adventure/tags/TagSelector.h"
#include "base/Task.h"
#include "city/config/CitySoundConfig.h"
#include "engine/Math.h"
#include "engine/assets/AssetRef.h"
#include "engine/tween/Ease.h"
#include "session/ConfigBase.h"
#include "session/requirements/IRequirement.h"
#include "sound/SoundId.h"
#include "sound/SoundSettings.h"

#include <memory>
#include <optional>

namespace ember::inline engine {
class Template;
}

namespace ember::advisor {
class AdvisorActionBase;
}

namespace ember::city {
class BuildingConfig;
} // namespace ember::city

namespace ember::dialogues {
class Dialogue;
}

// A cutscene as it is authored: where it is staged, what it hides and the steps that it plays. Nothing of it is saved.
namespace ember::cutscenes {

enum class CutsceneCameraZoomTypes { ZoomNormal = 0, ZoomNear = 5, ZoomFar = 10, ZoomCustom = 20 };
DESCRIBE_ENUM(CutsceneCameraZoomTypes, ZoomNormal, ZoomNear, ZoomFar, ZoomCustom);

class CutsceneQueueAction;

// One step of a cutscene's script. Each kind plays itself in the run that the step player hands it.
struct CutsceneStepConfigBase {
    // The kinds that an author may choose from.
    static constexpr std::string_view TypesList = "CutsceneStepTypes";

    virtual ~CutsceneStepConfigBase() = default;

    // Taken on the way to the gate of the requirements, whether it opens or not: the bounds of a skip section and the
    // requirements themselves.
    virtual void Mark(CutsceneQueueAction&) const {}
    // Once the gate lets the step through. Most steps act at once; the others end when what they wait for has come.
    virtual Task<> Play(CutsceneQueueAction& run) const;
    // In place of playing, in a section that the player has skipped.
    virtual void PlaySkipped(CutsceneQueueAction&) const {}

    DESCRIBE(CutsceneStepConfigBase, void);
};

// From here on, steps run only while these hold.
class StepConfigCheckRequirements final : public CutsceneStepConfigBase {
public:
    const std::vector<std::unique_ptr<session::IRequirement>>& Requirements() const { return _requirements; }
    void Mark(CutsceneQueueAction& run) const override;

private:
    std::vector<std::unique_ptr<session::IRequirement>> _requirements;
    DESCRIBE(StepConfigCheckRequirements, CutsceneStepConfigBase, _requirements);
};

// The three barrier steps name a barrier of the scene's timeline by its clip's name.
class TimelineStepConfig : public CutsceneStepConfigBase {
public:
    const std::string& Id() const { return _id; }

private:
    std::string _id;
    DESCRIBE(TimelineStepConfig, CutsceneStepConfigBase, _id);
};

// Completes the barrier.
class StepConfigContinueTimeline final : public TimelineStepConfig {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    void PlaySkipped(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigContinueTimeline, TimelineStepConfig);
};

// Waits until the playhead has reached the barrier.
class StepConfigWaitTimeline final : public TimelineStepConfig {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigWaitTimeline, TimelineStepConfig);
};

// Waits for the barrier, then completes it.
class StepConfigWaitAndContinueTimeline final : public TimelineStepConfig {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    void PlaySkipped(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigWaitAndContinueTimeline, TimelineStepConfig);
};

// Shows the dialogue and waits until it has closed.
class StepConfigDialogue final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    const dialogues::Dialogue* Dialogue() const { return _dialogue; }

private:
    const dialogues::Dialogue* _dialogue = nullptr;
    DESCRIBE(StepConfigDialogue, CutsceneStepConfigBase, _dialogue);
};

// Waits, in scaled game time.
class StepConfigPause final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    double Seconds() const { return _seconds; }

private:
    double _seconds = 0;
    DESCRIBE(StepConfigPause, CutsceneStepConfigBase, _seconds);
};

// Moves the city's camera. Its zoom is in the camera's own units.
class CutsceneFocusStepConfigBase : public CutsceneStepConfigBase {
public:
    CutsceneCameraZoomTypes Zoom() const { return _zoom; }
    float CustomValue() const { return _customValue; }
    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }

    // Moves the camera through the advisor and waits for it, or for the skip button.
    Task<> Play(CutsceneQueueAction& run) const override;

private:
    // The advisor's focus at that zoom; none when there is nothing to move to, and so nothing to wait for.
    virtual std::shared_ptr<advisor::AdvisorActionBase> MakeFocus(const CutsceneQueueAction&, float) const {
        return nullptr;
    }

    // Only an editor shows `_customValue` without it.
    bool UseCustomValue() const { return _zoom == CutsceneCameraZoomTypes::ZoomCustom; }

    CutsceneCameraZoomTypes _zoom = CutsceneCameraZoomTypes::ZoomNormal;
    float _customValue = 50;
    float _duration = 0.5f;
    Ease _ease = Ease::Unset;
    DESCRIBE(CutsceneFocusStepConfigBase, CutsceneStepConfigBase, _zoom, _customValue, _duration, _ease);
};

class StepConfigFocusOnPosition final : public CutsceneFocusStepConfigBase {
public:
    Vec3 Position() const { return _position; }

private:
    std::shared_ptr<advisor::AdvisorActionBase> MakeFocus(const CutsceneQueueAction& run, float zoom) const override;

    Vec3 _position{};
    DESCRIBE(StepConfigFocusOnPosition, CutsceneFocusStepConfigBase, _position);
};

class StepConfigFocusOnBuilding final : public CutsceneFocusStepConfigBase {
public:
    const city::BuildingConfig* Building() const { return _building; }

private:
    std::shared_ptr<advisor::AdvisorActionBase> MakeFocus(const CutsceneQueueAction& run, float zoom) const override;

    const city::BuildingConfig* _building = nullptr;
    DESCRIBE(StepConfigFocusOnBuilding, CutsceneFocusStepConfigBase, _building);
};

// An entity of the land round the city, chosen by its tags, framed with an arrow over it and a highlight.
class StepConfigFocusOnAdventure final : public CutsceneFocusStepConfigBase {
public:
    const adventure::TagSelector& GetTagSelector() const { return _tagSelector; }

private:
    std::shared_ptr<advisor::AdvisorActionBase> MakeFocus(const CutsceneQueueAction& run, float zoom) const override;

    adventure::TagSelector _tagSelector;
    DESCRIBE(StepConfigFocusOnAdventure, CutsceneFocusStepConfigBase, _tagSelector);
};

// Highlights the land's entities chosen by their tags, or points an arrow at them, where the camera is.
class StepConfigHighlightAdventure final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    const adventure::TagSelector& GetTagSelector() const { return _tagSelector; }
    bool Highlight() const { return _highlight; }
    bool Arrow() const { return _arrow; }

private:
    adventure::TagSelector _tagSelector;
    bool _highlight = true;
    bool _arrow = false;
    DESCRIBE(StepConfigHighlightAdventure, CutsceneStepConfigBase, _tagSelector, _highlight, _arrow);
};

// The look-at marker of that id, which its scene registers with the cutscene manager.
class StepConfigFocusOnMarker final : public CutsceneFocusStepConfigBase {
public:
    const std::string& MarkerId() const { return _markerId; }

private:
    std::shared_ptr<advisor::AdvisorActionBase> MakeFocus(const CutsceneQueueAction& run, float zoom) const override;

    std::string _markerId;
    DESCRIBE(StepConfigFocusOnMarker, CutsceneFocusStepConfigBase, _markerId);
};

// Stops the city's ambience and fades the music in.
class StepConfigMusic final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    sound::SoundId MusicId() const { return _musicId; }

private:
    sound::SoundId _musicId = sound::SoundId::None;
    DESCRIBE(StepConfigMusic, CutsceneStepConfigBase, _musicId);
};

// Stops the city's ambience only: music that plays goes on.
class StepConfigStopMusic final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigStopMusic, CutsceneStepConfigBase);
};

// Plays a listed sound, or, with no id, one of its own.
class StepConfigSound final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    sound::SoundId SoundId() const { return _soundId; }
    const std::string& CustomId() const { return _customId; }
    bool UseCustomSound() const { return _soundId == sound::SoundId::None; }
    // Made once for the life of the loaded step. Without a custom id it has a fresh one, which no stop step can name.
    const sound::SoundSettingsRuntime& GetCustomSoundSettings() const;

private:
    sound::SoundId _soundId = sound::SoundId::None;
    std::string _customId;
    city::CitySoundSettings _customSound;
    DESCRIBE(StepConfigSound, CutsceneStepConfigBase, _soundId, _customId, _customSound);

    mutable std::optional<sound::SoundSettingsRuntime> _runtimeCache;
};

// Fades a playing sound out.
class StepConfigStopSound final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    // Carries only an id, for the sound manager to look the sound up by.
    static sound::SoundSettingsRuntime EmptySoundSettings(std::string id);

    sound::SoundId SoundId() const { return _soundId; }
    const std::string& CustomId() const { return _customId; }
    bool UseCustomSound() const { return _soundId == sound::SoundId::None; }
    const sound::SoundSettingsRuntime& GetCustomSoundSettings() const;

private:
    sound::SoundId _soundId = sound::SoundId::None;
    std::string _customId;
    DESCRIBE(StepConfigStopSound, CutsceneStepConfigBase, _soundId, _customId);

    mutable std::optional<sound::SoundSettingsRuntime> _runtimeCache;
};

class StepConfigShakeCamera final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    float Seconds() const { return _seconds; }

private:
    float _seconds = 1;
    DESCRIBE(StepConfigShakeCamera, CutsceneStepConfigBase, _seconds);
};

class StepConfigStopShakingCamera final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigStopShakingCamera, CutsceneStepConfigBase);
};

// Applies what a quest left for this moment.
class StepConfigQuestDeferredAction final : public CutsceneStepConfigBase {
public:
    Task<> Play(CutsceneQueueAction& run) const override;
    const std::string& DeferredActionToken() const { return _deferredActionToken; }

private:
    std::string _deferredActionToken;
    DESCRIBE(StepConfigQuestDeferredAction, CutsceneStepConfigBase, _deferredActionToken);
};

// Opens a section that the player may skip: the skip button shows.
class StepConfigSkipBegin final : public CutsceneStepConfigBase {
public:
    void Mark(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigSkipBegin, CutsceneStepConfigBase);
};

// Closes it, and hides the button.
class StepConfigSkipEnd final : public CutsceneStepConfigBase {
public:
    void Mark(CutsceneQueueAction& run) const override;
    DESCRIBE(StepConfigSkipEnd, CutsceneStepConfigBase);
};

// One cutscene. Without a scene of its own it plays over the city; with one it loads it beside the city, or, dedicated,
// plays in it alone from the city-cutscene state.
class CutsceneConfig final : public session::ConfigBase {
public:
    const AssetRef<Template>& CustomEnvironment() const { return _customEnvironment; }
    bool LoadEnvironmentAdditive() const { return _loadEnvironmentAdditive; }
    const std::vector<std::string>& HideTags() const { return _hideTags; }
    bool WaitForCloseAllUi() const { return _waitForCloseAllUi; }
    bool HideMainUi() const { return _hideMainUi; }
    const std::vector<std::unique_ptr<CutsceneStepConfigBase>>& Steps() const { return _steps; }
    bool SendAnalyticEvents() const { return _sendAnalyticEvents; }
    const std::string& StartEventId() const { return _startEventId; }
    const std::string& EndEventId() const { return _endEventId; }

    bool HasCustomEnvironment() const { return static_cast<bool>(_customEnvironment); }
    bool IsDedicatedCutscene() const { return HasCustomEnvironment() && !_loadEnvironmentAdditive; }

    void OnAfterLoad() const;

private:
    AssetRef<Template> _customEnvironment;
    bool _loadEnvironmentAdditive = false;
    std::vector<std::string> _hideTags;
    bool _waitForCloseAllUi = true;
    bool _hideMainUi = true;
    std::vector<std::unique_ptr<CutsceneStepConfigBase>> _steps;
    bool _sendAnalyticEvents = false;
    std::string _startEventId;
    std::string _endEventId;
    DESCRIBE(CutsceneConfig, ConfigBase, _customEnvironment, _loadEnvironmentAdditive, _hideTags, _waitForCloseAllUi,
             _hideMainUi, _steps, _sendAnalyticEvents, _startEventId, _endEventId);
};

// The cutscenes of one city.
class CityCutscenesConfig final : public session::ConfigBase {
public:
    const CutsceneConfig* CityStart() const { return _cityStart; }
    const CutsceneConfig* CityEnd() const { return _cityEnd; }
    const std::vector<const CutsceneConfig*>& Cutscenes() const { return _cutscenes; }
    // Only a start cutscene with a scene of its own comes before the city.
    bool HasCityStartCutscene() const { return _cityStart && _cityStart->HasCustomEnvironment(); }

private:
    const CutsceneConfig* _cityStart = nullptr;
    const CutsceneConfig* _cityEnd = nullptr;
    std::vector<const CutsceneConfig*> _cutscenes;
    DESCRIBE(CityCutscenesConfig, ConfigBase, _cityStart, _cityEnd, _cutscenes);
};

} // namespace ember::cutscenes
