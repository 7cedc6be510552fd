/*
 * Exercises the managers that tie a session to its device: frame rate, remote settings, tap
 * blocking, orientation, device type, temperature text and camera stacking. Each test changes the
 * simulated screen, clock or event stream, steps the engine where the effect appears only within a
 * frame, and then reads the result from the platform, a manager or a recorder of published events.
 * Settings go in through commands, as opposed to direct writes on a manager.
 */
#include "city/config/CityWeatherConfig.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "localization/LocalizationManager.h"
#include "session/CameraStackHelper.h"
#include "session/DeviceHelper.h"
#include "session/FpsManager.h"
#include "session/InternalInputBlockerManager.h"
#include "session/RemoteConfigManager.h"
#include "session/TemperatureHelper.h"
#include "session/commands/SettingsCommands.h"
#include "session/loading/GameLoadingState.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

// Keeps a copy of every event received, in order of arrival. It subscribes on construction, so it
// has to be declared before the code that publishes.
template <class Event>
struct Recorder : ISubscriber<Event> {
    Recorder() { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const Event& event) override { events.push_back(event); }

    std::vector<Event> events;
};

class DeviceManagerTest : public test::SessionTest {
protected:
    // Clock and engine move by the same frame length, so code that reads either one sees the same
    // rate: 50 frames a second means 0.02 s for both.
    void StepAt(int framesPerSecond, size_t frames) {
        for (size_t frame = 0; frame < frames; ++frame) {
            _clock.Advance(1.0 / framesPerSecond);
            _engine->Step(1.f / static_cast<float>(framesPerSecond));
        }
    }
};

TEST_F(DeviceManagerTest, TheFrameRateFollowsTheDisplayUnlessLimited) {
    // Fractional rates round to the nearest whole number, 59.94 to 60 and 89.5 to 90. A rate of
    // zero or infinity is no usable reading and falls back to 60.
    const std::pair<double, int> cases[] = {{59.94, 60}, {89.5, 90}, {0, 60}, {INFINITY, 60}, {120, 120}};
    for (const auto& [hertz, target] : cases) {
        GetScreen().SetRefreshRate(hertz);
        Step();
        EXPECT_EQ(GetPlatform().TargetFrameRate(), target) << hertz;
    }
    // The display still runs at 120 from the last case, so 30 can only come from the limit. No
    // frame is stepped in between: the command applies it at once.
    SetFpsLimitCommand(true, true).Execute();
    EXPECT_EQ(GetPlatform().TargetFrameRate(), 30);
    EXPECT_EQ(GameSession::GetManager<FpsManager>().GetMedianFPS(), -1);
}

TEST_F(DeviceManagerTest, TheMedianCoversTheNewestFramesOfPlay) {
    FpsManager& fps = GameSession::GetManager<FpsManager>();
    // With one frame at 20 and one at 50 the median is the upper of the two middle values, 50.
    StepAt(20, 1);
    StepAt(50, 1);
    EXPECT_EQ(fps.GetMedianFPS(), 50);

    // Together with the two frames above this makes Length - 1 samples, one short of ready.
    StepAt(50, FpsManager::Length - 3);
    EXPECT_FALSE(fps.IsReady());
    // The slow frames now fill at most half of the window, so the median stays at 50. The single
    // frame that follows gives them the majority and tips it to 25.
    StepAt(25, FpsManager::Length / 2);
    EXPECT_TRUE(fps.IsReady());
    EXPECT_EQ(fps.GetMedianFPS(), 50);
    StepAt(25, 1);
    EXPECT_EQ(fps.GetMedianFPS(), 25);

    // Loading is not play: once this state takes over, the samples gathered before no longer count
    // and -1 reports that there is no median.
    GameSession::SetState(std::make_shared<GameLoadingState>(GameLoaders()));
    Step(3);
    EXPECT_EQ(fps.GetMedianFPS(), -1);
}

TEST_F(DeviceManagerTest, RemoteSettingsApplyUnlessEmptyOrBroken) {
    Step();
    EXPECT_EQ(GameSession::GetManager<RemoteConfigManager>().GetGameConfigData().MaxEnemiesLimit, 10);

    // A body without "configs" counts as not loaded, yet is no error. With "configs" present the
    // load completes even if the settings are missing or broken; that logs one error and leaves
    // the limit at 0. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits, so
    // the 0 shows that it is refused.
    const struct {
        const char* body;
        bool loaded;
        int limit;
        size_t errors;
    } cases[] = {
        {"{}", false, 0, 0},
        {R"({"configs": {}})", true, 0, 1},
        {R"({"configs": {"settings": {"MaxEnemiesLimit": 4294967297}}})", true, 0, 1},
        {R"({"configs": {"settings": {"MaxEnemiesLimit": 7}}})", true, 7, 0},
    };
    for (const auto& [body, loaded, limit, errors] : cases) {
        // The manager gets a result that is already finished and announces completion without a
        // frame being stepped, so the recorder must exist first.
        Recorder<RemoteConfigLoadCompleteEvent> completions;
        const RemoteConfigManager manager(FromResult(ConfigResponse{ConfigOrigin::Cached, JsonValue::Parse(body)}));
        EXPECT_EQ(manager.IsLoaded(), loaded) << body;
        EXPECT_EQ(completions.events.size(), loaded ? 1u : 0u) << body;
        EXPECT_EQ(manager.GetGameConfigData().MaxEnemiesLimit, limit) << body;
        EXPECT_EQ(_log.TakeErrors().size(), errors) << body;
    }
}

