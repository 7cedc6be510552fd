#pragma once

namespace ember::shop {

void RegisterShopTypes();

} // namespace ember::shop
