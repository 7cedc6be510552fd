#pragma once

#include "base/Delegate.h"
#include "base/Format.h"
#include "engine/scene/Component.h"
#include "foundation/Parsing.h"

namespace ember::inline engine {
class Dropdown;
class Image;
class InputField;
class Text;
} // namespace ember::inline engine

namespace ember::inline foundation {
class BigDouble;
}

// The rows of a developer's panel of cheats; their templates are in Widgets/Cheats. A typed value is a text or a
// number. One that cannot be read fails the click, and its action is not called.
namespace ember::ui {

class UniversalButton;

using CheatTextGetter = Delegate<std::string()>;

// A button that is green or white by a state, if it has one.
class CheatBtn final : public Component {
public:
    void Initialize(std::string_view label, Delegate<void(CheatBtn&)> action, Delegate<bool()> isOn = {},
                    bool red = false);
    void UpdateState();
    void SetLabel(std::string_view title);

private:
    Handle<UniversalButton> _btn;
    Handle<Image> _bg;
    DESCRIBE(CheatBtn, Component, _btn, _bg);

    Delegate<bool()> _isOn;
};

// A button that is green or red.
class CheatBtnToggleColor final : public Component {
public:
    void Initialize(std::string_view label, Action action, Delegate<bool()> getter);

private:
    Handle<UniversalButton> _btn;
    DESCRIBE(CheatBtnToggleColor, Component, _btn);
};

class CheatText final : public Component {
public:
    void Initialize(std::string value);
    // Is asked in every frame.
    void Initialize(CheatTextGetter getter) { _getter = std::move(getter); }

private:
    void OnUpdate() override;

    Handle<Text> _text;
    DESCRIBE(CheatText, Component, _text);

    CheatTextGetter _getter;
};

// A row with a title, a button, and perhaps a label with the value that it changes.
class CheatRow : public Component {
protected:
    template <class T>
    using ValueAction = std::type_identity_t<Delegate<void(T)>>;

    // The label of the current value is shown exactly when there is a getter, unless `keepShown` leaves it as it
    // was authored.
    void SetUp(std::string title, CheatTextGetter getterCurrentVal = {}, bool keepShown = false);
    // The current value is shown anew after the action.
    void Wire(UniversalButton& button, std::string_view label, Action action);

    Handle<UniversalButton> _btn1;

private:
    void ShowCurrentValue();

    Handle<Text> _title;
    Handle<Text> _currentVal;
    DESCRIBE(CheatRow, Component, _btn1, _title, _currentVal);

    CheatTextGetter _getterCurrentVal;
    bool _keepShown = false;
};

// A row whose buttons take a typed value.
class CheatInputRow : public CheatRow {
protected:
    void SetInput(std::string text);

    template <class T>
    Action WithInput(Delegate<void(T)> action) {
        return [this, action] {
            if constexpr (std::is_same_v<T, std::string>)
                action(InputText());
            else
                action(ParseNumber<T>(InputText()));
        };
    }

private:
    const std::string& InputText() const;

    Handle<InputField> _input;
    DESCRIBE(CheatInputRow, CheatRow, _input);
};

class CheatButtonWithValue final : public CheatInputRow {
public:
    template <class T>
    void Initialize(std::string title, std::string_view buttonText, T defaultValue, ValueAction<T> actionCallback) {
        SetUp(std::move(title));
        SetInput(FormatValue(defaultValue));
        Wire(*_btn1, buttonText, WithInput(std::move(actionCallback)));
    }

    DESCRIBE(CheatButtonWithValue, CheatInputRow);
};

class Cheat1Btn1Input final : public CheatInputRow {
public:
    template <class T>
    void Initialize(std::string title, std::string_view btn1label, ValueAction<T> action1, T defaultVal,
                    CheatTextGetter getterCurrentVal = {}) {
        SetUp(std::move(title), std::move(getterCurrentVal));
        SetInput(FormatValue(defaultVal));
        Wire(*_btn1, btn1label, WithInput(std::move(action1)));
    }

    DESCRIBE(Cheat1Btn1Input, CheatInputRow);
};

class Cheat2Btn1Input final : public CheatInputRow {
public:
    // The getter is required, and the label of its value is shown or hidden as authored.
    template <class T>
    void Initialize(std::string title, std::string_view btn1label, std::string_view btn2label, ValueAction<T> action1,
                    ValueAction<T> action2, T defaultVal, CheatTextGetter getterCurrentVal) {
        SetUp(std::move(title), std::move(getterCurrentVal), true);
        SetInput(FormatValue(defaultVal));
        Wire(*_btn1, btn1label, WithInput(std::move(action1)));
        Wire(*_btn2, btn2label, WithInput(std::move(action2)));
    }

private:
    Handle<UniversalButton> _btn2;
    DESCRIBE(Cheat2Btn1Input, CheatInputRow, _btn2);
};

class Cheat2Btn1Dropdown final : public CheatRow {
public:
    // The values are added to the options that it has.
    void Initialize(std::string title, std::string_view btn1label, std::string_view btn2label,
                    const std::vector<std::string>& enumValues, ValueAction<std::string> action1,
                    ValueAction<std::string> action2);

private:
    Handle<UniversalButton> _btn2;
    Handle<Dropdown> _input;
    DESCRIBE(Cheat2Btn1Dropdown, CheatRow, _btn2, _input);
};

// Takes a mantissa and an exponent. If either cannot be read, the value is 0.
class CheatBigDoubleInput final : public CheatRow {
public:
    void Initialize(std::string title, std::string_view btn1label, Delegate<void(const BigDouble&)> action1,
                    const BigDouble& defaultVal, CheatTextGetter getterCurrentVal = {});

private:
    Handle<InputField> _inputMantissa;
    Handle<InputField> _inputExp;
    DESCRIBE(CheatBigDoubleInput, CheatRow, _inputMantissa, _inputExp);
};

} // namespace ember::ui
