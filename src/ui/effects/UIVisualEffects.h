#pragma once

#include "base/Task.h"
#include "engine/Math.h"
#include "session/Reward.h"

// How screens and things in the world ask `city::EffectsManager` to show a reward flying to its counter.
// An effect only shows: the reward is granted by a command. It needs nobody to wait for it, and ends with the city.
namespace ember::ui::UIVisualEffects {

// From a point of the interface, such as a button's position.
Task<> StartFlyItemUIEffect(std::shared_ptr<const session::IReward> reward, Vec3 uiPosition,
                            Action onFirstComplete = {}, Action onLastComplete = {}, CancellationToken token = {});

// From a point of the world, one reward after another.
Task<> PlayRewardsFlyEffectAsync(session::Rewards rewards, Vec3 worldPosition, CancellationToken token = {});

} // namespace ember::ui::UIVisualEffects
