#pragma once

#include "adventure/EntityStates.h"
#include "adventure/ecs/runtime/World.h"
#include "reactive/ObservableProperty.h"
#include "session/Reward.h"

// A map entity that fills with a reward over time, while the game is closed too, and pays it on a tap.
namespace ember::adventure {

class GeneratorTooltipModel;

class ResourceGenerator final : public ISerializableComponent {
public:
    ResourceGenerator() = default;
    ResourceGenerator(double tickDuration, int maxTicks, std::shared_ptr<session::RewardBase> reward)
        : _tickDuration(tickDuration), _maxTicks(maxTicks), _reward(std::move(reward)) {}

    // Truncated to whole milliseconds.
    int64_t TickDurationMs() const { return static_cast<int64_t>(_tickDuration * 1000); }
    int MaxTicks() const { return _maxTicks; }
    // Of one tick.
    const std::shared_ptr<session::RewardBase>& Reward() const { return _reward; }

private:
    double _tickDuration = 1;
    int _maxTicks = 0;
    std::shared_ptr<session::RewardBase> _reward;
    DESCRIBE(ResourceGenerator, ISerializableComponent, _tickDuration, _maxTicks, _reward);
};

struct ResourceGeneratorBrain final : IComponent {
    explicit ResourceGeneratorBrain(std::shared_ptr<ResourceGeneratorState> state, int ticks)
        : State(std::move(state)) {
        CurrentTicks->SetValue(ticks);
    }

    std::shared_ptr<ObservableProperty<int>> CurrentTicks = std::make_shared<ObservableProperty<int>>();
    std::shared_ptr<ResourceGeneratorState> State;
    // The open tooltip's.
    std::shared_ptr<GeneratorTooltipModel> TooltipModel;
};

// Collected this frame: the one-tick reward and how many ticks it pays.
struct ResourceGeneratorReward final : IComponent {
    static constexpr CleanupAttribute Cleanup{CleanupMode::Component};
    std::shared_ptr<session::RewardBase> Reward;
    int Multiplier = 0;
};

// Counting since its start.
struct ResourceGeneratorStarted final : IComponent {};
// Counting towards its most.
struct ResourceGeneratorWorking final : IComponent {};
// Full.
struct ResourceGeneratorReadyToCollect final : IComponent {};

namespace ResourceGeneratorUtils {

// Whole ticks from the start to now, at most `maxTicks` and never below 0. No tick ever passes with a duration of 0.
int CalculateByTimestamp(int64_t startTime, int64_t now, int64_t tickDurationMs, int maxTicks);
// The same on the city's ticks, for a tick duration in milliseconds.
int CalculateByTicks(int64_t lastTicks, int64_t currentTicks, int64_t tickDurationMs, int maxTicks);

} // namespace ResourceGeneratorUtils
} // namespace ember::adventure
