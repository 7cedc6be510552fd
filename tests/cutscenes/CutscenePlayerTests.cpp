/*
 * Runs whole cutscenes through their queue action and watches how they end. A test writes its
 * steps into a cutscene with Stage, which also starts the count of finish events, and then
 * executes the action while frames are stepped. The checks read three things: the finish events
 * heard, the manager's progress flag, and whether the stage's controller is still in the scenes.
 * The last test needs no cutscene and drives the manager directly.
 */
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneController.h"
#include "cutscenes/CutsceneManager.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "cutscenes/CutsceneUI.h"
#include "dialogues/DialogueUI.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "session/GameSession.h"
#include "support/UiTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <optional>

namespace ember::cutscenes {
namespace {

using session::GameSession;
using testing::ElementsAre;

// Counts the ends of cutscenes, as the tutorial and the slow-device popup hear them.
class Ends final : public Object, public ISubscriber<CutsceneFinishedEvent> {
public:
    Ends() { GlobalEventManager::Subscribe(*this); }
    // One entry for each finish heard, holding its skipped flag, so a list of one false means both
    // a single end and an end not reported as skipped.
    std::vector<bool> skipped;

private:
    void OnEvent(const CutsceneFinishedEvent& event) override { skipped.push_back(event.IsSkipped); }
};

// A stage beside the city whose timeline waits at Gate, 1 s in.
constexpr std::string_view Stage = R"({"children": [{"name": "Stage",
    "TimelineDirector": {"timeline": "#Show"}, "CutsceneController": {"timeline": "."}}],
    "$assets": {"Show": {"$type": "Timeline", "duration": 3, "tracks": [
      {"$type": "TimelineBarrierTrack", "binding": "", "clips": [{"name": "Gate", "start": 1, "end": 2, "loop": false}]}]}}})";

class CutscenePlayerTest : public test::UiTest {
protected:
    // Must come before the action is made, since that loads Scene. The steps are pasted into the
    // JSON array, so several are parted by commas, and the doubled braces are fmt's escape for
    // single ones. The constant needs its namespace because this method hides its name.
    void Stage(std::string_view steps) {
        AddContent("Stage.json", cutscenes::Stage);
        AddContent("Scene.json", fmt::format(R"({{"$type": "CutsceneConfig", "customEnvironment": "Stage",
            "loadEnvironmentAdditive": true, "steps": [{}]}})",
                                             steps));
        // Listening starts here, and a second call would begin again with an empty list.
        _ends.emplace();
    }

    static Task<> Play(const std::shared_ptr<CutsceneQueueAction>& action) { return action->Execute(); }

    static CutsceneManager& Manager() { return GameSession::GetManager<CutsceneManager>(); }
    // Empty once the stage has been unloaded, which is how the tests see that the environment was
    // taken away.
    static Handle<CutsceneController> Controller() { return Scenes().FindComponent<CutsceneController>(); }

    std::optional<Ends> _ends;
};

TEST_F(CutscenePlayerTest, ASkippedStepThatCompletesABarrierStillCompletesIt) {
    Stage(R"({"$type": "StepConfigSkipBegin"}, {"$type": "StepConfigPause", "seconds": 2},
             {"$type": "StepConfigWaitAndContinueTimeline", "id": "Gate"}, {"$type": "StepConfigSkipEnd"})");
    // The playhead stops at Gate after 1 s while the pause lasts 2 s, so Gate is being held when
    // its step comes. If the skip dropped that step, the timeline would stay at 1 s and the run
    // would never end.
    const auto action = std::make_shared<CutsceneQueueAction>(&AssetRef<CutsceneConfig>("Scene").Load());
    const Task<> run = action->Execute();
    StepSeconds(0.5f);
    EXPECT_TRUE(Manager().IsInProgress());
    const Handle<CutsceneUI> screen = Ui().TryGetUi<CutsceneUI>();
    ASSERT_TRUE(screen);
    Tap(*screen, "Skip");

    // The pause runs out, the skipped step completes Gate, and the timeline plays to its end.
    Await(run, 10);
    // The Skip button was tapped, yet the cutscene played through to its end and reports itself as
    // not skipped.
    EXPECT_THAT(_ends->skipped, ElementsAre(false));
    EXPECT_FALSE(Manager().IsInProgress());
    EXPECT_FALSE(Controller());
}

