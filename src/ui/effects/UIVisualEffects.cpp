/*
 * Hands reward flights on to the city's effects manager and returns its task to the caller. A
 * point of the interface is turned into a world position first; a point of the world goes through
 * as it is.
 */
#include "ui/effects/UIVisualEffects.h"

#include "city/effects/EffectsManager.h"
#include "session/GameSession.h"
#include "ui/UIUtils.h"

namespace ember::ui {
namespace {

// Looked up at each call, so no reference to the manager is held between calls.
city::EffectsManager& Effects() {
    return session::GameSession::GetManager<city::EffectsManager>();
}

} // namespace

Task<> UIVisualEffects::StartFlyItemUIEffect(std::shared_ptr<const session::IReward> reward, Vec3 uiPosition,
                                             Action onFirstComplete, Action onLastComplete, CancellationToken token) {
    return Effects().StartFlyItemUIEffect(std::move(reward), UIUtils::UIToWorldPosition(uiPosition),
                                          std::move(onFirstComplete), std::move(onLastComplete), std::move(token));
}

Task<> UIVisualEffects::PlayRewardsFlyEffectAsync(session::Rewards rewards, Vec3 worldPosition,
                                                  CancellationToken token) {
    return Effects().PlayRewardsFlyEffectAsync(std::move(rewards), worldPosition, std::move(token));
}

} // namespace ember::ui
