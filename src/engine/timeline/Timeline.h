#pragma once

#include "engine/assets/Asset.h"

#include <memory>

namespace ember::inline engine {

class SceneObject;
class TimelineDirector;

// One clip of a track: a named span of the timeline. Tracks derive records from it with what their clips carry.
struct TimelineClip {
    // Its name on the track, which some tracks take as an id.
    std::string Name;
    double Start = 0;
    double End = 0;
    // Lengths at the clip's two ends; a track that fades uses the blend where there is one, and else the ease.
    double BlendIn = 0;
    double BlendOut = 0;
    double EaseIn = 0;
    double EaseOut = 0;

    double Duration() const { return End - Start; }

    DESCRIBE(TimelineClip, void, Name, Start, End, BlendIn, BlendOut, EaseIn, EaseOut);
};

// What plays one track. It is made when the director starts and is called once a frame, seeing every clip in order
// whether the playhead is inside it or not, so that a long frame passes over nothing.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    // `bound` is the track's object, which may have gone.
    virtual void ProcessFrame(TimelineDirector& director, SceneObject* bound) = 0;
};

// A row of clips that acts on one object: the one at `binding` below the director's object, or the director's own.
class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;

    const std::string& Binding() const { return _binding; }
    // Tracks that hold or move the playhead run before those that only follow it.
    virtual bool RunsFirst() const { return false; }
    virtual std::unique_ptr<TrackMixer> CreateMixer() const = 0;
    virtual std::vector<const TimelineClip*> GetClips() const = 0;

private:
    std::string _binding;
    DESCRIBE(TimelineTrack, void, _binding);
};

// An authored timeline: tracks over a length of time. Readable on its own and shared by the directors that play it.
class Timeline final : public Asset {
public:
    double Duration() const { return _duration; }
    const std::vector<std::unique_ptr<TimelineTrack>>& Tracks() const { return _tracks; }

    // Throws for a clip that ends before it starts or lies outside the timeline.
    void OnAfterLoad() const;

private:
    double _duration = 0;
    std::vector<std::unique_ptr<TimelineTrack>> _tracks;
    DESCRIBE(Timeline, Asset, _duration, _tracks);
};

} // namespace ember::inline engine
