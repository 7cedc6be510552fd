#pragma once

#include "base/Numeric.h"
#include "base/OrderedMap.h"
#include "foundation/BigDouble.h"
#include "quests/QuestActionBase.h"
#include "json/UntypedValue.h"

namespace ember::quests {

// In order: a quest is completed when its task is done, and finished when its reward is taken.
enum class QuestStage { Undefined = 0, Activated = 100, Completed = 200, Finished = 300 };
DESCRIBE_ENUM(QuestStage, Undefined, Activated, Completed, Finished);

// The progress of one city's quest book, inside that city's record. Only the quest commands change it.
struct QuestsState {
    // The quest shown in each slot.
    OrderedMap<int, std::string> Slots;
    OrderedMap<std::string, QuestStage> Stage;
    // What each quest counts with, by name.
    OrderedMap<std::string, OrderedMap<std::string, UntypedValue>> Data;
    // Positions in the board's list of milestones.
    std::vector<int> TakenProgressRewards;
    std::vector<std::shared_ptr<QuestActionDeferredBase::StateBase>> DeferredActions;
    DESCRIBE(QuestsState, void, Slots, Stage, Data, TakenProgressRewards, DeferredActions);

    QuestStage GetStage(const std::string& questId) const;
    int CountInSlots(QuestStage stage) const;

    // A number reads as any type of number, and null as zero. Throws for a value that is no `T` in any other way.
    template <class T>
    std::optional<T> TryGetData(const std::string& questId, const std::string& name) const {
        const UntypedValue* value = FindData(questId, name);
        return value ? std::optional<T>(Convert<T>(*value)) : std::nullopt;
    }

    // Zero when there is none.
    template <class T>
    T GetData(const std::string& questId, const std::string& name) const {
        return TryGetData<T>(questId, name).value_or(T{});
    }

    template <class T>
    void SetData(const std::string& questId, const std::string& name, T value) {
        Data[questId][name] = UntypedValue(std::move(value));
    }

private:
    const UntypedValue* FindData(const std::string& questId, const std::string& name) const;

    template <class T>
    static T Convert(const UntypedValue& value) {
        if (value.IsNull())
            return {};
        if constexpr (std::is_same_v<T, BigDouble>) {
            return ToNumber(value);
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (const auto* whole = value.TryGet<int64_t>())
                return static_cast<T>(*whole);
            const auto* real = value.TryGet<double>();
            const double number = real ? *real : ToNumber(value).ToDouble();
            if constexpr (std::is_integral_v<T>)
                return SaturatingCast<T>(RoundHalfToEven(number));
            else
                return static_cast<T>(number);
        } else {
            if (const T* exact = value.TryGet<T>())
                return *exact;
            ThrowWrongType();
        }
    }

    static BigDouble ToNumber(const UntypedValue& value);
    [[noreturn]] static void ThrowWrongType();
};

} // namespace ember::quests
