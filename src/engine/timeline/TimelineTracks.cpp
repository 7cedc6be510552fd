/*
 * Implements the tracks that activate and animate an object. Each track hands its mixer a
 * reference to its own clips, and the mixer works out the state from the director's time every
 * frame. Neither depends on the previous frame's time, so the playhead may jump either way. The
 * clip list must outlive the mixer and stay unchanged meanwhile.
 */
#include "engine/timeline/TimelineTracks.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"
#include "engine/timeline/TimelineDirector.h"

namespace ember::inline engine {
namespace {

// Gives clips of a derived type as pointers to their base. They point into the vector and hold
// only while it is not altered.
template <class Clip>
std::vector<const TimelineClip*> Pointers(const std::vector<Clip>& clips) {
    std::vector<const TimelineClip*> pointers;
    pointers.reserve(clips.size());
    for (const Clip& clip : clips)
        pointers.push_back(&clip);
    return pointers;
}

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(const std::vector<TimelineClip>& clips) : _clips(clips) {}

    void ProcessFrame(TimelineDirector& director, SceneObject* bound) override {
        if (!bound)
            return;
        const double time = director.Time();
        bool inside = false;
        // The end is exclusive: of clips 1 to 2 and 2 to 3, only the second holds at 2. A clip
        // that ends at the timeline's duration is therefore over once the playhead rests there,
        // and the object is hidden.
        for (const TimelineClip& clip : _clips)
            inside |= time >= clip.Start && time < clip.End;
        if (bound->IsActiveSelf() != inside)
            bound->SetActive(inside);
    }

private:
    const std::vector<TimelineClip>& _clips;
};

class AnimationMixer final : public TrackMixer {
public:
    explicit AnimationMixer(const std::vector<AnimationTrackClip>& clips) : _clips(clips) {}

    void ProcessFrame(TimelineDirector& director, SceneObject* bound) override {
        if (!bound)
            return;
        // The rig belongs to one object, so it is made on first use and again if the bound object
        // changes.
        if (!_rig || _root != bound) {
            _rig = std::make_unique<AnimationRig>(*bound);
            _root = bound;
        }
        const double time = director.Time();
        const AnimationTrackClip* playing = nullptr;
        // The last begun clip in list order wins, even over one that starts later but is listed
        // before it. Clips without an animation are passed over, so the previous one goes on
        // holding.
        for (const AnimationTrackClip& clip : _clips) {
            if (clip.Clip && time >= clip.Start)
                playing = &clip;
        }
        // Before the first clip the object keeps whatever pose it has.
        if (!playing)
            return;
        // Stopping at the end is what holds the last pose. For a clip from 2 to 4 at speed 0.5, a
        // time of 5 gives 4 - 2 = 2, and so 1 second into the animation.
        const double local = std::min(time, playing->End) - playing->Start;
        _rig->Add(*playing->Clip, static_cast<float>(local * playing->Speed), 1);
        _rig->Apply();
    }

private:
    const std::vector<AnimationTrackClip>& _clips;
    std::unique_ptr<AnimationRig> _rig;
    // Only compared with the bound object and never followed.
    const SceneObject* _root = nullptr;
};

} // namespace

std::unique_ptr<TrackMixer> ActivationTrack::CreateMixer() const {
    return std::make_unique<ActivationMixer>(_clips);
}

std::vector<const TimelineClip*> ActivationTrack::GetClips() const {
    return Pointers(_clips);
}

std::unique_ptr<TrackMixer> AnimationTrack::CreateMixer() const {
    return std::make_unique<AnimationMixer>(_clips);
}

std::vector<const TimelineClip*> AnimationTrack::GetClips() const {
    return Pointers(_clips);
}

} // namespace ember::inline engine
