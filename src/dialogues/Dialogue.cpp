/*
 * Look-ups and the load check for authored dialogue data; a search takes the first match and
 * answers a miss with null or an empty reference.
 */
#include "dialogues/Dialogue.h"

#include "base/Error.h"

#include <algorithm>

namespace ember::dialogues {

const SpeakerState* Speaker::GetState(int index) const {
    const auto found = std::ranges::find(States, index, &SpeakerState::Index);
    return found == States.end() ? nullptr : &*found;
}

void Dialogue::OnAfterLoad() const {
    session::RequireEntries(_entries, "entries");
    // A null entry passes through the cast as null, so it does not count as a Speech.
    if (std::ranges::none_of(_entries, [](const auto& entry) { return dynamic_cast<const Speech*>(entry.get()); }))
        throw InvalidDataError("a dialogue needs a Speech");
}

AssetRef<Template> DialogueConfig::GetEmotion(SpeechEmotion emotion) const {
    const auto found = std::ranges::find(_emotions, emotion, &EmotionData::Emotion);
    return found == _emotions.end() ? AssetRef<Template>() : found->Reference;
}

} // namespace ember::dialogues