TEST_F(CutscenePlayerTest, AWaitEndsWhenItsBarrierIsCompleteAlready) {
    // Gate is completed at the very start, before the playhead gets to it at 1 s. The wait that
    // follows must take this as done, because the playhead will not stop there any more.
    Stage(
        R"({"$type": "StepConfigContinueTimeline", "id": "Gate"}, {"$type": "StepConfigWaitTimeline", "id": "Gate"})");
    const auto action = std::make_shared<CutsceneQueueAction>(&AssetRef<CutsceneConfig>("Scene").Load());
    Await(Play(action), 10);
    EXPECT_THAT(_ends->skipped, ElementsAre(false));
}

TEST_F(CutscenePlayerTest, AFailingStepIsLoggedAndTheCutsceneStillFinishes) {
    // The dialogue step names no dialogue, which makes it fail. The 30 s pause behind it is longer
    // than the wait of 5, so the run can end in time only if the failure drops the remaining
    // steps.
    Stage(R"({"$type": "StepConfigDialogue"}, {"$type": "StepConfigPause", "seconds": 30})");
    const auto action = std::make_shared<CutsceneQueueAction>(&AssetRef<CutsceneConfig>("Scene").Load());
    Await(Play(action), 5);
    EXPECT_EQ(_log.TakeErrors().size(), 1u);
    EXPECT_THAT(_ends->skipped, ElementsAre(false));
    EXPECT_FALSE(Manager().IsInProgress());
    EXPECT_FALSE(Ui().TryGetUi<CutsceneUI>());
    EXPECT_FALSE(Controller());
}

TEST_F(CutscenePlayerTest, ACancelledRunStopsThereAndFinishesOnce) {
    Stage(R"({"$type": "StepConfigPause", "seconds": 1}, {"$type": "StepConfigShakeCamera"},
             {"$type": "StepConfigSound", "soundId": "Click"}, {"$type": "StepConfigPause", "seconds": 1})");
    const auto action = std::make_shared<CutsceneQueueAction>(&AssetRef<CutsceneConfig>("Scene").Load());
    const Task<> run = Play(action);
    StepSeconds(0.5f);
    // Falls halfway through the first pause. The run is over at once, with no frame in between,
    // and the finish event has already been sent.
    action->Dispose();
    EXPECT_FALSE(run.IsPending());
    EXPECT_THAT(_ends->skipped, ElementsAre(false));
    // Long enough for the remaining steps to have played, so a run that carried on would show up
    // as a second finish.
    StepSeconds(3);
    EXPECT_THAT(_ends->skipped, ElementsAre(false));
    EXPECT_FALSE(Manager().IsInProgress());
    EXPECT_FALSE(Controller());
}

TEST_F(CutscenePlayerTest, HiddenTagsAreAnnouncedOnEveryChangeAndMarkersByTheirLatestOwner) {
    int changes = 0;
    Manager().OnHiddenTagsChanged += [&] { ++changes; };
    const std::vector<std::string> tags{"Scaffolding"};
    Manager().SetHiddenTags(&tags);
    EXPECT_TRUE(Manager().IsObjectHidden("Scaffolding"));
    Manager().SetHiddenTags(nullptr);
    Manager().SetHiddenTags(nullptr);
    // Three calls make three announcements, though the last one sets null over null. Listeners
    // must therefore bear being told of a change that changes nothing.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Manager().IsObjectHidden("Scaffolding"));

    AddContent("Marks.json", R"({"children": [{"name": "A", "CutsceneLookAtMarker": {"markerId": "well"}},
                                                {"name": "B", "CutsceneLookAtMarker": {"markerId": "well"}}]})");
    const Handle<SceneObject> marks = Assets().Load<Template>("Marks").Instantiate();
    Handle<CutsceneLookAtMarker> found;
    // Both objects carry the same id, and B, the later of the two, answers for it.
    ASSERT_TRUE(Manager().TryGetLookAtMarker("well", found));
    EXPECT_EQ(found->Owner().Name(), "B");
    marks->Find("A")->Destroy();
    Step();
    EXPECT_FALSE(Manager().TryGetLookAtMarker("well", found));
}

} // namespace
} // namespace ember::cutscenes
