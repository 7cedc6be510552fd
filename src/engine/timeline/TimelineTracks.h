#pragma once

#include "engine/timeline/Timeline.h"

namespace ember::inline engine {

class AnimationClip;

// Shows its object while the playhead is inside one of its clips, and hides it elsewhere.
class ActivationTrack final : public TimelineTrack {
public:
    std::unique_ptr<TrackMixer> CreateMixer() const override;
    std::vector<const TimelineClip*> GetClips() const override;

private:
    std::vector<TimelineClip> _clips;
    DESCRIBE(ActivationTrack, TimelineTrack, _clips);
};

struct AnimationTrackClip : TimelineClip {
    // Played from its start at the clip's start; slower or faster by `Speed`.
    const AnimationClip* Clip = nullptr;
    float Speed = 1;

    DESCRIBE(AnimationTrackClip, TimelineClip, Clip, Speed);
};

// Poses its object and those below it with animation clips: a transform's curves, a component's floats, a figure's
// bones. The last clip that has begun holds its pose after its end, until the next begins; there is no blending.
class AnimationTrack final : public TimelineTrack {
public:
    std::unique_ptr<TrackMixer> CreateMixer() const override;
    std::vector<const TimelineClip*> GetClips() const override;

private:
    std::vector<AnimationTrackClip> _clips;
    DESCRIBE(AnimationTrack, TimelineTrack, _clips);
};

} // namespace ember::inline engine
