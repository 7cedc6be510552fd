/*
 * Takes a single answer from the player: buying runs the model's payment and leaves the dialog
 * open, cancelling closes it.
 */
#include "shop/screens/TestStoreUI.h"

#include "engine/text/Text.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {

Task<> TestStoreUI::InitializeInternal() {
    _price->SetText(Model<TestStoreUIModel>().Price);
    _buyBtn->SetCallback(Bind<&TestStoreUI::Buy>(this));
    _cancelBtn->SetCallback(Bind<&TestStoreUI::Cancel>(this));
    SetCloseCallback(Bind<&TestStoreUI::Cancel>(this));
    co_await TweenInAsync();
}

void TestStoreUI::Buy() {
    if (_isAnswered)
        return;
    Model<TestStoreUIModel>().Pay();
    // Set only after Pay returns: if that throws, the player can still try again or cancel.
    _isAnswered = true;
    _buyBtn->SetLocalizedText("store.test.paying");
    SetInteractable(false);
}

void TestStoreUI::Cancel() {
    if (!std::exchange(_isAnswered, true))
        TweenOutAndClose();
}

} // namespace ember::shop
