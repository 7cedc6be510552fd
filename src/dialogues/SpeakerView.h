#pragma once

#include "dialogues/Dialogue.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class Image;
} // namespace ember::inline engine

namespace ember::localization {
class LocalizedText;
}

namespace ember::dialogues {

// One speaker's place on the dialogue screen: a portrait with a name, which fades in and out, shows whether its
// character is the one talking, and carries a small sign of the speaker's mood. Its place in the screen's list is the
// slot that the dialogue data names. Operations on one view may overlap; the sprite set last stays.
class SpeakerView final : public Component {
public:
    static constexpr float FadeInSeconds = 0.25f;
    static constexpr float FadeOutSeconds = 0.1f;

    const std::string& ID() const { return _id; }
    const std::string& State() const { return _state; }
    std::string Key() const { return _id + "[" + _state + "]"; }

    Task<> Show(std::string id, std::string state);
    Task<> Hide();
    void SetSpeech(bool speaking);
    Task<> SetEmotion(SpeechEmotion emotion);
    void ReleaseEmotion();
    void SetDefaults(std::string id, std::string state);
    void SetVisible(bool visible);
    // At once, with no fade.
    void Toggle(bool active) { Owner().SetActive(active); }

private:
    void OnEnable() override;
    void OnDisable() override { ReleaseEmotion(); }
    Task<> FadeAvatar(float alpha, float seconds);

    Handle<Image> _avatar;
    Handle<localization::LocalizedText> _avatarName;
    Handle<Animator> _animator;
    Handle<SceneObject> _emotionContainer;
    DESCRIBE(SpeakerView, Component, _avatar, _avatarName, _animator, _emotionContainer);

    SpeechEmotion _emotion = SpeechEmotion::None;
    Handle<SceneObject> _emotionObject;
    std::string _defaultID;
    std::string _defaultState;
    std::string _id;
    std::string _state;
};

} // namespace ember::dialogues
