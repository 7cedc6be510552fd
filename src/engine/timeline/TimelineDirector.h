#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {

class Timeline;
class TrackMixer;

// Plays a timeline on the objects below its own, in scaled time, from the first frame of its scene. At the end it holds
// the playhead at the duration and goes on calling the mixers: a track may still set the time back, and a finished
// timeline that rewound by itself would play its holds again.
class TimelineDirector final : public Component {
public:
    TimelineDirector();
    ~TimelineDirector() override;

    const Timeline* GetTimeline() const { return _timeline; }
    // Made before the next frame of the timeline.
    void SetTimeline(const Timeline* timeline);

    double Time() const { return _time; }
    // Also from a mixer, for the tracks that follow it in this frame.
    void SetTime(double time) { _time = time; }
    double Duration() const;
    bool IsPlaying() const { return _playing; }
    void Play() { _playing = true; }
    void Pause() { _playing = false; }

    // Advances by `seconds` while playing, then runs every mixer once.
    void Step(double seconds);

private:
    struct BoundMixer {
        std::unique_ptr<TrackMixer> mixer;
        Handle<SceneObject> bound;
    };

    void OnStart() override;
    void OnUpdate() override;
    void Build();

    const Timeline* _timeline = nullptr;
    bool _playOnStart = true;
    DESCRIBE(TimelineDirector, Component, _timeline, _playOnStart);

    std::vector<BoundMixer> _mixers;
    double _time = 0;
    bool _playing = false;
    bool _built = false;
};

} // namespace ember::inline engine
