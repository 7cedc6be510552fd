#pragma once

#include "engine/scene/Component.h"

#include <set>

namespace ember::inline engine {
class AudioClip;
class AudioSource;
class Camera;
class Canvas;
class TimelineDirector;
class WaypointPath;
} // namespace ember::inline engine

namespace ember::rendering {
class SceneLightSettings;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::cutscenes {

// Sits on a cutscene scene's timeline and keeps the score between it and the step list: which barriers the playhead has
// entered and which the steps have completed. It also owns the audio sources of the timeline's sound tracks, and
// carries the scene's own skip button. The barrier sets last as long as the scene.
class CutsceneController final : public Component {
public:
    CutsceneController();
    ~CutsceneController() override;

    bool Skipped() const { return _skip; }
    void Skip() { _skip = true; }

    // Skipped, or at the timeline's end with every entered barrier completed.
    bool IsCutsceneCompleted() const;
    bool IsInTimelineBarrier(const std::string& id) const { return _skip || _startedTimelineBarriers.contains(id); }
    bool IsTimelineBarrierComplete(const std::string& id) const {
        return _skipAllBarriers || _completedTimelineBarriers.contains(id);
    }
    void EnterTimelineBarrier(const std::string& id) { _startedTimelineBarriers.insert(id); }
    void CompleteTimelineBarrier(const std::string& id) { _completedTimelineBarriers.insert(id); }

    // A source of its own on this object; with a fade it rises from silence.
    Handle<AudioSource> PlaySoundClip(const AudioClip* clip, bool loop, float volume, double fadeSeconds);
    // With a fade the source falls silent and goes after it; without, it goes at once.
    void StopSoundClip(const Handle<AudioSource>& source, double fadeSeconds);

    const Handle<TimelineDirector>& Timeline() const { return _timeline; }

private:
    void OnCreated() override;
    void OnStart() override;

    Handle<rendering::SceneLightSettings> _sceneLightSettings;
    float _hourOfDay = 12;
    Handle<TimelineDirector> _timeline;
    Handle<Canvas> _cutsceneUi;
    Handle<ui::UniversalButton> _skipBtn;
    Handle<Camera> _sceneCamera;
    bool _skip = false;
    bool _skipAllBarriers = false;
    DESCRIBE(CutsceneController, Component, _sceneLightSettings, _hourOfDay, _timeline, _cutsceneUi, _skipBtn,
             _sceneCamera, _skip, _skipAllBarriers);

    std::set<std::string, std::less<>> _startedTimelineBarriers;
    std::set<std::string, std::less<>> _completedTimelineBarriers;
};

// A named place for a focus step to look at.
class CutsceneLookAtMarker final : public Component {
public:
    const std::string& MarkerId() const { return _markerId; }

private:
    void OnCreated() override;
    void OnDestroy() override;

    std::string _markerId;
    DESCRIBE(CutsceneLookAtMarker, Component, _markerId);

    bool _registered = false;
};

// Rides an object along a path, to the place that `_pathLength` gives; a timeline usually animates that.
class CutsceneMovingObject final : public Component {
private:
    void OnLateUpdate() override;

    Handle<SceneObject> _object;
    float _pathLength = 0;
    bool _rotateByPath = true;
    bool _moveByPath = true;
    Handle<WaypointPath> _path;
    DESCRIBE(CutsceneMovingObject, Component, _object, _pathLength, _rotateByPath, _moveByPath, _path);
};

// Marks where an author previews the land round the city in a scene. It does nothing.
class CutsceneAdventurePreview : public Component {
    DESCRIBE(CutsceneAdventurePreview, Component);
};

class CutsceneAdventureFinalPreview final : public CutsceneAdventurePreview {
    DESCRIBE(CutsceneAdventureFinalPreview, CutsceneAdventurePreview);
};

} // namespace ember::cutscenes
