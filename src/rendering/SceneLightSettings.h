#pragma once

#include "engine/render/Light.h"

namespace ember::rendering {

// Lights a scene for an hour of the day, by easing between the presets that its schedule names.
class SceneLightSettings final : public Component {
public:
    struct Settings {
        std::string Name;
        Color SunColor{1, 1, 1, 1};
        bool UseSunColorTemperature = false;
        float SunColorTemperature = 6570; // in kelvin
        float SunIntensity = 1;
        Color AmbientColor{0, 0, 0, 1};
        engine::ColorAdjustments ColorAdjustments;
        DESCRIBE(Settings, void, Name, SunColor, UseSunColorTemperature, SunColorTemperature, SunIntensity,
                 AmbientColor, ColorAdjustments);

        bool operator==(const Settings&) const = default;
    };

    struct SelectedPreset {
        int Time = 0; // the hour
        std::string Name;
        float DayNightWeight = 0; // 0 by day, 1 at night
        DESCRIBE(SelectedPreset, void, Time, Name, DayNightWeight);
    };

    // Any number of hours, taken modulo 24.
    void SetTimeOfDay(float hours);
    // Shows that preset whatever the hour, until it is given a name that no preset has.
    void SetFixedPreview(std::string_view presetName);
    // Shows a preset until the hour is next set. An index that is out of range does nothing.
    void Setup(int index);
    // The distinct names.
    std::vector<std::string> GetPresets() const;

    // For authoring tools.
    // -1 when no preset equals it.
    int IndexOfPreset(const Settings& settings) const;
    // Stores the scene's light, as it is now, in a preset.
    void CopySceneSettings(int index);
    // Shows the preview's hour, by the schedule as it is now.
    void UpdatePreview();

private:
    struct Scheduled {
        float Hour;
        const Settings* Preset;
        float DayNightWeight;
    };

    const Settings* FindPreset(std::string_view name) const;
    std::vector<Scheduled> SortedSchedule() const;
    void ApplyHour(float hours, const std::vector<Scheduled>& schedule) const;
    void Apply(const Settings& settings, float dayNightWeight) const;

    Handle<Light> _sunLight;
    Handle<Atmosphere> _postEffectsVolume;
    std::vector<Settings> _presets;
    std::vector<SelectedPreset> _timeOfDayPresets;
    float _previewTime = 0;
    DESCRIBE(SceneLightSettings, Component, _sunLight, _postEffectsVolume, _presets, _timeOfDayPresets, _previewTime);

    std::vector<Scheduled> _sortedPresets;
    bool _useFixedPreview = false;
};

} // namespace ember::rendering
