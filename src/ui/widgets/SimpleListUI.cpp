#include "ui/widgets/SimpleListUI.h"

namespace ember::ui {

void SimpleListUI::Clear() {
    // By index: a finalizer may fill the list again.
    for (std::size_t i = 0, count = _items.size(); i < count; ++i) {
        Log::Guarded(std::exchange(_items[i].finalizer, nullptr));
        if (_items[i].view)
            _items[i].view->Owner().SetActive(false);
    }
}

void SimpleListUI::OnCreated() {
    if (_itemTemplate)
        _itemTemplate->SetActive(false);
}

} // namespace ember::ui
