/*
 * Drives the sound manager through a headless audio device and judges it by the voices that device
 * holds: their number, order, clips and gains. Apart from the tests of early plays and of a lone
 * source, each test initializes the manager before it plays anything. Clips load while frames are
 * stepped, so a play usually needs a Step before its voice can be seen. Errors that a test expects
 * are taken from the log, since one left there fails the test.
 */
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/headless/HeadlessAudioDevice.h"
#include "engine/render/Camera.h"
#include "session/commands/SettingsCommands.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManager.h"
#include "sound/SoundUtils.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::test {
namespace {

using namespace sound;
using testing::ElementsAre;

class SoundTest : public SessionTest {
protected:
    static SoundManager& Sounds() { return SoundManager::Instance(); }
    static const auto& Voices() { return CheckedCast<HeadlessAudioDevice>(Audio().Device()).Voices(); }
    // Reads the first voice, so a test that uses it must start the sound it measures before
    // others.
    static float Gain() { return Voices().at(0).settings.gain; }

    // Effects made here share the id "effect" whatever their key, and the manager tells sounds
    // apart by id. Two different keys in one test therefore still meet as the same sound.
    static SoundSettingsRuntime Effect(std::string key, float volume = 1) {
        return {.clipReference = AssetReferenceAudioClip(std::move(key)), .id = "effect", .volume = volume};
    }

