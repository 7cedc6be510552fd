/*
 * Reads animation clips from JSON and samples their tracks. Read takes the settings first, then
 * each track through ReadTrack, then the events, and last derives a length if none is given.
 * ReadTrack keeps key times rising and leaves no track empty, and Sample depends on both.
 */
#include "engine/animation/AnimationClip.h"

#include "base/Checked.h"
#include "engine/assets/ContentReader.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// True becomes four ones, a number fills all four components, and [1, 2] leaves the rest zero.
Vec4 ReadKeyValue(const JsonValue& json) {
    if (json.GetKind() == JsonValue::Kind::Bool)
        return Vec4(json.AsBool() ? 1 : 0);
    if (json.IsNumber())
        return Vec4(json.AsFloat());
    if (Color color; color.ReadContent(json))
        return color.ToVec4();
    if (json.AsArray().size() > 4)
        throw InvalidDataError("a key's value has at most four numbers");
    Vec4 value;
    for (int i = 0; const JsonValue& number : json.AsArray())
        value[i++] = number.AsFloat();
    return value;
}

} // namespace

Vec4 AnimationClip::Track::Sample(float time) const {
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time)
        ++next;
    // Outside the keys the nearest value holds. Between them, keys at 1 and 3 sampled at 2 pass
    // 0.5 to the later key's ease.
    if (next == 0 || next == keys.size())
        return next == 0 ? keys.front().value : keys.back().value;
    const TrackKey &from = keys[next - 1], &to = keys[next];
    return LerpUnclamped(from.value, to.value, Eased(to.ease, (time - from.time) / (to.time - from.time)));
}

void AnimationClip::Read(ContentReader& reader, const JsonValue& json) {
    JsonValue settings = json;
    // Tracks and events are parsed below, so the base reader gets only the settings. It runs first
    // because ReadTrack copies `_ease` into keys.
    std::erase_if(settings.AsObject(), [](const JsonMember& m) { return m.name == "tracks" || m.name == "events"; });
    Asset::Read(reader, settings);

    if (const JsonValue* tracks = json.Find("tracks")) {
        for (const JsonMember& track : tracks->AsObject())
            reader.Within(track.name, [&] { ReadTrack(track.name, track.value); });
    }
    if (const JsonValue* events = json.Find("events")) {
        reader.Within("events", [&] {
            for (const JsonValue& event : events->AsArray())
                _events.push_back({At(event.AsArray(), 0).AsFloat(), At(event.AsArray(), 1).AsString()});
        });
    }
    if (!json.Find("length")) {
        for (const Track& track : _tracks)
            _length = std::max(_length, track.keys.back().time);
    }
}

void AnimationClip::ReadTrack(std::string_view target, const JsonValue& keys) {
    const size_t colon = target.find(':');
    Track& track = _tracks.emplace_back();
    track.objectPath = colon == std::string_view::npos ? "" : target.substr(0, colon);
    // Without a colon, `npos + 1` wraps to 0 and the whole name is the property.
    track.property = target.substr(colon + 1);

    // Only an array that starts with an array is a list of keys; [1, 2, 3] is one constant value
    // at time 0.
    if (!keys.IsArray() || keys.AsArray().empty() || !keys.AsArray()[0].IsArray()) {
        track.keys.push_back({0, ReadKeyValue(keys), _ease});
        return;
    }
    for (const JsonValue& json : keys.AsArray()) {
        const JsonValue::Elements& parts = json.AsArray();
        if (parts.size() != 2 && parts.size() != 3)
            throw InvalidDataError("a key is [time, value] or [time, value, ease]");
        TrackKey key{parts[0].AsFloat(), ReadKeyValue(parts[1]),
                     parts[1].GetKind() == JsonValue::Kind::Bool ? Ease::Step : _ease};
        if (parts.size() == 3 && !TryParseEnum(parts[2].AsString(), key.ease))
            throw InvalidDataError("there is no ease \"{}\"", parts[2].AsString());
        // Equal times are refused too, since Sample divides by the gap.
        if (!track.keys.empty() && key.time <= track.keys.back().time)
            throw InvalidDataError("the times of a track's keys must rise");
        track.keys.push_back(key);
    }
}

} // namespace ember::inline engine
