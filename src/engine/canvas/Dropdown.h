#pragma once

#include "engine/canvas/Button.h"

#include <string>
#include <vector>

namespace ember::inline engine {

class Text;

// A choice among texts. A click opens the list, in which each option is a copy of the item: a button with a label.
// The list should have a canvas that overrides the sorting, so that it lies over its neighbours.
class Dropdown : public Selectable {
public:
    Event<int> ValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    void AddOption(std::string option);

    // The chosen option's index.
    int Value() const { return _value; }
    // Clamped to the options.
    void SetValue(int value);
    // Empty without options.
    std::string SelectedText() const;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPointerClick(const PointerEvent&) override;
    void Open();
    void Choose(int index);

    Handle<Text> _caption;
    Handle<SceneObject> _list;
    Handle<SceneObject> _item; // inactive, inside the list
    std::vector<std::string> _options;
    int _value = 0;
    DESCRIBE(Dropdown, Selectable, _caption, _list, _item, _options, _value);

    std::size_t _itemsMade = 0;
};

} // namespace ember::inline engine
