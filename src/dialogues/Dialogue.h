#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

namespace ember::inline engine {
class Template;
}

// Scripted dialogues, as they are authored. Nothing of them is saved.
namespace ember::dialogues {

enum class SpeechStyle { Usual, Happiness, Anger, Sadness, Surprise };
DESCRIBE_ENUM(SpeechStyle, Usual, Happiness, Anger, Sadness, Surprise);

// The sign that appears beside a speaker.
enum class SpeechEmotion {
    None,
    GreatSurprise,
    Question,
    Statement,
    Points,
    Hearts,
    Lamp,
    Gift,
    Clouds,
    Lightning,
    Notes
};
DESCRIBE_ENUM(SpeechEmotion, None, GreatSurprise, Question, Statement, Points, Hearts, Lamp, Gift, Clouds, Lightning,
              Notes);

// One step of a script.
struct DialogEntry {
    virtual ~DialogEntry() = default;

    DESCRIBE(DialogEntry, void);
};

// Who stands in one of the screen's speaker slots, and with which portrait.
struct SpeakerState {
    int Index = 0;
    // The character's id.
    std::string Name;
    std::string State = "base";

    std::string Key() const { return Name + "[" + State + "]"; }
    // One that is not valid hides its slot.
    bool RuntimeKeyIsValid() const { return !Name.empty() && !State.empty(); }

    DESCRIBE(SpeakerState, void, Index, Name, State);
};

// Fills speaker slots.
struct Speaker final : DialogEntry {
    std::vector<SpeakerState> States;
    // Hides the slots that are not named.
    bool Reset = true;

    // The first for that slot, or null.
    const SpeakerState* GetState(int index) const;

    DESCRIBE(Speaker, DialogEntry, States, Reset);
};

// A spoken line.
struct Speech final : DialogEntry {
    // The speaker's slot.
    int Index = 0;
    // Of the text.
    std::string Key;
    // The portrait for this line. Empty keeps the current one.
    std::string State;
    SpeechStyle Style = SpeechStyle::Usual;
    SpeechEmotion Emotion = SpeechEmotion::None;

    DESCRIBE(Speech, DialogEntry, Index, Key, State, Style, Emotion);
};

// A note that a script carries. Playing it does nothing.
struct Flynote final : DialogEntry {
    std::string InstanceID;
    AssetKey Asset;
    bool Reject = false;

    DESCRIBE(Flynote, DialogEntry, InstanceID, Asset, Reject);
};

// How the screen behaves during a dialogue. The defaults are those of a tutorial's.
class IDialogPreferences {
public:
    static constexpr int UsualTextSpeed = 2;

    virtual ~IDialogPreferences() = default;

    virtual std::string_view GetTemplate() const { return {}; }
    virtual bool Cinematic() const { return false; }
    virtual bool Skippable() const { return false; }
    // Characters a frame.
    virtual int TextSpeed() const { return UsualTextSpeed; }

    DESCRIBE(IDialogPreferences, void);
};

class DialogPreferences final : public IDialogPreferences {
public:
    std::string_view GetTemplate() const override { return _template; }
    bool Cinematic() const override { return _cinematic; }
    bool Skippable() const override { return _skippable; }
    int TextSpeed() const override { return _textSpeed; }

private:
    std::string _template;
    bool _cinematic = false;
    bool _skippable = false;
    int _textSpeed = UsualTextSpeed;
    DESCRIBE(DialogPreferences, IDialogPreferences, _template, _cinematic, _skippable, _textSpeed);
};

class TutorialDialogPreferences final : public IDialogPreferences {
    DESCRIBE(TutorialDialogPreferences, IDialogPreferences);
};

class NarrativeDialogPreferences final : public IDialogPreferences {
public:
    bool Cinematic() const override { return true; }
    bool Skippable() const override { return true; }

    DESCRIBE(NarrativeDialogPreferences, IDialogPreferences);
};

// One script, played from its first entry to its last. It has at least one `Speech`.
class Dialogue final : public Asset {
public:
    // Null when those of `DialogueConfig` apply.
    const IDialogPreferences* Preferences() const { return _preferences.get(); }
    const std::vector<std::unique_ptr<DialogEntry>>& Entries() const { return _entries; }

    void OnAfterLoad() const;

private:
    std::unique_ptr<IDialogPreferences> _preferences;
    std::vector<std::unique_ptr<DialogEntry>> _entries;
    DESCRIBE(Dialogue, Asset, _preferences, _entries);
};

struct EmotionData {
    SpeechEmotion Emotion = SpeechEmotion::None;
    AssetRef<Template> Reference;

    DESCRIBE(EmotionData, void, Emotion, Reference);
};

// What all dialogues share.
class DialogueConfig final : public session::ConfigBase {
public:
    const IDialogPreferences& Preferences() const { return *_preferences; }
    // Of the first row for it; empty without one.
    AssetRef<Template> GetEmotion(SpeechEmotion emotion) const;

    void OnAfterLoad() const { session::RequireField(_preferences != nullptr, "preferences"); }

private:
    std::unique_ptr<IDialogPreferences> _preferences;
    std::vector<EmotionData> _emotions;
    DESCRIBE(DialogueConfig, ConfigBase, _preferences, _emotions);
};

} // namespace ember::dialogues