TEST_F(DeviceManagerTest, TapsAreSwallowedWhileAnyScreenIsBeingCreated) {
    // A frame has to pass before the hit test sees a change. Anything found under the point means
    // that the tap would be caught there.
    const auto isBlocked = [&] {
        Step();
        return Canvases().HitTest({5, 5}) != nullptr;
    };
    GlobalEventManager::Publish(ui::UIStartedCreating{"Shop"});
    // A balanced pair of calls must not lift the block that the screen under creation still holds.
    InternalInputBlockerManager::Increment();
    InternalInputBlockerManager::Decrement();
    EXPECT_TRUE(isBlocked());
    GlobalEventManager::Publish(ui::UICreatedEvent{});
    EXPECT_FALSE(isBlocked());

    // The count may drop below zero and remembers it: 0, -1, then 0 again. Clamped at zero it
    // would end at 1 and leave the taps blocked.
    InternalInputBlockerManager::Decrement();
    InternalInputBlockerManager::Increment();
    EXPECT_FALSE(isBlocked());
}

TEST_F(DeviceManagerTest, EveryResizeAfterTheFirstReadingIsAnnouncedOnce) {
    Recorder<OrientationChangedEvent> changes;
    DeviceHelper::Instance().Initialize();
    // The first size only sets the baseline. 600 by 810 is still portrait but is announced,
    // because the size changed, and the square 810 by 810 counts as landscape. The second frame of
    // each pass shows that an unchanged size is not announced again.
    for (const int width : {540, 600, 810}) {
        GetScreen().Resize(width, 810);
        Step(2);
    }
    ASSERT_EQ(changes.events.size(), 2u);
    EXPECT_EQ(changes.events[0].Orientation, MobileOrientation::Portrait);
    EXPECT_EQ(changes.events[1].Orientation, MobileOrientation::Landscape);
}

TEST_F(DeviceManagerTest, SmallOrLongScreensArePhones) {
    using enum DeviceHelper::Device_Type;
    // The same 1200 by 1920 pixels measure 3 by 4.8 inches at 400 dpi and 3.75 by 6 at 320, which
    // turns a phone into a tablet. The first screen is larger than the second, 2.7 by 6 inches,
    // but its sides stand at 2.2 to 1 and not 1.6 to 1.
    const std::tuple<int, int, float, DeviceHelper::Device_Type> cases[] = {
        {1080, 2400, 400, Phone}, {1200, 1920, 400, Phone}, {1200, 1920, 320, Tablet}};
    for (const auto& [width, height, dpi, type] : cases) {
        GetScreen().Resize(width, height);
        GetScreen().SetDpi(dpi);
        EXPECT_EQ(DeviceHelper::GetDeviceType(), type) << width << " at " << dpi;
    }
}

TEST_F(DeviceManagerTest, TemperaturesFollowTheUnitAndTheSkin) {
    AddContent("Weather.json", R"({"$type": "CityWeatherConfig", "minTemp": 0, "maxTemp": 8})");
    Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
    const auto text = [](double celsius) {
        return TemperatureHelper::GetTemperatureString(celsius, Assets().Load<city::CityWeatherConfig>("Weather"));
    };
    SetCelsiusTemperatureCommand(false).TryExecute();
    EXPECT_EQ(text(20), "68.0F");
    SetCelsiusTemperatureCommand(true).Execute();
    EXPECT_EQ(text(20), "20.0C°");
    // A change of language leaves the decimal point alone, and -3.26 is rounded, not cut, to one
    // digit.
    GlobalEventManager::Publish(localization::LanguageChangedEvent{Language::RU});
    Step();
    EXPECT_EQ(text(-3.26), "-3.3C°");

    // The green skin replaces degrees by the position between minTemp and maxTemp, whatever the
    // unit. Halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38.
    AddContent("Constants.json", R"({"$type": "Constants", "useGreenSkin": true})");
    EXPECT_EQ(text(1), "12%");
    EXPECT_EQ(text(3), "38%");
}

TEST_F(DeviceManagerTest, CityOverlaysDrawBeneathInterfaceOnes) {
    const auto make = [] { return SceneObject::Create("Camera")->AddComponent<Camera>().Get(); };
    Camera* main = make();
    Camera* interface = make();
    Camera* city = make();
    main->SetMain(true);
    // The interface camera goes in first, so the order checked below has to come from the Order
    // value and not from the sequence of calls.
    CameraStackHelper::AddCamera(interface, CameraStackHelper::Order::Ui);
    CameraStackHelper::AddCamera(city, CameraStackHelper::Order::City);
    EXPECT_LT(main->DrawOrder(), city->DrawOrder());
    EXPECT_LT(city->DrawOrder(), interface->DrawOrder());
    // Clearing the background here would wipe out what the main camera has already drawn.
    EXPECT_FALSE(city->GetClearValues().background);

    // Removal also switches the camera off; otherwise it would go on drawing outside the stack.
    CameraStackHelper::RemoveCamera(city);
    EXPECT_FALSE(city->IsEnabled());
}

} // namespace
} // namespace ember::session
