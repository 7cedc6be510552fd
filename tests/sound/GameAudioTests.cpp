/*
 * Checks what the game's audio components do to the engine's own listener and source. Each test
 * builds its objects, steps the session's frames, and reads the engine component to see the
 * effect. Fades are caught by stopping part of the way through them.
 */
#include "sound/GameAudio.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "session/commands/SettingsCommands.h"
#include "support/SessionTest.h"

namespace ember::sound {
namespace {

using GameAudioTest = test::SessionTest;

TEST_F(GameAudioTest, OnlyTheNewestListenerHears) {
    const auto add = [this] {
        const Handle<SceneObject> object = SceneObject::Create("Ears");
        const auto listener = object->AddComponent<AudioListener>();
        object->AddComponent<GameAudioListener>();
        Step();
        return listener;
    };
    const auto first = add();
    const auto second = add();
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());
    // Expected to hand hearing back at once: the next check runs without a frame in between.
    second->Owner().DestroyNow();
    EXPECT_TRUE(first->IsEnabled());
}

TEST_F(GameAudioTest, ASourceFollowsItsSwitchAndFadesBeforeItIsMuted) {
    AddContent("Saw.json", R"({"AudioSource": {"clip": "Sounds/Work/Saw", "loop": true},
        "GameAudioSource": {"sharedSettings": "#Near"},
        "$assets": {"Near": {"$type": "GameAudioSourceSettings", "volume": 0.5}}})");
    const auto placed = Assets().Load<Template>("Saw").Instantiate<GameAudioSource>();
    const AudioSource& source = *placed->GetComponent<AudioSource>();

    placed->SetMute(true, 0.5f);
    StepSeconds(0.2f);
    EXPECT_LT(source.Volume(), 0.5f);
    // Turning back in mid-fade must end at exactly the 0.5 of the shared settings, with no trace
    // of the interrupted mute.
    placed->SetMute(false, 0.5f);
    StepSeconds(0.6f);
    EXPECT_FALSE(source.IsMuted());
    EXPECT_EQ(source.Volume(), 0.5f);
    placed->SetMute(true, 0.5f);
    StepSeconds(0.6f);
    EXPECT_TRUE(source.IsMuted());

    // The source is still muted here and yet counts as playing, so muting and the sound switch are
    // separate states.
    session::SetMusicCommand(false).Execute();
    EXPECT_TRUE(source.IsPlaying());
    session::SetSoundCommand(false).Execute();
    EXPECT_FALSE(source.IsPlaying());
    session::SetSoundCommand(true).Execute();
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
} // namespace ember::sound
