#pragma once

#include "engine/canvas/Button.h"

#include <string>

namespace ember::inline engine {

class Text;
enum class Key;

// One line of text that the player can type into, from a click on it until Enter, Escape or a press elsewhere.
// The label and the caret stand in one parent, which should clip them: a long text slides to keep the caret in view.
class InputField : public Selectable {
public:
    Event<const std::string&> Edited;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointerClick(const PointerEvent&) override;

    void Apply(Key key);
    void Show();

    Handle<Text> _label;
    Handle<SceneObject> _caret;
    std::string _text;
    DESCRIBE(InputField, Selectable, _label, _caret, _text);

    bool _focused = false;
    std::size_t _cursor = 0; // in characters
};

} // namespace ember::inline engine
