/*
 * Looks up a sound's settings by id among the providers and plays it on a source kept under that
 * id. The overloads that take a SoundId resolve it and hand over to those that take settings, so
 * an effect with settings of its own can skip the providers. Starting a sound goes through
 * TakeSourceForPlaying, which makes the source at need; stopping and asking go through FindSource,
 * which makes none. Initialize has to finish before anything plays.
 */
#include "sound/SoundManager.h"

#include "base/Log.h"
#include "engine/FrameTime.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "sound/SoundConfig.h"
#include "sound/SoundProvider.h"
#include "sound/SoundSource.h"

#include <algorithm>

namespace ember::sound {

Task<> SoundManager::Initialize() {
    co_await AddProvider(std::make_shared<SoundProviderClient>());
    SetMusicEnabled(MusicEnabled());
    SetSfxEnabled(SfxEnabled());
    // Set last, so that TakeSourceForPlaying turns plays away until the client's sounds can be
    // looked up.
    _inited = true;
}

bool SoundManager::MusicEnabled() const {
    return session::GameSession::GetPlayerProgress().SettingsState.Music;
}

bool SoundManager::SfxEnabled() const {
    return session::GameSession::GetPlayerProgress().SettingsState.Sound;
}

void SoundManager::Play(SoundId id) {
    if (const SoundSettingsRuntime* settings = GetSoundSettings(id))
        Play(*settings);
}

void SoundManager::Play(const SoundSettingsRuntime& settings) {
    if (SoundSource* source = TakeSourceForPlaying(settings))
        source->PlayUnawaited();
}

Task<> SoundManager::PlayAsync(SoundId id) {
    const SoundSettingsRuntime* settings = GetSoundSettings(id);
    return settings ? PlayAsync(*settings) : Task<>();
}

Task<> SoundManager::PlayAsync(const SoundSettingsRuntime& settings) {
    SoundSource* source = TakeSourceForPlaying(settings);
    return source ? source->Play() : Task<>();
}

Task<> SoundManager::PlayFadeIn(SoundId id) {
    const SoundSettingsRuntime* settings = GetSoundSettings(id);
    return settings ? PlayFadeIn(*settings) : Task<>();
}

Task<> SoundManager::PlayFadeIn(const SoundSettingsRuntime& settings) {
    SoundSource* source = TakeSourceForPlaying(settings);
    return source ? source->PlayFadeIn() : Task<>();
}

Task<> SoundManager::StopFadeOut(SoundId id) {
    const SoundSettingsRuntime* settings = GetSoundSettings(id);
    return settings ? StopFadeOut(*settings) : Task<>();
}

Task<> SoundManager::StopFadeOut(const SoundSettingsRuntime& settings) {
    // FindSource rather than TakeSourceForPlaying: a sound that was never played has nothing to
    // stop, and a stop must not count as this frame's play.
    SoundSource* source = FindSource(settings);
    return source ? source->PlayFadeOut() : Task<>();
}

void SoundManager::TempStopAllMusic() {
    for (const auto& [id, channel] : _sources) {
        if (channel.source->Type() == SoundType::Music)
            channel.source->PlayFadeOut().Forget();
    }
}

bool SoundManager::IsPlaying(SoundId id) const {
    const SoundSettingsRuntime* settings = GetSoundSettings(id);
    return settings && IsPlaying(*settings);
}

bool SoundManager::IsPlaying(const SoundSettingsRuntime& settings) const {
    const SoundSource* source = FindSource(settings);
    return source && source->IsPlaying();
}

Task<float> SoundManager::GetDuration(SoundId id) {
    const SoundSettingsRuntime* settings = GetSoundSettings(id);
    SoundSource* source = settings ? FindSource(*settings) : nullptr;
    return source ? source->GetDuration() : FromResult(0.f);
}

Task<> SoundManager::AddProvider(std::shared_ptr<SoundProviderBase> provider) {
    // A second provider with the same id replaces the first and moves to the end of the list, so
    // sound ids that it shares with other providers are then answered by those.
    if (const std::string id = provider->Id(); ProviderExists(id)) {
        Log::Error("Duplicated sound provider with id: {}", id);
        RemoveProvider(id);
    }
    // Loaded before it is listed: GetSoundSettings calls Config() on the listed providers, and
    // Config() requires a loaded configuration.
    co_await provider->Initialize();
    _providers.push_back(std::move(provider));
}

void SoundManager::RemoveProvider(std::string_view id) {
    if (const auto found = std::ranges::find(_providers, id, &SoundProviderBase::Id); found != _providers.end())
        _providers.erase(found);
}

bool SoundManager::ProviderExists(std::string_view id) const {
    return std::ranges::count(_providers, id, &SoundProviderBase::Id) > 0;
}

const SoundSettingsRuntime* SoundManager::GetSoundSettings(SoundId id) const {
    for (const auto& provider : _providers) {
        if (const SoundSettingsRuntime* settings = provider->Config().GetSoundSetting(id))
            return settings;
    }
    Log::Error("SoundSetting not found for: {}", EnumName(id));
    return nullptr;
}

SoundSource* SoundManager::FindSource(const SoundSettingsRuntime& settings) const {
    const auto channel = _sources.find(settings.id);
    return channel == _sources.end() ? nullptr : channel->second.source.get();
}

SoundSource* SoundManager::TakeSourceForPlaying(const SoundSettingsRuntime& settings) {
    if (!_inited)
        return nullptr;
    if (!FindSource(settings)) {
        const auto source = std::make_shared<SoundSource>(settings, Owner());
        // SetEnableSoundsType reaches only sources that exist already, so a new one has to take
        // the player's switch from the saved settings here.
        source->SetEnabled(settings.type == SoundType::Music ? MusicEnabled() : SfxEnabled());
        _sources[settings.id].source = source;
    }
    Channel& channel = _sources[settings.id];
    const int64_t frame = Time().FrameCount();
    // The exchange stores this frame and yields the one before. A new channel holds -1, so a play
    // in frame 120 gets the source; a second in frame 120 finds 120 and gets null; one in frame
    // 121 plays again.
    return std::exchange(channel.lastPlayFrame, frame) == frame ? nullptr : channel.source.get();
}

void SoundManager::SetEnableSoundsType(bool enabled, SoundType type) {
    for (const auto& [id, channel] : _sources) {
        if (channel.source->Type() == type)
            channel.source->SetEnabled(enabled);
    }
}

} // namespace ember::sound
