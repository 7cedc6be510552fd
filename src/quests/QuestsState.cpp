/*
 * Answers lookups in one city's saved quest progress without ever adding an entry: a quest with no
 * saved stage reads as Undefined, and a missing value gives a null pointer.
 */
#include "quests/QuestsState.h"

namespace ember::quests {

QuestStage QuestsState::GetStage(const std::string& questId) const {
    const auto stage = Stage.find(questId);
    return stage == Stage.end() ? QuestStage::Undefined : stage->second;
}

int QuestsState::CountInSlots(QuestStage stage) const {
    int count = 0;
    for (const auto& [slot, questId] : Slots)
        count += GetStage(questId) == stage;
    return count;
}

const UntypedValue* QuestsState::FindData(const std::string& questId, const std::string& name) const {
    const auto values = Data.find(questId);
    if (values == Data.end())
        return nullptr;
    const auto value = values->second.find(name);
    return value == values->second.end() ? nullptr : &value->second;
}

BigDouble QuestsState::ToNumber(const UntypedValue& value) {
    if (const auto* big = value.TryGet<BigDouble>())
        return *big;
    // Going through double keeps whole numbers exact up to 2^53; larger ones may be rounded. Null
    // does not get here from Convert, which has already answered it with zero.
    if (const auto* whole = value.TryGet<int64_t>())
        return static_cast<double>(*whole);
    if (const auto* real = value.TryGet<double>())
        return *real;
    ThrowWrongType();
}

void QuestsState::ThrowWrongType() {
    throw InvalidDataError("A quest's saved value is not of the type that the quest counts with.");
}

} // namespace ember::quests