    void Initialize() { Await(Sounds().Initialize()); }
};

TEST_F(SoundTest, PlaysBeforeInitializationAreDropped) {
    Sounds().Play(SoundId::Click);
    Sounds().Play(Effect("Sounds/Ui/Click"));
    // The play by id is reported because no settings are known yet; the play with its own settings
    // is dropped without an error. Neither is kept for later, as the empty voices below show.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("SoundSetting not found for: Click"));
    Initialize();
    Step(2);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundTest, EveryIdHasAClip) {
    Initialize();
    for (const SoundId id : EnumValues<SoundId>()) {
        if (id == SoundId::None)
            continue;
        // Result needs a finished task, so this also checks that the duration of a clip not yet
        // loaded is answered at once, with 0. The play then brings the clip in, and the awaited
        // duration is real.
        EXPECT_EQ(Sounds().GetDuration(id).Result(), 0);
        Sounds().Play(id);
        EXPECT_GT(Await(Sounds().GetDuration(id)), 0) << EnumName(id);
    }
}

TEST_F(SoundTest, AnIdListedTwiceFailsTheInitialization) {
    // The test's content folder is searched ahead of the game's, so this file takes the place of
    // the real config.
    AddContent("Configs/CommonSoundConfig.json",
               R"({"$type": "SoundConfig", "sounds": [{"id": "Click"}, {"id": "Click"}]})");
    EXPECT_THROW(Initialize(), ContentError);
}

TEST_F(SoundTest, AnIdStartsOnceAFrameAndKeepsItsFirstSettings) {
    Initialize();
    const Task<> first = Sounds().PlayAsync(Effect("Sounds/Ui/SimpleReward", 0.5f));
    // Same id in the same frame: the second play is over at once and adds no voice.
    EXPECT_FALSE(Sounds().PlayAsync(Effect("Sounds/Ui/SimpleReward")).IsPending());
    Step();
    // Asks for another clip at full volume under an id that is already known. The voice it adds,
    // the second, is expected to carry the clip of the first settings instead.
    Sounds().Play(Effect("Sounds/Ui/Click"));
    Step();
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_EQ(Voices()[1].clip->Key(), "Sounds/Ui/SimpleReward");
    // A volume of 0.5 comes out as 0.5 * 0.5 = 0.25 for an effect, while the music test below
    // expects a gain equal to the volume.
    EXPECT_EQ(Gain(), 0.25f);

    StepSeconds(1);
    EXPECT_TRUE(first.IsPending());
    // Still pending after a second and done within half a second more, so the task follows the
    // length of the clip and not merely its start.
    Await(first, 0.5f);
}

TEST_F(SoundTest, APlayThatNobodyAwaitsStartsInItsFrameOnceItsClipIsLoaded) {
    Initialize();
    const SoundSettingsRuntime click = Effect("Sounds/Ui/Click", 0.5f);
    Sounds().Play(click);
    EXPECT_FALSE(Sounds().IsPlaying(click)) << "the clip is still loading";
    Step();
    ASSERT_TRUE(Sounds().IsPlaying(click));
    // Counted before the second play, so that the check below sees just the voice which that play
    // adds.
    const size_t voices = Voices().size();
    // Effects overlap, each at the volume of its settings.
    Sounds().Play(click);
    EXPECT_TRUE(Sounds().IsPlaying(click));
    Step();
    EXPECT_EQ(Voices().size(), voices + 1);
    EXPECT_EQ(Voices().back().settings.gain, 0.25f);
}

TEST_F(SoundTest, TheSwitchesMuteTheirOwnKindNowAndLater) {
    Initialize();
    session::SetMusicCommand(false).Execute();
    // The music is played first and so is voice 0, the win effect voice 1. Music started while its
    // switch is off still gets a voice, at gain 0, which lets the switch bring it back later.
    Sounds().Play(SoundId::BattleMusic);
    Sounds().Play(SoundId::BattleWin);
    Step(2);
    EXPECT_EQ(Gain(), 0);
    EXPECT_GT(Voices().at(1).settings.gain, 0);

    session::SetMusicCommand(true).Execute();
    session::SetSoundCommand(false).Execute();
    Step();
    EXPECT_GT(Gain(), 0);
    EXPECT_EQ(Voices().at(1).settings.gain, 0);
}

TEST_F(SoundTest, MusicFadesInAndOutAndAPlayRescuesItFromAFade) {
    Initialize();
    const float full = Sounds().GetSoundSettings(SoundId::BattleMusic)->volume;
    // Fading out music that is not playing has nothing to wait for.
    EXPECT_FALSE(Sounds().StopFadeOut(SoundId::BattleMusic).IsPending());
    const Task<> playing = Sounds().PlayFadeIn(SoundId::BattleMusic);
    StepSeconds(1);
    EXPECT_THAT(Gain(), testing::AllOf(testing::Gt(0.1f), testing::Lt(full)));
    // One second and 1.2 more make 2.2, by which the fade in must have reached the full volume
    // exactly.
    StepSeconds(1.2f);
    EXPECT_EQ(Gain(), full);

    // The play that takes the music up again is the one that waits for its end; the first is over.
    const Task<> fading = Sounds().StopFadeOut(SoundId::BattleMusic);
    StepSeconds(1);
    const Task<> again = Sounds().PlayAsync(SoundId::BattleMusic);
    // Long enough for the fade out to have run its course if the new play had not called it off.
    StepSeconds(3);
    EXPECT_FALSE(fading.IsPending());
    EXPECT_EQ(Gain(), full);
    EXPECT_EQ(playing.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(again.IsPending());

    // The music is not cut off: the pending play ends within 2.2 seconds, once it has stopped.
    Sounds().TempStopAllMusic();
    Await(again, 2.2f);
    EXPECT_FALSE(Sounds().IsPlaying(SoundId::BattleMusic));
}

TEST_F(SoundTest, AClipThatFailsToLoadIsReportedOnceAndHoldsNobodyUp) {
    Initialize();
    Await(Sounds().PlayAsync(Effect("Sounds/Missing")));
    EXPECT_THAT(_log.TakeErrors(), testing::Contains("Can't load clip for: effect"));
    Step();
    // The errors were taken above, so a second report of the same clip would stay in the log and
    // fail the test.
    EXPECT_EQ(Sounds().PlayAsync(Effect("Sounds/Missing")).Status(), TaskStatus::Succeeded);
}

TEST_F(SoundTest, DestroyingTheManagerCancelsItsPlays) {
    Initialize();
    const Task<> playing = Sounds().PlayFadeIn(SoundId::GlobalMapMusic);
    Step(3);
    Sounds().Owner().Destroy();
    Step(2);
    // A play cut short by the manager's end is Cancelled, unlike one taken over by a later play,
    // which Succeeded.
    EXPECT_EQ(playing.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundTest, AnEffectIsSkippedOutOfViewOrWhenCancelledInItsDelay) {
    Initialize();
    SceneObject::Create("Camera")->AddComponent<Camera>()->SetMain(true);
    EffectSoundSettings effect;
    ContentReader("test").Read(TypeOf<EffectSoundSettings>(), &effect,
                               JsonValue::Parse(R"({"clipReference": "Sounds/Ui/SimpleReward"})"));
    const CancellationSource cancelled;
    // Three plays with delays of 0, 0.2 and 0.5 seconds: the first lies behind the camera, the
    // second is cancelled before a frame has passed, the third is in view. Hence no voice at 0.4
    // seconds and a single one at 0.6.
    SoundUtils::PlaySound(effect, {}, 0, Vec3(0, 0, -10), 1).Forget();
    SoundUtils::PlaySound(effect, cancelled.Token(), 0.2f).Forget();
    SoundUtils::PlaySound(effect, {}, 0.5f, Vec3(0, 0, 10), 1).Forget();
    cancelled.Cancel();
    StepSeconds(0.4f);
    EXPECT_TRUE(Voices().empty());
    StepSeconds(0.2f);
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(SoundTest, AnySourceCanBeAwaited) {
    const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(&Assets().Load<AudioClip>("Sounds/Ui/SimpleReward"));
    // Works on a plain AudioSource, without the manager having been initialized.
    const Task<> playing = SoundHelper::PlayAsync(source);
    StepSeconds(1);
    EXPECT_TRUE(playing.IsPending());
    Await(playing, 0.5f);
}

} // namespace
} // namespace ember::test
