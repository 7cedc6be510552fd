#include "shop/ShopTypes.h"

#include "base/TypeOf.h"
#include "shop/GachaConfig.h"

namespace ember::shop {

void RegisterShopTypes() {
    RegisterTypes<GachaConfig>();
}

} // namespace ember::shop
