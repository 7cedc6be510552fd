/*
 * Checks a timeline's data after loading and throws at the first missing track or misplaced clip,
 * so that a mixer can rely on ordered times within the duration.
 */
#include "engine/timeline/Timeline.h"

#include "base/Error.h"

namespace ember::inline engine {

void Timeline::OnAfterLoad() const {
    // Written as a negated comparison so that NaN is refused as well, as in the clip check below.
    if (!(_duration >= 0))
        throw InvalidDataError("a timeline's duration cannot be negative");
    for (const auto& track : _tracks) {
        if (!track)
            throw InvalidDataError("a track is missing");
        for (const TimelineClip* clip : track->GetClips()) {
            if (!(clip->Start >= 0 && clip->End >= clip->Start && clip->End <= _duration))
                throw InvalidDataError("the clip \"{}\" must lie within 0 and {} s and not end before it starts",
                                       clip->Name, _duration);
        }
    }
}

} // namespace ember::inline engine
