#pragma once

#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Text;
}

namespace ember::shop {

struct TestStoreUIModel : ui::UIModel {
    TestStoreUIModel(std::string price, Action pay) : Price(std::move(price)), Pay(std::move(pay)) {}

    std::string Price;
    Action Pay;
};

// The test store's dialog. Closing it cancels; once the player has paid, only the store closes it.
class TestStoreUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;
    void Buy();
    void Cancel();

    Handle<Text> _price;
    Handle<ui::UniversalButton> _buyBtn;
    Handle<ui::UniversalButton> _cancelBtn;
    DESCRIBE(TestStoreUI, UIPopupBase, _price, _buyBtn, _cancelBtn);

    bool _isAnswered = false;
};

} // namespace ember::shop
