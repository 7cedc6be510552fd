/*
 * Runs the scene side of a cutscene: it decides when the scene is over, plays and fades its
 * sounds, announces camera targets and moves objects along paths. Completion is worked out afresh
 * on each call from the skip flag, the playhead and the two barrier sets, so nothing has to
 * announce the end. Code that needs the game session checks for it first, so a scene started
 * without one keeps its own canvas setup and listener.
 */
#include "cutscenes/CutsceneController.h"

#include "cutscenes/CutsceneManager.h"
#include "engine/animation/WaypointPath.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/tween/Tweens.h"
#include "rendering/SceneLightSettings.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>

namespace ember::cutscenes {

using session::GameSession;

CutsceneController::CutsceneController() = default;
CutsceneController::~CutsceneController() = default;

bool CutsceneController::IsCutsceneCompleted() const {
    if (_skip)
        return true;
    // A barrier counts when the steps have completed it, entered or not; `_skipAllBarriers` completes them all.
    const bool atEnd = !_timeline || _timeline->Time() >= _timeline->Duration();
    // With no barrier entered this is true, and the playhead alone decides. With A and B entered
    // and only A completed it is false, even at the timeline's end.
    const bool barriersDone = std::ranges::all_of(
        _startedTimelineBarriers, [this](const std::string& id) { return IsTimelineBarrierComplete(id); });
    return atEnd && barriersDone;
}

void CutsceneController::OnCreated() {
    if (_skipBtn)
        _skipBtn->SetCallback(Bind<&CutsceneController::Skip>(this));
}

void CutsceneController::OnStart() {
    if (_sceneLightSettings)
        _sceneLightSettings->SetTimeOfDay(_hourOfDay);
    if (_cutsceneUi && GameSession::Started())
        _cutsceneUi->SetCameraSpace(GameSession::GetUiManager().GetCamera(), 1);
    if (_sceneCamera && GameSession::Started()) {
        // The scene camera's listener is switched off only while a session runs; without one it
        // stays as authored.
        if (const Handle<AudioListener> listener = _sceneCamera->GetComponent<AudioListener>())
            listener->SetEnabled(false);
    }
}

Handle<AudioSource> CutsceneController::PlaySoundClip(const AudioClip* clip, bool loop, float volume,
                                                      double fadeSeconds) {
    const Handle<AudioSource> source = Owner().AddComponent<AudioSource>();
    // Playback waits for the explicit `Play` below, when clip, loop and starting volume are all
    // set.
    source->SetPlayOnEnable(false);
    source->SetClip(clip);
    source->SetLoop(loop);
    // The volume drops to 0 before `Play`, so a fade-in never starts with a burst at full volume.
    // With `volume` 0.8 and `fadeSeconds` 2 it climbs from 0 to 0.8 in two seconds.
    if (fadeSeconds > 0) {
        source->SetVolume(0);
        TweenProperty<&AudioSource::Volume, &AudioSource::SetVolume>(source, volume, static_cast<float>(fadeSeconds));
    } else {
        source->SetVolume(volume);
    }
    source->Play();
    return source;
}

void CutsceneController::StopSoundClip(const Handle<AudioSource>& source, double fadeSeconds) {
    if (!source)
        return;
    if (fadeSeconds <= 0) {
        source->DestroyComponent();
        return;
    }
    // A fade-in may still be running; left alive, it would go on raising the volume against this
    // fade-out.
    KillTweens(source);
    TweenProperty<&AudioSource::Volume, &AudioSource::SetVolume>(source, 0.f, static_cast<float>(fadeSeconds))
        .OnKill({source.Get(), [source] {
                     // The source may have gone before the callback runs, for instance with its
                     // scene, so the handle is tested again.
                     if (source)
                         source->DestroyComponent();
                 }});
}

void CutsceneLookAtMarker::OnCreated() {
    if (!GameSession::Started() || !GameSession::HasManager<CutsceneManager>())
        return;
    GameSession::GetManager<CutsceneManager>().RegisterLookAtMarker(*this);
    _registered = true;
}

void CutsceneLookAtMarker::OnDestroy() {
    // The manager removes by id alone, so a marker that never registered must not ask: it could
    // remove another marker's entry.
    if (_registered && GameSession::Started() && GameSession::HasManager<CutsceneManager>())
        GameSession::GetManager<CutsceneManager>().UnregisterLookAtMarker(*this);
}

void CutsceneMovingObject::OnLateUpdate() {
    if (!_object)
        return;
    // An unset path is looked for on this object, again each frame until one is found, and then
    // kept.
    if (!_path)
        _path = GetComponent<WaypointPath>();
    if (!_path)
        return;
    if (_moveByPath)
        _object->SetPosition(_path->PositionAt(_pathLength, PathUnits::Waypoints));
    if (_rotateByPath)
        _object->SetRotation(_path->OrientationAt(_pathLength, PathUnits::Waypoints));
}

} // namespace ember::cutscenes
