/*
 * Wires the widgets of the cheat panel to the actions and getters that they are given. The buttons
 * run their action first and then ask the getter again, so that the colour or the label shows the
 * result of the click. A CheatText with a getter is refreshed in every frame instead. The rows
 * share SetUp and Wire, and a row calls SetUp first, because it stores the getter that the wired
 * buttons use later.
 */
#include "ui/widgets/CheatWidgets.h"

#include "engine/canvas/Dropdown.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/text/Text.h"
#include "foundation/BigDouble.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color White{1, 1, 1, 1};

// From here on a big number is shown with an exponent.
constexpr double FirstLongNumber = 10000;

// Keeps the image's own alpha and replaces just the other three channels.
void Tint(Image& image, Color color) {
    color.a = image.GetColor().a;
    image.SetColor(color);
}

} // namespace

void CheatBtn::Initialize(std::string_view label, Delegate<void(CheatBtn&)> action, Delegate<bool()> isOn, bool red) {
    _isOn = std::move(isOn);
    SetLabel(label);
    // The state is read after the action, otherwise the button would show the colour from before
    // the click.
    _btn->SetCallback({this, [this, action] {
                           action(*this);
                           UpdateState();
                       }});
    // This comes before UpdateState, so a button that also has a state ends up green or white and
    // not red.
    if (red)
        Tint(*_bg, Red);
    UpdateState();
}

void CheatBtn::UpdateState() {
    // A button without a state keeps the colour that it has.
    if (_isOn && _bg)
        Tint(*_bg, _isOn() ? Green : White);
}

void CheatBtn::SetLabel(std::string_view title) {
    _btn->SetText(title);
}

void CheatBtnToggleColor::Initialize(std::string_view label, Action action, Delegate<bool()> getter) {
    // The button and the getter are captured by value, so the callback does not depend on this
    // component.
    const auto recolour = [button = _btn, getter] { button->SetColor(getter() ? Green : Red); };
    _btn->SetText(label);
    _btn->SetCallback([action, recolour] {
        action();
        recolour();
    });
    recolour();
}

void CheatText::Initialize(std::string value) {
    // The getter is dropped, or the next OnUpdate would write its text over the constant.
    _getter = {};
    _text->SetText(std::move(value));
}

void CheatText::OnUpdate() {
    if (_getter)
        _text->SetText(_getter());
}

void CheatRow::SetUp(std::string title, CheatTextGetter getterCurrentVal, bool keepShown) {
    _title->SetText(std::move(title));
    _getterCurrentVal = std::move(getterCurrentVal);
    _keepShown = keepShown;
    ShowCurrentValue();
}

void CheatRow::Wire(UniversalButton& button, std::string_view label, Action action) {
    button.SetText(label);
    button.SetCallback({this, [this, action] {
                            action();
                            ShowCurrentValue();
                        }});
}

void CheatRow::ShowCurrentValue() {
    // The label is optional: a template may leave it out, and the row then works without it.
    if (!_currentVal)
        return;
    // Without a getter the label is hidden. With `keepShown` its visibility is not touched in
    // either case.
    if (!_keepShown)
        _currentVal->Owner().SetActive(static_cast<bool>(_getterCurrentVal));
    if (_getterCurrentVal)
        _currentVal->SetText(_getterCurrentVal());
}

void CheatInputRow::SetInput(std::string text) {
    _input->SetText(std::move(text));
}

const std::string& CheatInputRow::InputText() const {
    return _input->GetText();
}

void Cheat2Btn1Dropdown::Initialize(std::string title, std::string_view btn1label, std::string_view btn2label,
                                    const std::vector<std::string>& enumValues, ValueAction<std::string> action1,
                                    ValueAction<std::string> action2) {
    SetUp(std::move(title));
    for (const std::string& value : enumValues)
        _input->AddOption(value);
    // The selection is read at the click and not here, so the action gets what is chosen at that
    // moment.
    Wire(*_btn1, btn1label, [this, action1] { action1(_input->SelectedText()); });
    Wire(*_btn2, btn2label, [this, action2] { action2(_input->SelectedText()); });
}

void CheatBigDoubleInput::Initialize(std::string title, std::string_view btn1label,
                                     Delegate<void(const BigDouble&)> action1, const BigDouble& defaultVal,
                                     CheatTextGetter getterCurrentVal) {
    SetUp(std::move(title), std::move(getterCurrentVal));
    // A default of 2500 fills the fields with 2500 and 0. From 10000 on they get the mantissa and
    // the exponent, which keeps the first field short.
    const bool isShort = defaultVal < FirstLongNumber;
    _inputMantissa->SetText(FormatNumber(isShort ? defaultVal.ToDouble() : defaultVal.Mantissa(), "G"));
    _inputExp->SetText(FormatNumber(isShort ? 0 : defaultVal.Exponent()));
    Wire(*_btn1, btn1label, [this, action1] {
        const auto mantissa = TryParseNumber<double>(_inputMantissa->GetText());
        const auto exponent = TryParseNumber<int64_t>(_inputExp->GetText());
        // Both fields must parse. Unlike in the rows with a single typed value, the action runs
        // even when they do not.
        action1(mantissa && exponent ? BigDouble(*mantissa, *exponent) : BigDouble());
    });
}

} // namespace ember::ui
