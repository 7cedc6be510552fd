/*
 * Registers the shop's types in three calls: the configurations, the parts that lists are built
 * from, and the screens with their popups.
 */
#include "shop/ShopTypes.h"

#include "base/TypeOf.h"
#include "city/screens/main/CurrencyPanel.h"
#include "city/screens/main/EnergyPanel.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "shop/BankConfig.h"
#include "shop/GachaConfig.h"
#include "shop/RewardSlot.h"
#include "shop/ads/AdsServiceManager.h"
#include "shop/screens/BankItemViews.h"
#include "shop/screens/BankUI.h"
#include "shop/screens/ConfirmPopups.h"
#include "shop/screens/GachaViews.h"
#include "shop/screens/PriceTag.h"
#include "shop/screens/RewardPopups.h"
#include "shop/screens/TestStoreUI.h"
#include "shop/store/InAppsConfig.h"
#include "shop/store/InappManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {

void RegisterShopTypes() {
    // Names only the configurations themselves; the entries they hold by value, such as
    // IngameBankConfig and GachaReward, are not listed.
    RegisterTypes<BankConfig, GachaConfig, InAppsConfig>();
    RegisterTypes<GachaBankView, GachaGroupView, InappBankItemView, InappGroupView, IngameBankItemView, IngameGroupView,
                  PriceTag, RewardSlot>();
    RegisterTypes<BankUI, GachaClaimRewardUI, GachaClaimUI, GachaConfirmPopup, IngameConfirmPopup, PurchaseCompleteUI,
                  TestStoreUI>();
}

} // namespace ember::shop
