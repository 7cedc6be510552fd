#include "shop/ShopTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "shop/GachaConfig.h"
#include "shop/RewardSlot.h"

namespace ember::shop {

void RegisterShopTypes() {
    RegisterTypes<GachaConfig, RewardSlot>();
}

} // namespace ember::shop
