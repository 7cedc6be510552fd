/*
 * Plays a script as a chain of detached tasks, one entry at a time. After the entrance, `Next`
 * advances `_index` and starts the setup for that entry. A Speaker's setup calls `Next` itself,
 * while a Speech's setup types the line and then hands the button to `Next`. The button's callback
 * therefore tells which phase the screen is in, and each phase must set it. `_destroyToken` ends
 * the waits when the screen goes, and `_closing` lets the exit run once.
 */
#include "dialogues/DialogueUI.h"

#include "base/Log.h"
#include "dialogues/Dialogue.h"
#include "dialogues/SpeakerView.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/text/Text.h"
#include "localization/LocaleData.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <limits>

namespace ember::dialogues {
namespace {

constexpr float LineDelaySeconds = 0.1f;
constexpr float ExitSeconds = 0.25f;
constexpr int NormalSortingOrder = 11;

// The typewriter steps over UTF-16 units, as the label's limit is counted where the text was authored.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (const char byte : text) {
        const auto lead = static_cast<unsigned char>(byte);
        // Continuation bytes (10xxxxxx) are skipped, so each character counts at its lead byte. A
        // lead of 0xF0 or more starts a four-byte sequence, which takes a surrogate pair in
        // UTF-16: one ASCII letter, one two-byte letter and one four-byte emoji are 7 bytes but 1
        // + 1 + 2 = 4 units.
        if ((lead & 0xC0u) != 0x80u)
            units += lead >= 0xF0u ? 2 : 1;
    }
    return units;
}

// Waits for the views; their failures are logged and the dialogue goes on.
Task<> AwaitViews(std::vector<Task<>> tasks, CancellationToken token) {
    try {
        // Cancellation ends the wait without reaching the caller, which runs on and must look at
        // the token itself, as `Next` and `ShowText` do.
        co_await WithCancellation(WhenAll(std::move(tasks)), token);
    } catch (const CancelledError&) {
    } catch (...) {
        Log::Exception();
    }
}

bool HasSpeechInSlot(const Dialogue& dialog, int slot) {
    return std::ranges::any_of(dialog.Entries(), [slot](const auto& entry) {
        const auto* speech = dynamic_cast<const Speech*>(entry.get());
        return speech && speech->Index == slot;
    });
}

} // namespace

bool DialogueUIModel::Cinematic() const {
    return _preferences && _preferences->Cinematic();
}

bool DialogueUIModel::Skippable() const {
    // `Cinematic` is false without preferences, so the pointer is not followed when it is null.
    return Cinematic() && _preferences->Skippable();
}

int DialogueUIModel::TextSpeed() const {
    return _preferences ? _preferences->TextSpeed() : IDialogPreferences::UsualTextSpeed;
}

Task<> DialogueUI::InitializeInternal() {
    _dialogueModel = SharedModel<DialogueUIModel>();
    _destroyToken = DestroyToken();
    _index = -1;
    _text->SetText("");
    _next->Owner().SetActive(true);
    _skip->Owner().SetActive(_dialogueModel->Skippable());
    _skip->SetCallback(Bind<&DialogueUI::Skip>(this));
    for (const Handle<SpeakerView>& speaker : _speakers) {
        speaker->Toggle(false);
        speaker->SetSpeech(false);
    }
    const Dialogue& dialog = _dialogueModel->Dialog();
    if (std::ranges::none_of(dialog.Entries(),
                             [](const auto& entry) { return dynamic_cast<const Speech*>(entry.get()); }))
        throw InvalidDataError("the dialogue {} has no Speech", dialog.Key());
    try {
        // A failed entrance is logged and the script still starts; after a cancellation `Next`
        // sees the token and plays no entry.
        co_await ShowEntries();
    } catch (const CancelledError&) {
    } catch (...) {
        Log::Exception();
    }
    Next();
}

Task<> DialogueUI::ShowEntries() {
    _animator->Play("Default", 0);
    const bool cinematic = _dialogueModel->Cinematic();
    ChangeSortOrder(cinematic ? _cinemaModeCanvasSortingOrder : NormalSortingOrder);
    if (cinematic) {
        _animator->SetBool("CINEMA_MODE", true);
        // With the default delays the slide-in starts 0.2 + 0.17 = 0.37 seconds after cinema mode
        // is switched on.
        co_await Delay(_cinemaShowingDelay + _hideHUDDelay, _destroyToken);
    }
    // A Speech for slot 0 anywhere in the script, not just at its start, makes the screen come in
    // from the left.
    _animator->Play(HasSpeechInSlot(_dialogueModel->Dialog(), 0) ? "TWEEN_IN_LEFT" : "TWEEN_IN_RIGHT", 0);
}

void DialogueUI::SetNextAction(Action action) {
    _next->SetCallback(std::move(action));
}

void DialogueUI::Next() {
    if (_destroyToken.IsCancellationRequested()) {
        TweenOutAndClose().Forget();
        return;
    }
    // `_index` starts at -1, so the first call plays entry 0. With three entries the fourth call
    // reaches 3 and closes the screen.
    ++_index;
    const auto& entries = _dialogueModel->Dialog().Entries();
    if (_index >= static_cast<int>(entries.size())) {
        TweenOutAndClose().Forget();
        return;
    }
    const DialogEntry* entry = entries[static_cast<size_t>(_index)].get();
    if (const auto* speaker = dynamic_cast<const Speaker*>(entry)) {
        // The entry goes on by itself once its views are done; a tap meanwhile would pass over the next one.
        SetNextAction({});
        SpeakerSetup(speaker).Forget();
    } else if (const auto* speech = dynamic_cast<const Speech*>(entry)) {
        SpeechSetup(speech).Forget();
    } else {
        // A note or an empty entry shows nothing and waits for a tap, whatever came before it.
        SetNextAction(Bind<&DialogueUI::Next>(this));
    }
}

