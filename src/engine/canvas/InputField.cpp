/*
 * Keeps a line of text and a cursor counted in characters, and turns a frame's typed text and
 * keystrokes into edits of both. A click takes focus and puts the cursor at the end. While
 * focused, an update with input applies it, lays out label and caret through Show, and then raises
 * Edited if the text differs. SetText raises no event.
 */
#include "engine/canvas/InputField.h"

#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

namespace ember::inline engine {

void InputField::SetText(std::string text) {
    _text = std::move(text);
    _cursor = Utf8::Length(_text);
    Show();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    _focused = false;
}

void InputField::OnPointerClick(const PointerEvent&) {
    _focused = AcceptsInput();
    _cursor = Utf8::Length(_text);
    Show();
}

void InputField::OnUpdate() {
    if (!_focused)
        return;
    const Input& input = GetInput();
    if (input.TypedText().empty() && input.Keystrokes().empty() && !input.PointerWentDown())
        return;

    const std::string before = _text;
    // The cursor counts characters but the string is indexed in bytes: after one two-byte
    // character, cursor 1 becomes offset 2.
    _text.insert(Utf8::Prefix(_text, _cursor).size(), input.TypedText());
    _cursor += Utf8::Length(input.TypedText());
    for (const Key key : input.Keystrokes())
        Apply(key);
    _focused &= !input.PointerWentDown();
    Show();
    if (_text != before)
        Edited(_text);
}

void InputField::Apply(Key key) {
    const std::size_t length = Utf8::Length(_text);
    const auto erase = [this](std::size_t character) {
        const std::size_t start = Utf8::Prefix(_text, character).size();
        _text.erase(start, Utf8::Prefix(_text, character + 1).size() - start);
    };
    switch (key) {
    case Key::Left: _cursor -= _cursor > 0; break;
    case Key::Right: _cursor += _cursor < length; break;
    case Key::Home: _cursor = 0; break;
    case Key::End: _cursor = length; break;
    case Key::Delete: erase(_cursor); break;
    case Key::Backspace:
        if (_cursor > 0)
            erase(--_cursor);
        break;
    case Key::Enter:
    case Key::Escape: _focused = false; break;
    default: break;
    }
}

void InputField::Show() {
    _label->SetRichText(false);
    // The label briefly holds just the text before the cursor, so that its width gives the caret's
    // x.
    _label->SetText(std::string(Utf8::Prefix(_text, _focused ? _cursor : 0)));
    const float caretX = _label->Measure(Horizontal).preferred;
    _label->SetText(_text);

    RectTransform& label = _label->GetRectTransform();
    RectTransform& caret = RectTransform::Of(*_caret);
    // How far the caret would pass the label's right edge: at 190 and 2 wide, in a label 180 wide,
    // both slide left by 12.
    const float slide = _focused ? std::max(0.f, caretX + caret.Size().x - label.Size().x) : 0;
    label.SetAnchoredPosition({-slide, 0});
    caret.SetAnchoredPosition({caretX - slide, 0});
    _caret->SetActive(_focused);
}

} // namespace ember::inline engine
