/*
 * Sets a light by the hour from named presets and checks its intensity and its colour temperature
 * switch, by the clock and with a preset fixed.
 */
#include "rendering/SceneLightSettings.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace ember::rendering {
namespace {

using SceneLightSettingsTest = test::EngineTest;

TEST_F(SceneLightSettingsTest, EasesRoundTheClockUnlessAPresetIsFixed) {
    // The stops are unsorted, name one preset that does not exist and give 18 twice. The unknown
    // stop is ignored, so 6 blends straight to 18.
    AddContent("Day.json", R"({"Light": {}, "SceneLightSettings": {
        "sunLight": ".",
        "presets": [{"name": "A", "sunIntensity": 0, "useSunColorTemperature": true}, {"name": "B", "sunIntensity": 1}, {"name": "C", "sunIntensity": 4}],
        "timeOfDayPresets": [[18, "B"], [18, "C"], [12, "Unknown"], [6, "A"]]}})");
    const auto settings = Assets().Load<Template>("Day").Instantiate<SceneLightSettings>();
    const auto intensityAt = [&](float hour) {
        settings->SetTimeOfDay(hour);
        return settings->GetComponent<Light>()->Intensity();
    };

    // The blend is 3t² - 2t³: at 9, t = 0.25 gives 0.15625. At 18 B still holds, and just after it
    // C does. The night wraps round, so -3 is 21, where 4 * (1 - 0.15625) = 3.375.
    const std::pair<float, float> cases[] = {{6, 0},      {9, 0.15625f}, {12, 0.5f}, {18, 1},
                                             {18.01f, 4}, {0, 2},        {24, 2},    {-3, 3.375f}};
    for (const auto& [hour, intensity] : cases)
        EXPECT_NEAR(intensityAt(hour), intensity, 1e-3f) << hour;

    // A switch takes the next preset's setting as soon as the blend towards it has begun.
    const auto light = settings->GetComponent<Light>();
    for (const auto& [hour, usesTemperature] : {std::pair(6.f, true), {6.01f, false}, {5.99f, true}, {18.f, false}}) {
        settings->SetTimeOfDay(hour);
        EXPECT_EQ(light->UsesColorTemperature(), usesTemperature) << hour;
    }

    settings->SetFixedPreview("C");
    EXPECT_EQ(intensityAt(6), 4);
    // An unknown name fixes nothing, and the clock's A returns.
    settings->SetFixedPreview("Unknown");
    EXPECT_EQ(intensityAt(6), 0);
}

} // namespace
} // namespace ember::rendering
