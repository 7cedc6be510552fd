#pragma once

#include "base/Handle.h"
#include "engine/timeline/Timeline.h"

namespace ember::inline engine {
class AudioClip;
class AudioSource;
} // namespace ember::inline engine

// The two tracks that tie a cutscene's timeline to its `CutsceneController`, which each binds.
namespace ember::cutscenes {

// A place where the timeline waits for the steps. Its id is its name on the track.
struct TimelineBarrierClip : TimelineClip {
    // Plays the clip's span over and over while waiting; without, the playhead stands at its start.
    bool Loop = true;

    DESCRIBE(TimelineBarrierClip, TimelineClip, Loop);
};

struct TimelineBarrierBehaviour {
    bool Loop = true;
    std::string BarrierId;
    double StartTime = 0;
    double EndTime = 0;
};

class TimelineBarrierMixerBehaviour final : public TrackMixer {
public:
    explicit TimelineBarrierMixerBehaviour(std::vector<TimelineBarrierBehaviour> inputs) : _inputs(std::move(inputs)) {}

    void ProcessFrame(TimelineDirector& director, SceneObject* bound) override;

private:
    std::vector<TimelineBarrierBehaviour> _inputs;
};

// Holds the playhead at its clips until their barriers are complete, so it runs before every other track.
class TimelineBarrierTrack final : public TimelineTrack {
public:
    bool RunsFirst() const override { return true; }
    std::unique_ptr<TrackMixer> CreateMixer() const override;
    std::vector<const TimelineClip*> GetClips() const override;

private:
    std::vector<TimelineBarrierClip> _clips;
    DESCRIBE(TimelineBarrierTrack, TimelineTrack, _clips);
};

// A sound over the clip's span. It fades in over the clip's blend in, or else its ease in, and out likewise.
struct TimelineSoundsClip : TimelineClip {
    const AudioClip* Clip = nullptr;
    // Heard as music, not as an effect, by the sound settings.
    bool IsMusic = false;
    bool Loop = false;
    float Volume = 1;

    DESCRIBE(TimelineSoundsClip, TimelineClip, Clip, IsMusic, Loop, Volume);
};

struct TimelineSoundsBehaviour {
    const AudioClip* Clip = nullptr;
    bool IsMusic = false;
    bool Loop = false;
    float Volume = 1;
    double FadeInSec = 0;
    double FadeOutSec = 0;
    double StartTime = 0;
    double EndTime = 0;
    // While it sounds.
    Handle<AudioSource> AudioSource;
};

class TimelineSoundsMixerBehaviour final : public TrackMixer {
public:
    explicit TimelineSoundsMixerBehaviour(std::vector<TimelineSoundsBehaviour> inputs) : _inputs(std::move(inputs)) {}

    void ProcessFrame(TimelineDirector& director, SceneObject* bound) override;

private:
    std::vector<TimelineSoundsBehaviour> _inputs;
};

class TimelineSoundsTrack final : public TimelineTrack {
public:
    std::unique_ptr<TrackMixer> CreateMixer() const override;
    std::vector<const TimelineClip*> GetClips() const override;

private:
    std::vector<TimelineSoundsClip> _clips;
    DESCRIBE(TimelineSoundsTrack, TimelineTrack, _clips);
};

} // namespace ember::cutscenes
