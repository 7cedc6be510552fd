/*
 * Drives two kinds of timeline track against the CutsceneController on the object each is bound
 * to. CreateMixer copies a track's clips into inputs, and the mixer's ProcessFrame compares the
 * playhead with the span of each. The barrier mixer moves the playhead back until the steps
 * complete the barrier, while the sound mixer starts and stops sounds. Without a bound controller,
 * both do nothing.
 */
#include "cutscenes/CutsceneTracks.h"

#include "cutscenes/CutsceneController.h"
#include "engine/audio/AudioSource.h"
#include "engine/timeline/TimelineDirector.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"

namespace ember::cutscenes {
namespace {

// The result points into the given vector, so it is valid only while that vector is neither
// changed nor destroyed.
template <class Clip>
std::vector<const TimelineClip*> Pointers(const std::vector<Clip>& clips) {
    std::vector<const TimelineClip*> pointers;
    for (const Clip& clip : clips)
        pointers.push_back(&clip);
    return pointers;
}

// False for a kind of sound that the player has switched off.
bool IsHeard(bool isMusic) {
    // With no started session or no sound manager there are no settings to obey, so everything
    // counts as heard.
    const auto* slot = Engine::FindService<SingletonSlot<sound::SoundManager>>();
    if (!session::GameSession::Started() || !slot || !slot->instance)
        return true;
    return isMusic ? slot->instance->MusicEnabled() : slot->instance->SfxEnabled();
}

} // namespace

void TimelineBarrierMixerBehaviour::ProcessFrame(TimelineDirector& director, SceneObject* bound) {
    const Handle<CutsceneController> controller = bound ? bound->GetComponent<CutsceneController>() : nullptr;
    if (!controller)
        return;
    for (const TimelineBarrierBehaviour& input : _inputs) {
        // Read again for each input, since an earlier barrier may just have moved the playhead
        // back.
        const double time = director.Time();
        if (controller->IsTimelineBarrierComplete(input.BarrierId) || time < input.StartTime)
            continue;
        // Entered once, on first reaching the start; this is what WaitForBarrier looks for.
        if (!controller->IsInTimelineBarrier(input.BarrierId))
            controller->EnterTimelineBarrier(input.BarrierId);
        // For a barrier from 4 to 6, a looping clip plays on to 6 and then returns to 4, while one
        // without Loop is put back to 4 each time. A long frame that lands on 6.5 is brought back
        // too, so an incomplete barrier cannot be jumped over.
        if (input.Loop && time < input.EndTime)
            continue;
        director.SetTime(input.StartTime);
    }
}

std::unique_ptr<TrackMixer> TimelineBarrierTrack::CreateMixer() const {
    std::vector<TimelineBarrierBehaviour> inputs;
    // The braces fill TimelineBarrierBehaviour by position, so the order here must match its
    // fields.
    for (const TimelineBarrierClip& clip : _clips)
        inputs.push_back({clip.Loop, clip.Name, clip.Start, clip.End});
    return std::make_unique<TimelineBarrierMixerBehaviour>(std::move(inputs));
}

std::vector<const TimelineClip*> TimelineBarrierTrack::GetClips() const {
    return Pointers(_clips);
}

void TimelineSoundsMixerBehaviour::ProcessFrame(TimelineDirector& director, SceneObject* bound) {
    const Handle<CutsceneController> controller = bound ? bound->GetComponent<CutsceneController>() : nullptr;
    if (!controller)
        return;
    for (TimelineSoundsBehaviour& input : _inputs) {
        if (!IsHeard(input.IsMusic))
            continue;
        const double time = director.Time();
        // For a clip from 10 to 20 with a fade-out of 2, the sound starts at 10 and begins to fade
        // at 18, and none is started between 18 and 20. A playhead that jumps outside the span
        // cuts the sound without a fade.
        if (time < input.StartTime || time > input.EndTime) {
            if (input.AudioSource)
                controller->StopSoundClip(input.AudioSource, 0);
            input.AudioSource = nullptr;
        } else if (time < input.EndTime - input.FadeOutSec) {
            // The stored handle keeps the sound from being started again on each frame.
            if (!input.AudioSource)
                input.AudioSource = controller->PlaySoundClip(input.Clip, input.Loop, input.Volume, input.FadeInSec);
        } else if (input.AudioSource) {
            controller->StopSoundClip(input.AudioSource, input.FadeOutSec);
            input.AudioSource = nullptr;
        }
    }
}

std::unique_ptr<TrackMixer> TimelineSoundsTrack::CreateMixer() const {
    std::vector<TimelineSoundsBehaviour> inputs;
    for (const TimelineSoundsClip& clip : _clips) {
        // A blend in of 0.5 with an ease in of 0.2 fades in over 0.5; with no blend, over 0.2.
        inputs.push_back({.Clip = clip.Clip,
                          .IsMusic = clip.IsMusic,
                          .Loop = clip.Loop,
                          .Volume = clip.Volume,
                          .FadeInSec = clip.BlendIn > 0 ? clip.BlendIn : clip.EaseIn,
                          .FadeOutSec = clip.BlendOut > 0 ? clip.BlendOut : clip.EaseOut,
                          .StartTime = clip.Start,
                          .EndTime = clip.End});
    }
    return std::make_unique<TimelineSoundsMixerBehaviour>(std::move(inputs));
}

std::vector<const TimelineClip*> TimelineSoundsTrack::GetClips() const {
    return Pointers(_clips);
}

} // namespace ember::cutscenes
