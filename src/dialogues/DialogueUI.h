#pragma once

#include "base/Cancellation.h"
#include "ui/UiBase.h"

namespace ember::inline engine {
class Animator;
class Text;
} // namespace ember::inline engine

namespace ember::ui {
class UniversalButton;
}

namespace ember::dialogues {

class Dialogue;
class IDialogPreferences;
class SpeakerView;
struct Speaker;
struct Speech;

// What the dialogue screen plays, with the preferences that hold for it. Only a cinematic dialogue can be skipped.
class DialogueUIModel final : public ui::UIModel {
public:
    DialogueUIModel(const Dialogue& dialog, const IDialogPreferences* preferences)
        : _dialog(&dialog), _preferences(preferences) {}

    const Dialogue& Dialog() const { return *_dialog; }
    bool Cinematic() const;
    bool Skippable() const;
    int TextSpeed() const;

private:
    const Dialogue* _dialog;
    const IDialogPreferences* _preferences;
};

// Plays a dialogue by itself: it slides in, sets the speakers in their slots, types each line a few characters a frame,
// and closes after the last entry. One button first completes the running line and then goes on; it does nothing
// while speakers change, so that a tap never passes over an entry. A skip button ends a cinematic dialogue.
class DialogueUI final : public ui::UiBase {
public:
    const std::string& Key() const { return _key; }
    const std::string& Text() const { return _textValue; }
    int Index() const { return _index; }

    void Next();
    void StopText();
    void Skip();
    Task<> TweenOutAndClose();

private:
    Task<> InitializeInternal() override;
    Task<> ShowEntries();
    Task<> SpeakerSetup(const Speaker* speaker);
    Task<> SpeechSetup(const Speech* speech);
    Task<> ShowText(std::string text, float delay, int charsShownPerFrame);
    void SetNextAction(Action action);

    float _hideHUDDelay = 0.17f;
    float _cinemaShowingDelay = 0.2f;
    int _cinemaModeCanvasSortingOrder = 23;
    std::vector<Handle<SpeakerView>> _speakers;
    Handle<engine::Text> _text;
    Handle<ui::UniversalButton> _next;
    Handle<ui::UniversalButton> _skip;
    Handle<Animator> _animator;
    DESCRIBE(DialogueUI, UiBase, _hideHUDDelay, _cinemaShowingDelay, _cinemaModeCanvasSortingOrder, _speakers, _text,
             _next, _skip, _animator);

    std::string _key;
    std::string _textValue;
    int _index = -1;
    std::optional<CancellationSource> _textCancellation;
    CancellationToken _destroyToken;
    std::shared_ptr<DialogueUIModel> _dialogueModel;
    bool _closing = false;
};

// Where a developer's replay of dialogues would hang; it has nothing yet.
class DialogWindowCheats final {};

} // namespace ember::dialogues
