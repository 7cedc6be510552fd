#pragma once

#include "engine/Math.h"
#include "engine/assets/Asset.h"
#include "engine/tween/Ease.h"

namespace ember::inline engine {

// Keyed changes to the objects below an animator. docs/animation.md gives the format.
class AnimationClip final : public Asset {
public:
    struct TrackKey {
        float time;
        Vec4 value;
        // The way from the key before to this one.
        Ease ease;
    };

    struct Track {
        Vec4 Sample(float time) const;

        std::string objectPath;
        std::string property;
        // Never empty.
        std::vector<TrackKey> keys;
    };

    struct NamedEvent {
        float time;
        std::string name;
    };

    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<Track>& Tracks() const { return _tracks; }
    const std::vector<NamedEvent>& Events() const { return _events; }

private:
    void Read(ContentReader& reader, const JsonValue& json) override;
    void ReadTrack(std::string_view target, const JsonValue& keys);

    // Without one, the time of the last key.
    float _length = 0;
    bool _loop = false;
    Ease _ease = Ease::InOutSine;
    DESCRIBE(AnimationClip, Asset, _length, _loop, _ease);

    std::vector<Track> _tracks;
    std::vector<NamedEvent> _events;
};

} // namespace ember::inline engine
