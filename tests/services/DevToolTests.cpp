/*
 * Builds the developer overlays from templates, steps the engine by hand and judges them by what
 * comes out: drawn pixels, label text, stored preferences and PNG files. Content that a test needs
 * is written as JSON first and then instantiated, so the component's reading of its settings is
 * tested along with its work.
 */
#include "base/Files.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "services/devtools/DebugComponents.h"
#include "services/devtools/PerformanceMonitor.h"
#include "services/devtools/ScreenCapture.h"
#include "support/GlTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace ember::services {
namespace {

using namespace testing;

struct DevToolTest : test::GlTest {
    // Takes a plain function pointer, so a predicate passed here cannot capture anything.
    static int Count(const Picture& picture, bool (*matches)(const Picture::Pixel&)) {
        return static_cast<int>(std::ranges::count_if(picture.pixels, matches));
    }

    // The key goes down and up before the next step, so the tool has to notice a press that is
    // already over when the frame runs.
    void TapSpace() {
        GetInput().PressKey(Key::Space);
        GetInput().ReleaseKey(Key::Space);
        Step(2);
    }
};

TEST_F(DevToolTest, ThePerformanceGraphDrawsItsBarsAndFadesWhenToggled) {
    const Handle<SceneObject> overlay = Assets().Load<Template>("DevTools/PerformanceGraph").Instantiate();
    const auto isGreen = [](const Picture::Pixel& pixel) { return pixel[1] > 150 && pixel[0] < 120; };
    EXPECT_EQ(Count(Draw(), isGreen), 0);
    // The graph has nothing to show at first. After a second and a half of frames at 60 a second,
    // each lasts 1000 / 60 = 16.7 ms, which is what the label must say.
    StepSeconds(1.5f);
    EXPECT_GT(Count(Draw(), isGreen), 50);
    const Handle<Text> label = overlay->GetComponentInChildren<Text>();
    EXPECT_THAT(label->GetText(), AllOf(HasSubstr(">60<"), HasSubstr("GL3"), HasSubstr("frame: 16.7")));

    overlay->GetComponentInChildren<PerformanceMonitor>()->ToggleTransparency();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.3f);
    // The choice is also kept in the preferences, where 1 stands for the faded state.
    EXPECT_EQ(GetPlatform().Prefs().GetInt(PerformanceMonitor::Key), 1);
}

// The end marker stops the clock of the frame's game code once: after the frame, or when it is disabled first.
TEST_F(DevToolTest, TheScriptsTimeIsTakenWhenTheEndMarkerIsDisabled) {
    const Handle<SceneObject> overlay = Assets().Load<Template>("DevTools/PerformanceGraph").Instantiate();
    Step(1);
    const Handle<PerformanceMonitor> monitor = overlay->GetComponentInChildren<PerformanceMonitor>();
    const Handle<PerformanceMonitorFrameBegin> begin = monitor->GetComponent<PerformanceMonitorFrameBegin>();
    const Handle<PerformanceMonitorFrameEnd> end = monitor->GetComponent<PerformanceMonitorFrameEnd>();

    // The start is moved 4 ms into the past. The clock stands still between steps, so the end
    // marker must read 4 ms almost exactly.
    begin->StartTime = Engine::Current().GetClock().ElapsedSeconds() - 0.004;
    end->SetEnabled(false);
    EXPECT_NEAR(end->ElapsedMilliseconds, 4, 1e-6);
    // A second round within the same frame must leave the figure alone; adding the time again
    // would give 8.
    end->SetEnabled(true);
    end->SetEnabled(false);
    EXPECT_NEAR(end->ElapsedMilliseconds, 4, 1e-6);
}

// The background is fully transparent, so the gem's own pixels are what the cropping has to go by.
constexpr std::string_view Studio = R"({"ScreenCapture": {"captureEveryNthFrame": 2},
    "Camera": {"orthographic": true, "background": "#00000000"},
    "children": [{"position": [0, 0, 5], "SpriteImageRenderer": {"sprite": "Icons/Gem", "material": "Materials/Unlit"}}]})";

