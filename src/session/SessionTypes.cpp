/*
 * Registers the session's asset, configuration, price and reward types in one call. A new kind of
 * reward must be registered too, before authored or saved data that uses it is read.
 */
#include "session/SessionTypes.h"

#include "base/TypeOf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "session/Constants.h"
#include "session/HandlerContainer.h"
#include "session/ItemsConfig.h"
#include "session/MainConfig.h"
#include "session/Price.h"
#include "session/RemoteConfigManager.h"
#include "session/Reward.h"

namespace ember::session {

void RegisterSessionTypes() {
    RegisterTypes<Constants, HandlerContainer, RemoteSettings>();
    RegisterTypes<ItemsConfig, MainConfig, Price, CompoundPrice, RewardItem, RewardInfiniteItem>();
}

} // namespace ember::session
