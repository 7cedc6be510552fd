/*
 * Steps the application on a manual clock and checks that its placeholder gives way to the loading
 * screen within ten steps, with the picture covered both before and after.
 */
#include "app/Application.h"

#include "base/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "support/TemporaryFolder.h"
#include "ui/screens/GameLoadingUI.h"

#include <gtest/gtest.h>

namespace ember::app {
namespace {

// The program draws its first picture once the first scene's placeholder is no longer all there is to show.
TEST(ApplicationTest, ThePlaceholderIsAllThereIsToShowUntilTheLoadingScreenIsMadeAFewStepsIn) {
    test::TemporaryFolder data;
    data.Write("preferences.json", R"({"gdpr_accepted": 1})");
    ManualClock clock;
    Application application({.contentFolders = {"content"}, .dataFolder = data.Path(), .clock = &clock},
                            [] { Rendering().SetDrawing(false); });
    EXPECT_TRUE(application.ShowsPlaceholder());
    EXPECT_TRUE(Rendering().IsCovered());

    int steps = 0;
    // At most sixty steps are tried, so a placeholder that stays fails the check below instead of
    // hanging the test.
    for (; steps < 60 && application.ShowsPlaceholder(); ++steps) {
        // The manual clock moves only when told, so it is advanced by the same sixtieth of a
        // second as the step.
        clock.Advance(1.0 / 60);
        application.GetEngine().Step(1.f / 60);
    }
    EXPECT_FALSE(application.ShowsPlaceholder());
    EXPECT_LE(steps, 10);
    EXPECT_TRUE(Scenes().FindComponent<ui::GameLoadingUI>());
    EXPECT_TRUE(Rendering().IsCovered()) << "by the loading screen";
}

} // namespace
} // namespace ember::app
