/*
 * Fills a panel with one line for each item of a price, by cloning an inactive template and
 * handing each clone its item and count. A line shows the shortened count and the item's icon, and
 * can mark a count that is not covered.
 */
#include "ui/widgets/PricePanel.h"

#include "engine/canvas/Image.h"
#include "foundation/SceneExtensions.h"
#include "localization/LocalizedText.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "session/NumbersHelper.h"
#include "session/Price.h"

namespace ember::ui {

void PriceItemUI::Initialize(const session::Price& price, bool showNotEnough) {
    const std::string count = session::NumbersHelper::ShortenNumber(price.Count());
    _countText->InitializeConstant(count);
    if (_notEnoughCountText) {
        _notEnoughCountText->Owner().SetActive(showNotEnough && !price.Check());
        _notEnoughCountText->InitializeConstant(count);
    }

    const session::ItemConfig* item = session::GameSession::GetConfigs().GetItemsConfig().Get(price.GetItemId());
    // An item that the config does not know shows its count without an icon.
    _icon->Owner().SetActive(item != nullptr);
    if (item)
        _icon->SetSprite(item->Icon);
}

void PricePanel::Initialize(const session::IPrice& price, bool showNotEnough) {
    SceneObject& pattern = _itemTemplate->Owner();
    pattern.SetActive(false);
    for (const Handle<SceneObject>& line : TransformExtensions::GetChildrenFirstLevel(Owner())) {
        // The pattern may be a child of the panel too, and must outlive the old lines because the
        // new ones are cloned from it.
        if (line.Get() != &pattern)
            line->DestroyNow();
    }

    for (const auto& [itemId, count] : price.ToDictionary()) {
        const Handle<SceneObject> line = pattern.Clone(&Owner());
        line->SetActive(true);
        line->GetComponent<PriceItemUI>()->Initialize({itemId, count}, showNotEnough);
    }
}

} // namespace ember::ui
