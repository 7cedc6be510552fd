#pragma once

#include "base/Delegate.h"
#include "base/Log.h"
#include "engine/scene/Component.h"

#include <vector>

namespace ember::ui {

// Shows a sequence of models as copies of one item template, which a layout group on the same object arranges.
// Views are made once and reused: a shorter fill hides the surplus, and none is destroyed while the list lives.
//
//     _list->SetElements<PriceLine>(prices, [](const Price& price, PriceLine& line) { line.Show(price); });
class SimpleListUI : public Component {
public:
    struct Item {
        Handle<Component> view;
        Action finalizer; // empty once it has run
    };

    // Both methods are called as (model, view), and may be null. What they throw is logged. `finalizeMethod` gets a
    // copy of the model when the item is taken down: at the next fill, at `Clear`, or with the list.
    template <class View, class Models, class Initialize = std::nullptr_t, class Finalize = std::nullptr_t>
    void SetElements(const Models& elements, Initialize initializeMethod = nullptr, Finalize finalizeMethod = nullptr);
    void Clear();

    // Hidden ones included.
    const std::vector<Item>& Items() const { return _items; }

private:
    void OnCreated() override;
    void OnDestroy() override { Clear(); }

    Handle<SceneObject> _itemTemplate;
    DESCRIBE(SimpleListUI, Component, _itemTemplate);

    std::vector<Item> _items;
};

template <class View, class Models, class Initialize, class Finalize>
void SimpleListUI::SetElements(const Models& elements, Initialize initializeMethod, Finalize finalizeMethod) {
    Clear();
    if (!_itemTemplate)
        return Log::Error("Item template is null");
    if (!_itemTemplate->GetComponent<View>())
        return Log::Error("Item template is not {}", TypeName<View>);

    std::size_t index = 0;
    for (const auto& model : elements) {
        if (index == _items.size())
            _items.push_back({_itemTemplate->Clone(&Owner())->template GetComponent<View>()});
        const Handle<View> view = _items[index].view->template GetComponent<View>();
        if constexpr (!std::is_null_pointer_v<Finalize>)
            _items[index].finalizer = [=] { std::invoke(finalizeMethod, model, *view); };
        view->Owner().SetActive(true);
        if constexpr (!std::is_null_pointer_v<Initialize>)
            Log::Guarded([&] { std::invoke(initializeMethod, model, *view); });
        ++index;
    }
}

} // namespace ember::ui
