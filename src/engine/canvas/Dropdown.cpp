/*
 * Keeps a chosen index and its caption in step, and offers the options as buttons cloned from one
 * item. A click on the control toggles the list, a clicked button goes through Choose to SetValue,
 * and a press elsewhere closes the list in OnUpdate.
 */
#include "engine/canvas/Dropdown.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"

namespace ember::inline engine {

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    _caption->SetText(SelectedText());
}

void Dropdown::SetValue(int value) {
    // The max is applied last so that having no options, which makes the upper bound -1, still
    // gives 0. With three options, 7 becomes 2.
    value = std::max(0, std::min(value, static_cast<int>(_options.size()) - 1));
    if (std::exchange(_value, value) == value)
        return;
    _caption->SetText(SelectedText());
    ValueChanged(value);
}

std::string Dropdown::SelectedText() const {
    const auto index = static_cast<std::size_t>(_value);
    return index < _options.size() ? _options[index] : std::string();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    _caption->SetText(SelectedText());
    _list->SetActive(false);
}

void Dropdown::OnUpdate() {
    const Input& input = GetInput();
    if (!_list->IsActiveSelf() || !input.PointerWentDown())
        return;
    const Graphic* hit = Canvases().HitTest(input.PointerPosition());
    // A press inside this object's branch is left to the click handlers: closing now would hide an
    // option's button before its click.
    if (!hit || !hit->Owner().IsChildOf(Owner()))
        _list->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (_list->IsActiveSelf())
        _list->SetActive(false);
    else if (AcceptsInput())
        Open();
}

void Dropdown::Open() {
    _list->SetActive(true);
    // `_itemsMade` outlives the call, so reopening clones buttons just for the options added
    // since.
    for (; _itemsMade < _options.size(); ++_itemsMade) {
        SceneObject& item = *_item->Clone(_item->Parent());
        item.SetActive(true);
        item.SetName(_options[_itemsMade]);
        Required(item.GetComponentInChildren<Text>()).SetText(_options[_itemsMade]);
        Required(item.GetComponent<Button>()).Clicked +=
            {this, [this, index = static_cast<int>(_itemsMade)] { Choose(index); }};
    }
}

void Dropdown::Choose(int index) {
    _list->SetActive(false);
    SetValue(index);
}

} // namespace ember::inline engine
