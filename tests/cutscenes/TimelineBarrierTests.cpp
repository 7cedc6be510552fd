#include "cutscenes/CutsceneController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineDirector.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace ember::cutscenes {
namespace {

using BarrierTest = test::EngineTest;

// Barriers at 1 s (held still), 3 to 4 s (looped) and twice at 6 s under one name; a sound from 5 to 9 s that fades
// out over its last second, and one whose fade is as long as itself.
constexpr std::string_view Stage =
    R"({"TimelineDirector": {"timeline": "#Show"}, "CutsceneController": {"timeline": "."},
    "$assets": {
      "Tone": {"$type": "AudioClip", "recipe": {"length": 1, "layers": [{"frequency": 440}]}},
      "Show": {"$type": "Timeline", "duration": 12, "tracks": [
        {"$type": "TimelineSoundsTrack", "clips": [
          {"name": "Hum", "start": 5, "end": 9, "easeOut": 1, "clip": "#Tone", "loop": true},
          {"name": "Never", "start": 5, "end": 6, "blendOut": 1, "easeOut": 0.2, "clip": "#Tone"}]},
        {"$type": "TimelineBarrierTrack", "clips": [
          {"name": "Still", "start": 1, "end": 2, "loop": false},
          {"name": "Loop", "start": 3, "end": 4},
          {"name": "Twice", "start": 6, "end": 6.5, "loop": false},
          {"name": "Twice", "start": 7, "end": 7.5, "loop": false}]}]}}})";

class Staged : public BarrierTest {
protected:
    void SetUp() override {
        AddContent("Stage.json", Stage);
        _controller = Assets().Load<Template>("Stage").Instantiate<CutsceneController>();
        _director = _controller->GetComponent<TimelineDirector>();
    }

    int Sounds() const { return static_cast<int>(_controller->Owner().GetComponents<AudioSource>().size()); }

    Handle<CutsceneController> _controller;
    Handle<TimelineDirector> _director;
};

TEST_F(Staged, BarriersHoldOrLoopUntilTheStepsCompleteThem) {
    StepSeconds(2);
    EXPECT_EQ(_director->Time(), 1);
    EXPECT_TRUE(_controller->IsInTimelineBarrier("Still"));
    EXPECT_FALSE(_controller->IsInTimelineBarrier("Loop"));

    _controller->CompleteTimelineBarrier("Still");
    StepSeconds(3.5f);
    EXPECT_GE(_director->Time(), 3);
    EXPECT_LT(_director->Time(), 4);
    EXPECT_TRUE(_controller->IsInTimelineBarrier("Loop"));

    // Completed in the middle of its loop, it plays on from there.
    _controller->CompleteTimelineBarrier("Loop");
    StepSeconds(4);
    EXPECT_EQ(_director->Time(), 6);

    // One id for both clips of that name.
    _controller->CompleteTimelineBarrier("Twice");
    StepSeconds(10);
    EXPECT_EQ(_director->Time(), 12);
    EXPECT_TRUE(_controller->IsCutsceneCompleted());
}

TEST_F(Staged, AHeldBarrierKeepsTheCutsceneOpenUntilASkip) {
    StepSeconds(2);
    // Set past the end, the playhead is taken back to the barrier that holds it.
    _director->SetTime(12);
    Step();
    EXPECT_EQ(_director->Time(), 1);
    EXPECT_FALSE(_controller->IsCutsceneCompleted());
    _controller->Skip();
    EXPECT_TRUE(_controller->IsCutsceneCompleted());
    EXPECT_TRUE(_controller->IsInTimelineBarrier("Loop"));
}

TEST_F(Staged, ABarrierCompletedBeforeThePlayheadComesNeitherHoldsNorBlocksTheEnd) {
    for (const char* id : {"Still", "Loop", "Twice"})
        _controller->CompleteTimelineBarrier(id);
    StepSeconds(13);
    EXPECT_EQ(_director->Time(), 12);
    EXPECT_TRUE(_controller->IsCutsceneCompleted());
}

TEST_F(Staged, ASoundPlaysOverItsClipAndFadesOutInItsTail) {
    for (const char* id : {"Still", "Loop", "Twice"})
        _controller->CompleteTimelineBarrier(id);
    StepSeconds(5.5f);
    // The second clip's fade takes the whole clip, so only the first sounds.
    EXPECT_EQ(Sounds(), 1);
    StepSeconds(3);
    // In the tail the source fades, and goes once the fade is over.
    const Handle<AudioSource> fading = _controller->Owner().GetComponent<AudioSource>();
    ASSERT_TRUE(fading);
    EXPECT_LT(fading->Volume(), 1);
    StepSeconds(1.2f);
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(Staged, AStoppedSoundWithoutFadeGoesAtOnce) {
    const Handle<AudioSource> source = _controller->PlaySoundClip(nullptr, false, 0.5f, 0);
    EXPECT_EQ(source->Volume(), 0.5f);
    _controller->StopSoundClip(source, 0);
    Step();
    EXPECT_FALSE(source);
}

TEST_F(BarrierTest, WithSkipAllBarriersNoBarrierHolds) {
    AddContent("Stage.json", Stage);
    AddContent("Free.json", R"({"include": "Stage", "CutsceneController": {"skipAllBarriers": true}})");
    const Handle<CutsceneController> free = Assets().Load<Template>("Free").Instantiate<CutsceneController>();
    StepSeconds(13);
    EXPECT_EQ(free->GetComponent<TimelineDirector>()->Time(), 12);
    EXPECT_TRUE(free->IsCutsceneCompleted());
}

} // namespace
} // namespace ember::cutscenes
