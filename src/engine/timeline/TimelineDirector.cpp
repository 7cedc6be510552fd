/*
 * Moves a playhead through a timeline and runs one mixer per track every frame. Mixers are built
 * on the first step after a timeline is set, and each is paired with a handle to the object its
 * track is bound to. A step first advances the time and then calls the mixers in order, so a time
 * set by one is seen by those after it.
 */
#include "engine/timeline/TimelineDirector.h"

#include "engine/FrameTime.h"
#include "engine/timeline/Timeline.h"

#include <algorithm>

namespace ember::inline engine {

// Defined here, where TrackMixer is a complete type, because the vector of mixers has to be able
// to destroy them.
TimelineDirector::TimelineDirector() = default;
TimelineDirector::~TimelineDirector() = default;

// Keeps the playhead where it is. The earlier mixers stay until the next step replaces them.
void TimelineDirector::SetTimeline(const Timeline* timeline) {
    _timeline = timeline;
    _built = false;
}

double TimelineDirector::Duration() const {
    return _timeline ? _timeline->Duration() : 0;
}

void TimelineDirector::OnStart() {
    if (_playOnStart)
        Play();
}

void TimelineDirector::OnUpdate() {
    Step(engine::Time().DeltaTime());
}

void TimelineDirector::Step(double seconds) {
    if (!_built)
        Build();
    if (_playing)
        _time = std::min(_time + seconds, Duration());
    // Runs while paused too, so a time set by hand still shows on the objects.
    for (BoundMixer& entry : _mixers)
        entry.mixer->ProcessFrame(*this, entry.bound.Get());
}

void TimelineDirector::Build() {
    _built = true;
    _mixers.clear();
    if (!_timeline)
        return;
    // The tracks that hold the playhead go first, so that the others follow where it is left.
    std::vector<const TimelineTrack*> tracks;
    for (const auto& track : _timeline->Tracks())
        tracks.push_back(track.get());
    // Stable, so that within each group the tracks keep their authored order.
    std::ranges::stable_partition(tracks, &TimelineTrack::RunsFirst);
    for (const TimelineTrack* track : tracks) {
        const Handle<SceneObject> bound = track->Binding().empty() ? &Owner() : Owner().FindBelow(track->Binding());
        _mixers.push_back({track->CreateMixer(), bound});
    }
}

} // namespace ember::inline engine
