/*
 * Checks sound from the recipe to the voices that the audio device is playing. The synthesizer is
 * tested on its raw samples, for pitch, loudness and clean ends, and this covers the game's own
 * sounds too. The source tests play a clip of one second and step time, then read voice count,
 * gain and pan from the headless device. Those numbers follow from the clip's length and the
 * places of source and listener.
 */
#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "engine/headless/HeadlessAudioDevice.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <span>

namespace ember::test {
namespace {

// The root of the mean square, which weighs the whole span and not just its highest sample. The
// span must not be empty, or this divides zero by zero.
float Loudness(std::span<const float> samples) {
    float sum = 0;
    for (const float sample : samples)
        sum += sample * sample;
    return std::sqrt(sum / static_cast<float>(samples.size()));
}

class AudioTest : public EngineTest {
protected:
    AudioTest() { AddContent("Second.json", R"({"$type": "AudioClip", "recipe": {"length": 1}})"); }

    static Handle<AudioSource> MakeSource() {
        const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(&Assets().Load<AudioClip>("Second"));
        return source;
    }

    // The cast holds because the tests run on the headless device, which keeps its playing voices
    // in a list.
    static const auto& Voices() { return CheckedCast<HeadlessAudioDevice>(Audio().Device()).Voices(); }
};

TEST(Synthesizer, NotesSoundAtTheirPitchAndTime) {
    // With a step of 1 s the two note strings run on from each other: A4 in second 0, a rest in
    // second 1 and C#3 in second 2.
    const std::vector<float> samples =
        Synthesize({.length = 3, .layers = {{.hold = 0.95f, .decay = 0.04f, .notes = {"A4 .", "C#3"}, .step = 1}}});
    // Counts the rises through zero in the first half of a second and doubles them: 220 rises give
    // 440 Hz. The result moves in steps of 2, hence the tolerance of 2 below.
    const auto cyclesIn = [&](int second) {
        int cycles = 0;
        // Starts one sample in because each round looks back at the sample before.
        for (int i = second * SampleRate + 1; i < second * SampleRate + SampleRate / 2; ++i)
            cycles += samples[i - 1] < 0 && samples[i] >= 0;
        return 2 * cycles;
    };
    EXPECT_NEAR(cyclesIn(0), 440, 2);
    EXPECT_EQ(cyclesIn(1), 0);
    EXPECT_NEAR(cyclesIn(2), 138.6, 2);
}

TEST_F(AudioTest, ABadRecipeIsAContentErrorOnLoad) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("length": 1e9)", "length"},
        {R"("layers": [{"notes": ["A4 H2"]}])", "H2"},
        {R"("layers": [{"times": [-1]}])", "times"},
        {R"("layers": [{"decay": 0}])", "decay"},
    };
    for (const auto& [recipe, reason] : cases) {
        AddContent("Bad.json", fmt::format(R"({{"$type": "AudioClip", "recipe": {{{}}}}})", recipe));
        // The message has to name the faulty field or note, so that whoever wrote the recipe can
        // find it.
        EXPECT_THAT([] { Assets().Load("Bad"); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(reason)));
    }
}

TEST_F(AudioTest, NoSoundOfTheGameIsSilentLoudCutOffOrClicksAtItsSeam) {
    const std::vector<std::string> keys = Assets().Keys("Sounds/");
    // With no keys the loop would check nothing and the test would still pass.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const SoundRecipe& recipe = Assets().Load<AudioClip>(key).Recipe();
        const std::vector<float> samples = Synthesize(recipe);
        EXPECT_THAT(Loudness(samples), testing::AllOf(testing::Gt(0.01f), testing::Lt(0.2f)));
        if (recipe.loop) {
            // In a loop the last sample is followed by the first, and a jump there is heard as a
            // click. The jump is measured against the steepest step near both ends: if that is
            // 0.02, the seam may be up to 0.03.
            float steepestNearby = 0;
            for (size_t i = 1; i < 100; ++i)
                steepestNearby = std::max({steepestNearby, std::abs(samples[i] - samples[i - 1]),
                                           std::abs(samples.rbegin()[i] - samples.rbegin()[i - 1])});
            EXPECT_LE(std::abs(samples.front() - samples.back()), 1.5f * steepestNearby);
        } else {
            EXPECT_EQ(samples.front(), 0);
            // The last 25th of a second, 40 ms, must have died down to under 2% of the peak, or
            // the sound would be cut off.
            EXPECT_LT(Loudness(std::span(samples).last(SampleRate / 25)), 0.02f * recipe.peak);
        }
    }
}

TEST_F(AudioTest, OneShotsOverlapAClipRestartsAndAllEndOnTimeWhileTheGameIsFrozen) {
    Time().SetTimeScale(0);
    const auto source = MakeSource();
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(source->Clip(), 0.5f);
    StepSeconds(0.5f);
    // Playing again replaces the source's own voice but leaves the one-shot alone, so there are
    // two voices and not three. The one-shot comes first in the list, with a gain of 0.5 times
    // 0.5.
    source->Play();
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_EQ(Voices()[0].settings.gain, 0.25f);

    // Now 1.4 s in: the one-shot ended at 1 s, while the clip restarted at 0.5 s lasts until 1.5
    // s.
    StepSeconds(0.9f);
    EXPECT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.2f);
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopPlaysOnWhileMutedAndStopsWithItsSource) {
    const auto source = MakeSource();
    source->SetLoop(true);
    source->Play();
    source->SetMuted(true);
    StepSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    // Muting keeps the voice at zero gain instead of ending it, so the loop does not lose its
    // place.
    EXPECT_EQ(Voices().at(0).settings.gain, 0);

    source->SetEnabled(false);
    // A disabled source takes the call without making a voice; one appears when it is enabled
    // again.
    source->Play();
    EXPECT_TRUE(Voices().empty());
    source->SetEnabled(true);
    EXPECT_EQ(Voices().size(), 1u);
    source->Owner().DestroyNow();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioTest, APlacedSoundFadesWithDistanceFromTheNewestListener) {
    const auto source = MakeSource();
    source->Owner().SetPosition({7, 0, 0});
    source->SetSpatialBlend(1);
    source->SetDistances(2, 12);
    source->Play();
    const auto heard = [&] {
        Step();
        return Voices().at(0).settings;
    };
    // With no listener in the scene a fully spatial sound is not heard.
    EXPECT_EQ(heard().gain, 0);

    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    // The listener is at the origin, 7 away. Between 2 and 12 the gain falls in a straight line:
    // (12 - 7) / (12 - 2) = 0.5. The source lies on the right, so pan is 1.
    EXPECT_EQ(heard(), (VoiceSettings{.gain = 0.5f, .pan = 1}));

    const auto nearer = SceneObject::Create("Nearer")->AddComponent<AudioListener>();
    nearer->Owner().SetPosition({8, 0, 0});
    source->SetSpread(90);
    // The newer listener is 1 away, inside the near distance of 2, so the gain is full. The source
    // is now on its left, and a spread of 90 halves the pan from -1 to -0.5.
    EXPECT_EQ(heard(), (VoiceSettings{.gain = 1, .pan = -0.5f}));

    nearer->SetEnabled(false);
    source->SetRolloff([](float share) { return share; });
    // With the newer listener off, the first one hears again from 7 away. A custom rolloff gets
    // the distance as a share of the far distance, 7 / 12, and its result is the gain.
    EXPECT_FLOAT_EQ(heard().gain, 7.f / 12);
}

} // namespace
} // namespace ember::test
