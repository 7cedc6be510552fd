/*
 * Runs one speaker slot: its portrait, its talking and visible flags, and its mood sign. `Show`
 * and `Hide` fade the portrait and switch the whole object, while `SetSpeech` returns a silent
 * speaker to the defaults. Loads and fades are awaited, so fields are written before a wait, and
 * the sign is compared again after it. Animator flags are set only while the animator's object is
 * active.
 */
#include "dialogues/SpeakerView.h"

#include "dialogues/DialogueCharacterManager.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "localization/LocalizedText.h"
#include "session/AssetHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "ui/UIUtils.h"

namespace ember::dialogues {

using session::GameSession;

void SpeakerView::OnEnable() {
    if (_animator && _animator->Owner().IsActiveInHierarchy()) {
        _animator->SetBool("visible", true);
        _animator->Evaluate();
    }
}

Task<> SpeakerView::FadeAvatar(float alpha, float seconds) {
    co_await ui::ImageExtensions::DoFadeRoutine(_avatar, alpha, seconds, DestroyToken());
}

Task<> SpeakerView::Show(std::string id, std::string state) {
    if (id != _id || state != _state) {
        // Stored before the sprite is awaited, so a second call for the same portrait meanwhile
        // does not load it again.
        _id = std::move(id);
        _state = std::move(state);
        const AssetRef<Sprite> portrait = GameSession::GetManager<DialogueCharacterManager>().Get(_id, _state);
        co_await ui::UIUtils::SetSprite(_avatar, portrait);
        _avatarName->Initialize("character." + _id + ".name");
        Owner().SetActive(true);
        // The fade lasts in proportion to what is missing: from alpha 0.4 it takes 0.6 * 0.25 =
        // 0.15 seconds.
        if (const float alpha = _avatar->GetColor().a; alpha < 1)
            co_await FadeAvatar(1, (1 - alpha) * FadeInSeconds);
        co_return;
    }
    if (Owner().IsActiveSelf())
        co_return;
    Owner().SetActive(true);
    co_await FadeAvatar(1, FadeInSeconds);
}

Task<> SpeakerView::Hide() {
    if (!Owner().IsActiveSelf())
        co_return;
    // The object is switched off only after the fade, which would not be seen on an inactive one.
    co_await FadeAvatar(0, FadeOutSeconds);
    Owner().SetActive(false);
}

void SpeakerView::SetSpeech(bool speaking) {
    if (speaking)
        _avatar->Owner().SetActive(true);
    else if (Owner().IsActiveSelf() && !_defaultID.empty() && !_defaultState.empty())
        Show(_defaultID, _defaultState).Forget();
    if (_animator && _animator->Owner().IsActiveInHierarchy())
        _animator->SetBool("active", speaking);
}

Task<> SpeakerView::SetEmotion(SpeechEmotion emotion) {
    if (emotion == _emotion)
        co_return;
    ReleaseEmotion();
    if (emotion == SpeechEmotion::None)
        co_return;
    const AssetRef<Template> reference = GameSession::GetConfigs().GetDialogueConfig().GetEmotion(emotion);
    // Without a template `_emotion` stays None, so asking for the same sign later looks it up
    // again.
    if (!reference)
        co_return;
    _emotion = emotion;
    const Handle<SceneObject> created =
        co_await session::AssetHelper::InstantiateTemplateAsync(reference, _emotionContainer, DestroyToken());
    // The wish may have changed during the load, and then the late sign is destroyed. Going from
    // Hearts to None and back to Hearts can leave two loads running: the first to finish is kept
    // and the other finds the place taken.
    if (_emotion == emotion && !_emotionObject)
        _emotionObject = created;
    else if (created)
        created->Destroy();
}

void SpeakerView::ReleaseEmotion() {
    _emotion = SpeechEmotion::None;
    if (const Handle<SceneObject> gone = std::exchange(_emotionObject, nullptr))
        gone->Destroy();
}

void SpeakerView::SetDefaults(std::string id, std::string state) {
    _defaultID = std::move(id);
    _defaultState = std::move(state);
}

void SpeakerView::SetVisible(bool visible) {
    if (_animator && _animator->Owner().IsActiveInHierarchy())
        _animator->SetBool("visible", visible);
}

} // namespace ember::dialogues
