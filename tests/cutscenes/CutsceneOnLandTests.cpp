/*
 * Checks that starting a cutscene takes down a path shown on the land map. The land is entered
 * after the city, a path is shown to one entity, and the cutscene then runs on top.
 */
#include "adventure/map/EntitiesPathController.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "session/AssetHelper.h"
#include "tutorial/MapTutorialFixture.h"

namespace ember::cutscenes {
namespace {

class CutsceneOnLand : public tutorial::MapTutorials {};

// The way shown to the heroes goes as a cutscene over the city begins.
TEST_F(CutsceneOnLand, ACutsceneCallsOffTheWayShownToTheHeroes) {
    StartAdventureOnLand();
    AddContent("Story.json", R"({"$type": "CutsceneConfig", "hideMainUi": false, "steps": [
        {"$type": "StepConfigPause", "seconds": 0.5}]})");
    EnterCity();
    EnterLand();
    adventure::IEntity& cache = Required(_map->GetEntity(1381));
    cache.SetIsReachable(false);
    adventure::EntitiesPathController& paths =
        Required(adventure::AdventureManager::Of("city1")->Context().EntitiesPathController());
    ASSERT_TRUE(Await(paths.TryShowPathToEntity(&cache, {})).first);
    // Without a path here, the null check after the start would pass for nothing.
    ASSERT_NE(paths.PathEntity(), nullptr);

    const auto* story = Await(session::AssetHelper::LoadAssetAsync<CutsceneConfig>("Story", {}));
    const Task<> run = std::make_shared<CutsceneQueueAction>(story)->Execute();
    // A tenth of a second falls inside the step's half-second pause, so the path must go at the
    // start of the run, not at its end.
    StepSeconds(0.1f);
    EXPECT_EQ(paths.PathEntity(), nullptr);
    StepSeconds(1);
    EXPECT_FALSE(run.IsPending());
}

} // namespace
} // namespace ember::cutscenes