Task<> DialogueUI::SpeakerSetup(const Speaker* entry) {
    const Speaker& speaker = *entry;
    std::vector<Task<>> views;
    for (int slot = 0; slot < static_cast<int>(_speakers.size()); ++slot) {
        const Handle<SpeakerView>& view = _speakers[static_cast<size_t>(slot)];
        // A slot that is named but has no valid key is hidden whatever `Reset` says. With only
        // slot 0 named out of three, `Reset` hides slots 1 and 2; without it they stay as they
        // are.
        if (const SpeakerState* state = speaker.GetState(slot)) {
            if (state->RuntimeKeyIsValid()) {
                // Remembered so that `SetSpeech(false)` can bring this portrait back after a line
                // has changed it.
                view->SetDefaults(state->Name, state->State);
                views.push_back(view->Show(state->Name, state->State));
            } else {
                views.push_back(view->Hide());
            }
        } else if (speaker.Reset) {
            views.push_back(view->Hide());
        }
    }
    co_await AwaitViews(std::move(views), _destroyToken);
    Next();
}

Task<> DialogueUI::SpeechSetup(const Speech* entry) {
    const Speech& speech = *entry;
    std::vector<Task<>> views;
    for (int slot = 0; slot < static_cast<int>(_speakers.size()); ++slot) {
        const Handle<SpeakerView>& view = _speakers[static_cast<size_t>(slot)];
        const bool speaking = slot == speech.Index;
        view->SetSpeech(speaking);
        if (!speaking)
            continue;
        views.push_back(view->SetEmotion(speech.Emotion));
        // Only the state changes; the character stays the one last shown in the slot.
        if (!speech.State.empty())
            views.push_back(view->Show(view->ID(), speech.State));
    }
    _animator->SetInteger("STYLE", static_cast<int>(speech.Style));
    _key = speech.Key;
    _textValue = localization::LocaleData(_key).GetLocalizedText();
    // Replaces the `Next` that the previous line left on the button, before the waits below, so
    // that a tap during them cannot pass over this line.
    SetNextAction(Bind<&DialogueUI::StopText>(this));
    co_await AwaitViews(std::move(views), _destroyToken);
    co_await ShowText(_textValue, LineDelaySeconds, _dialogueModel->TextSpeed());
}

Task<> DialogueUI::ShowText(std::string text, float delay, int charsShownPerFrame) {
    // Each line needs a new source, because a cancelled one stays cancelled and would end the next
    // line at once. The linked token fires on a tap or on the screen's destruction.
    _textCancellation.emplace();
    const CancellationSource linked = CancellationSource::Linked({_textCancellation->Token(), _destroyToken});
    const CancellationToken token = linked.Token();
    _text->SetText(text);
    _text->SetMaxVisibleCharacters(0);
    int charsLeftToShow = charsShownPerFrame;
    try {
        co_await Delay(delay, token);
        const int length = Utf16Length(text);
        for (int index = 0; index < length;) {
            ++index;
            _text->SetMaxVisibleCharacters(index);
            // The counter spends a frame's allowance before waiting. At speed 2, five units show
            // as 1, 2, frame, 3, 4, frame, 5. A speed of zero or less still shows one unit a
            // frame.
            if (--charsLeftToShow <= 0) {
                charsLeftToShow = charsShownPerFrame;
                co_await NextFrame(token);
            }
        }
    } catch (const CancelledError&) {
    }
    // Both kinds of cancellation arrive here. After destruction the widgets must not be touched;
    // after a tap, or at the normal end, the whole line is shown and the button goes on to the
    // next entry.
    if (_destroyToken.IsCancellationRequested())
        co_return;
    _text->SetText(text);
    _text->SetMaxVisibleCharacters(std::numeric_limits<int>::max());
    SetNextAction(Bind<&DialogueUI::Next>(this));
}

void DialogueUI::StopText() {
    // There is no source until the first line begins to type.
    if (_textCancellation)
        _textCancellation->Cancel();
}

void DialogueUI::Skip() {
    StopText();
    TweenOutAndClose().Forget();
}

Task<> DialogueUI::TweenOutAndClose() {
    // The last entry and the skip button can both lead here; the exchange lets the first caller
    // through and turns later ones away.
    if (_destroyToken.IsCancellationRequested() || std::exchange(_closing, true))
        co_return;
    SetNextAction({});
    _next->Owner().SetActive(false);
    _animator->SetTrigger("TWEEN_OUT");
    for (const Handle<SpeakerView>& speaker : _speakers)
        speaker->SetVisible(false);
    try {
        if (_dialogueModel->Cinematic()) {
            // A cinematic exit takes 0.2 + 0.2 + 0.25 = 0.65 seconds by default, any other only
            // the final 0.25.
            co_await Delay(_cinemaShowingDelay + 0.2f, _destroyToken);
            _animator->SetBool("CINEMA_MODE", false);
        }
        co_await Delay(ExitSeconds, _destroyToken);
    } catch (const CancelledError&) {
        // The screen is already being destroyed, so it must not be closed again.
        co_return;
    }
    CloseUI();
}

} // namespace ember::dialogues
