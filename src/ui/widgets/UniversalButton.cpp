/*
 * Puts label, icon, colour and enabled state behind one button, mostly by passing calls on to the
 * selectable and the parts below it. A press goes through `Press`, which checks the button itself
 * and then a record that all buttons share, before it runs the callback and the event.
 */
#include "ui/widgets/UniversalButton.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "session/AssetHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "ui/UIUtils.h"
#include "ui/widgets/StateViews.h"

namespace ember::ui {
namespace {

using localization::LocaleData;

// Seconds between two presses, of any buttons.
constexpr double ClickThreshold = 0.1;

// One record for all buttons, fetched as an engine service. The time starts at the lowest double
// so that the very first press always passes, and given ids start at 1, which leaves 0 to mean
// none.
struct AllButtons {
    double lastClickTimestamp = std::numeric_limits<double>::lowest();
    int lastClickedButtonId = 0;
    int lastGivenId = 0;
};

} // namespace

bool UniversalButton::Enabled() const {
    return GetSelectable()->Interactable();
}

void UniversalButton::SetEnabled(bool enabled) {
    GetSelectable()->SetInteractable(enabled);
    if (_stateViewContainer)
        _stateViewContainer->SetState(enabled ? _enableState : _disableState);
}

// Looks the label up once and keeps it. A missing one is logged and returned as null, so callers
// must test the result.
Handle<Text> UniversalButton::FindLabel() {
    if (!_label)
        _label = Owner().GetComponentInChildren<Text>(Inactive::Include);
    if (!_label)
        Log::Error("Label not Exist !{}", Owner().Name());
    return _label;
}

void UniversalButton::SetText(std::string_view text) {
    if (const Handle<Text> label = FindLabel())
        label->SetText(text);
}

void UniversalButton::SetLocalizedText(std::string textId) {
    SetLocalizedText(LocaleData(std::move(textId)));
}

void UniversalButton::SetLocalizedText(const LocaleData& data) {
    const Handle<Text> label = FindLabel();
    if (!label)
        return;
    // The component has to sit on the label's own object; plain text is not set in its place.
    if (const auto localized = label->GetComponent<localization::LocalizedText>())
        localized->Initialize(data);
    else
        Log::Error("LocalizedText not Exist !{}", Owner().Name());
}

void UniversalButton::SetIcon(const Sprite* sprite) {
    if (!_icon)
        throw InvalidOperationError("Icon image not setted!");
    _icon->SetSprite(sprite);
    // A null sprite hides the icon's object, and a later sprite brings it back.
    _icon->Owner().SetActive(sprite != nullptr);
}

Task<> UniversalButton::SetIcon(AssetRef<Sprite> reference) {
    // The load is tied to this component's life through `DestroyToken`.
    SetIcon(co_await session::AssetHelper::LoadAssetAsyncByRef(reference, DestroyToken()));
}

Task<> UniversalButton::SetIcon(std::string key) {
    SetIcon(co_await session::AssetHelper::LoadAssetAsync<Sprite>(key, DestroyToken()));
}

void UniversalButton::SetIconOfItem(session::ItemId itemId) {
    // An id without a config leaves the icon as it is.
    if (const session::ItemConfig* item = session::GameSession::GetConfigs().GetItemsConfig().Get(itemId))
        SetIcon(item->Icon);
}

void UniversalButton::SetColor(Color color) {
    if (const Handle<Image> image = GetImage())
        image->SetColor(color);
}

Handle<Image> UniversalButton::GetImage() const {
    const Handle<Selectable> selectable = GetSelectable();
    return selectable ? selectable->TargetImage() : nullptr;
}

Handle<Selectable> UniversalButton::GetSelectable() const {
    return GetComponent<Selectable>();
}

int UniversalButton::ButtonId() const {
    // An id is given when first asked for, so the numbers follow the order of asking and not of
    // creation.
    if (_buttonId == 0)
        _buttonId = ++Engine::Service<AllButtons>().lastGivenId;
    return _buttonId;
}

int UniversalButton::LastClickedButtonId() {
    return Engine::Service<AllButtons>().lastClickedButtonId;
}

void UniversalButton::Press() {
    if (!IsActiveAndEnabled() || !GetSelectable()->AcceptsInput())
        return;
    AllButtons& all = Engine::Service<AllButtons>();
    // After a press at 5.00 s, one at 5.05 is dropped and one at 5.20 passes, even on another
    // button. Unscaled time keeps this working while the game's time is slowed or stopped.
    if (Time().UnscaledNow() <= all.lastClickTimestamp + ClickThreshold)
        return;
    all.lastClickTimestamp = Time().UnscaledNow();
    // Time and id are stored before the callbacks run, so that a handler reading
    // `LastClickedButtonId` finds this button, and a press made from within a handler is dropped.
    all.lastClickedButtonId = ButtonId();
    _onClickCallback();
    OnClickEvent(*this);
}

bool UniversalButton::IsWithinReach() const {
    const Rect rect = GetRectTransform().ScreenRect();
    // Tries the centre and two opposite corners, drawn in by 1 to stay inside the edge: a rect
    // from 100 to 200 is tested at 101, 150 and 199. One point that hits this object or a child is
    // enough, so a partly covered button still counts.
    for (const Vec2& point : {rect.Center(), rect.Min() + 1.f, rect.Max() - 1.f}) {
        const Graphic* hit = Canvases().HitTest(point);
        if (hit && hit->Owner().IsChildOf(Owner()))
            return true;
    }
    return false;
}

void UniversalButton::OnPointerDown(const PointerEvent& event) {
    // Sounds as the pointer goes down, independently of whether `Press` accepts the click.
    if (_clickSound && !event.dragging)
        UIUtils::PlaySound(sound::SoundId::Click);
}

void UniversalButton::OnDoDestroy() {
    // Lets go of the listeners and whatever they captured.
    OnClickEvent.Clear();
    _onClickCallback = nullptr;
}

} // namespace ember::ui