TEST_F(DevToolTest, CapturesAreRealCroppedPictures) {
    AddContent("Studio.json", Studio);
    // A leftover from an earlier capture. It must be gone afterwards, so that old and new frames
    // never mix in the folder.
    _dataFolder.Write("shot/old.png", "");
    const Handle<Camera> camera = Assets().Load<Template>("Studio").Instantiate<Camera>();
    const int screenHeight = Draw().height;
    TapSpace();
    Step(2);
    TapSpace();
    const std::string folder = _dataFolder.Path() + "/shot";
    EXPECT_FALSE(std::filesystem::exists(folder + "/old.png"));
    const Picture frame = DecodePng(ReadFile(folder + "/shot01.png"));
    // The picture is cut down to the gem: an uncropped frame would be as high as the screen, far
    // above a ninth of it.
    EXPECT_THAT(frame.height, AllOf(Gt(10), Lt(screenHeight / 9)));

    // An opaque white background proves that the shot brings its own transparency: the corner must
    // still have alpha 0, the centre is covered by the gem, and the camera must have its white
    // back afterwards.
    camera->SetBackground(Color::White());
    ScreenshotterTransparent::TakeTransparentScreenshot(*camera, 100, 100, folder + "/one.png");
    const Picture one = DecodePng(ReadFile(folder + "/one.png"));
    EXPECT_EQ(one.At(0, 0)[3], 0);
    EXPECT_EQ(one.At(50, 50)[3], 255);
    EXPECT_EQ(camera->Background(), Color::White());
}

TEST_F(DevToolTest, TheCaptureToolCannotBePointedAtTheSaves) {
    // A bad name is refused when the content loads, before any component exists. `a/../..` comes
    // down to `..`, so looking at the start of the name would not be enough.
    for (const char* name : {"", "..", ".", "a/../.."}) {
        AddContent("Bad.json", fmt::format(R"({{"ScreenCapture": {{"fileName": "{}"}}}})", name));
        EXPECT_THROW(Assets().Load("Bad"), ContentError) << name;
    }
    // This name stays inside the data folder and loads, but a plain file already has it. Since a
    // capture clears its target, starting one here must leave the file as it was.
    AddContent("Bad.json", R"({"ScreenCapture": {"fileName": "PlayerProgress"}})");
    _dataFolder.Write("PlayerProgress", "saved");
    Assets().Load<Template>("Bad").Instantiate();
    TapSpace();
    EXPECT_EQ(ReadFile(_dataFolder.Path() + "/PlayerProgress"), "saved");
}

TEST_F(DevToolTest, TheOutlineIsDrawnAndTheMixersMix) {
    AddContent("Probe.json", R"({"Canvas": {}, "children": [
        {"RectTransform": {"size": [400, 400]}, "ScreenRectDebug": {}},
        {"name": "A", "Animator": {}, "PlayablesTestMixClips": {"clip0": "#Small", "clip1": "#Large", "weight": 0.25}},
        {"name": "B", "Animator": {}, "PlayablesTestMixAnimator": {"animator": ".", "clip": "#Small", "controller2": "#Grow", "animIndex": 2}}],
      "$assets": {"Small": {"$type": "AnimationClip", "tracks": {"scale": 2}}, "Large": {"$type": "AnimationClip", "tracks": {"scale": 6}},
                  "Grow": {"$type": "AnimatorController", "layers": [{"states": [["Large", "#Large"]]}]}}})");
    const Handle<SceneObject> probe = Assets().Load<Template>("Probe").Instantiate();
    // The upper limit tells an outline from a filled rectangle, which would cover far more pixels.
    EXPECT_THAT(Count(Draw(), [](const Picture::Pixel& pixel) { return pixel[0] == 255 && pixel[1] == 0; }),
                AllOf(Gt(100), Lt(2000)));
    // A blends the two clips by weight: 2 * 0.75 + 6 * 0.25 = 3. B ends at 6, the scale of the
    // clip inside the second controller, and not at the 2 of its own clip.
    EXPECT_EQ(probe->Find("A")->LocalScale(), Vec3(3));
    EXPECT_EQ(probe->Find("B")->LocalScale(), Vec3(6));
}

} // namespace
} // namespace ember::services
