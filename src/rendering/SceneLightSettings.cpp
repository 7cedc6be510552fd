/*
 * Works out a scene's light for an hour and writes it to the sun, the ambient colour, the volume's
 * colour adjustments and a global shader value. The schedule's names are first resolved to presets
 * and sorted by hour; then the two entries around the hour are blended and applied. SetTimeOfDay
 * resolves the schedule once and keeps it, while UpdatePreview resolves it on each call. The
 * resolved entries point into the list of presets, which must not be reallocated while they are in
 * use.
 */
#include "rendering/SceneLightSettings.h"

#include "engine/render/RenderSystem.h"
#include "foundation/MathUtils.h"

#include <algorithm>

namespace ember::rendering {
namespace {

using Settings = SceneLightSettings::Settings;

constexpr float HoursInDay = 24;

// Switches take the later value as soon as the blend has begun.
Settings Blend(const Settings& from, const Settings& to, float weight) {
    // A switch can't be eased, so it comes whole from one side; at a weight of exactly 0 that is
    // still the earlier preset.
    const Settings& switches = weight > 0 ? to : from;
    const ColorAdjustments& a = from.ColorAdjustments;
    const ColorAdjustments& b = to.ColorAdjustments;
    return {
        .Name = {},
        .SunColor = Lerp(from.SunColor, to.SunColor, weight),
        .UseSunColorTemperature = switches.UseSunColorTemperature,
        .SunColorTemperature = Lerp(from.SunColorTemperature, to.SunColorTemperature, weight),
        .SunIntensity = Lerp(from.SunIntensity, to.SunIntensity, weight),
        .AmbientColor = Lerp(from.AmbientColor, to.AmbientColor, weight),
        .ColorAdjustments =
            {
                .active = switches.ColorAdjustments.active,
                .postExposure = Lerp(a.postExposure, b.postExposure, weight),
                .contrast = Lerp(a.contrast, b.contrast, weight),
                .colorFilter = Lerp(a.colorFilter, b.colorFilter, weight),
                .hueShift = Lerp(a.hueShift, b.hueShift, weight),
                .saturation = Lerp(a.saturation, b.saturation, weight),
            },
    };
}

// Wraps past midnight: from 22 to 6 is 6 - 22 + 24 = 8 hours. Equal hours give 0, not a whole day.
float HoursBetween(float earlier, float later) {
    return later - earlier + (later < earlier ? HoursInDay : 0);
}

} // namespace

void SceneLightSettings::SetTimeOfDay(float hours) {
    if (_useFixedPreview)
        return;
    // A schedule that came out empty is resolved again on the next call.
    if (_sortedPresets.empty())
        _sortedPresets = SortedSchedule();
    ApplyHour(hours, _sortedPresets);
}

void SceneLightSettings::ApplyHour(float hours, const std::vector<Scheduled>& schedule) const {
    if (schedule.empty())
        return;
    // Rounding leaves a huge number of hours a little outside the day.
    const float hour = Clamp(hours - std::floor(hours / HoursInDay) * HoursInDay, 0.f, HoursInDay);

    // Before the first entry of the day, the last one of the evening before still holds.
    const auto later = std::ranges::lower_bound(schedule, hour, {}, &Scheduled::Hour);
    // With entries at 6 and 18, hour 2 finds 6 as the later one and wraps back to 18; hour 20
    // finds none later and wraps on to 6. An hour that falls exactly on an entry has it as the
    // later one, at the end of its blend.
    const Scheduled& from = later == schedule.begin() ? schedule.back() : *(later - 1);
    const Scheduled& to = later == schedule.end() ? schedule.front() : *later;
    // This holds for a single entry, or when all share one hour. The span to divide by would be 0,
    // so the preset is applied whole.
    if (from.Hour == to.Hour)
        return Apply(*from.Preset, from.DayNightWeight);

    // Both distances start at the earlier entry. For hour 2 between 18 and 6 they are 8 of 12
    // hours, two thirds of the way before easing.
    const float weight = MathUtils::SmoothStep(0, HoursBetween(from.Hour, to.Hour), HoursBetween(from.Hour, hour));
    Apply(Blend(*from.Preset, *to.Preset, weight), Lerp(from.DayNightWeight, to.DayNightWeight, weight));
}

void SceneLightSettings::SetFixedPreview(std::string_view presetName) {
    // An empty name is never looked up, so it ends the preview even if some preset has no name.
    // Ending it leaves the light as it is until the hour is next set.
    const Settings* preset = presetName.empty() ? nullptr : FindPreset(presetName);
    _useFixedPreview = preset != nullptr;
    if (preset)
        Apply(*preset, 1);
}

void SceneLightSettings::Setup(int index) {
    // The day-night weight belongs to a schedule entry, not to a preset, so a preset shown by
    // itself gets 1.
    if (index >= 0 && index < std::ssize(_presets))
        Apply(_presets[index], 1);
}

std::vector<std::string> SceneLightSettings::GetPresets() const {
    std::vector<std::string> names;
    for (const Settings& preset : _presets) {
        // The search returns the first preset of a name, so comparing addresses drops later
        // duplicates, which could not be reached by name anyway.
        if (!preset.Name.empty() && FindPreset(preset.Name) == &preset)
            names.push_back(preset.Name);
    }
    return names;
}

int SceneLightSettings::IndexOfPreset(const Settings& settings) const {
    // The comparison covers every field, the name included.
    const auto found = std::ranges::find(_presets, settings);
    return found != _presets.end() ? static_cast<int>(found - _presets.begin()) : -1;
}

void SceneLightSettings::CopySceneSettings(int index) {
    if (index < 0 || index >= std::ssize(_presets))
        return;
    Settings& preset = _presets[index];
    // The preset keeps its name, and also its sun or colour adjustments when the scene has no
    // light or volume to read them from.
    if (_sunLight) {
        preset.SunColor = _sunLight->GetColor();
        preset.UseSunColorTemperature = _sunLight->UsesColorTemperature();
        preset.SunColorTemperature = _sunLight->ColorTemperature();
        preset.SunIntensity = _sunLight->Intensity();
    }
    preset.AmbientColor = Rendering().AmbientColor();
    if (_postEffectsVolume)
        preset.ColorAdjustments = _postEffectsVolume->GetColorAdjustments();
}

void SceneLightSettings::UpdatePreview() {
    // This reorders the stored schedule itself; entries with the same hour keep their order.
    std::ranges::stable_sort(_timeOfDayPresets, {}, &SelectedPreset::Time);
    ApplyHour(_previewTime, SortedSchedule());
}

const Settings* SceneLightSettings::FindPreset(std::string_view name) const {
    const auto found = std::ranges::find(_presets, name, &Settings::Name);
    return found != _presets.end() ? &*found : nullptr;
}

std::vector<SceneLightSettings::Scheduled> SceneLightSettings::SortedSchedule() const {
    std::vector<Scheduled> schedule;
    for (const SelectedPreset& entry : _timeOfDayPresets) {
        // An entry whose name no preset has is left out, and its neighbours blend across the gap.
        if (const Settings* preset = FindPreset(entry.Name))
            schedule.push_back({static_cast<float>(entry.Time), preset, entry.DayNightWeight});
    }
    std::ranges::stable_sort(schedule, {}, &Scheduled::Hour);
    return schedule;
}

void SceneLightSettings::Apply(const Settings& settings, float dayNightWeight) const {
    if (_sunLight) {
        _sunLight->SetColor(settings.SunColor);
        _sunLight->SetUseColorTemperature(settings.UseSunColorTemperature);
        _sunLight->SetColorTemperature(settings.SunColorTemperature);
        _sunLight->SetIntensity(settings.SunIntensity);
    }
    Rendering().SetAmbientColor(settings.AmbientColor);
    if (_postEffectsVolume)
        _postEffectsVolume->GetColorAdjustments() = settings.ColorAdjustments;
    // Written even when the scene has neither sun nor volume.
    Rendering().Globals().SetFloat("_DayNightWeight", dayNightWeight);
}

} // namespace ember::rendering
