/*
 * Holds an ordered list of text providers, loads a language into all of them and answers lookups
 * from the first that has the key. A LanguageChangedEvent starts a load that its handler does not
 * wait for. LanguageChangeAppliedEvent follows once the loads are done, and enabled labels then
 * make their texts again.
 */
#include "localization/LocalizationManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/LocalizationProvider.h"

#include <algorithm>

namespace ember::localization {

LocalizationManager& LocalizationManager::Instance() {
    return Engine::Service<LocalizationManager>();
}

LocalizationManager::LocalizationManager() {
    GlobalEventManager::Subscribe(*this);
}

Task<> LocalizationManager::Initialize(Language language) {
    _providers.push_back(std::make_shared<LocalizationProviderClient>());
    return SetLanguage(language);
}

Task<> LocalizationManager::SetLanguage(Language language) {
    std::vector<Task<>> loads;
    for (const auto& provider : _providers)
        loads.push_back(provider->SetLanguage(language));
    // Labels ask for their texts as soon as they hear the event, so it must not go out before the
    // last provider has finished.
    co_await WhenAll(std::move(loads));
    GlobalEventManager::Publish(LanguageChangeAppliedEvent{});
}

std::string LocalizationManager::GetText(const std::string& key) const {
    if (const std::string_view text = Find(key); !text.empty())
        return std::string(text);
    Log::Warning("Localization not found for: {}", key);
    return key;
}

// A provider whose id is taken replaces the old one but goes to the end, which changes the order
// of lookup: adding a second A to [A, B] gives [B, A].
void LocalizationManager::AddProvider(std::shared_ptr<LocalizationProviderBase> provider) {
    if (const std::string id = provider->Id(); ProviderExists(id)) {
        Log::Error("Duplicated localization provider with id: {}", id);
        RemoveProvider(id);
    }
    _providers.push_back(std::move(provider));
}

void LocalizationManager::RemoveProvider(std::string_view id) {
    if (const auto found = std::ranges::find(_providers, id, &LocalizationProviderBase::Id); found != _providers.end())
        _providers.erase(found);
}

bool LocalizationManager::ProviderExists(std::string_view id) const {
    return std::ranges::count(_providers, id, &LocalizationProviderBase::Id) > 0;
}

void LocalizationManager::OnEvent(const LanguageChangedEvent& event) {
    SafeForget(SetLanguage(event.language));
}

// An empty text counts as none, so the search goes on to the next provider. The view points into
// that provider's table, which a later load may overwrite, so GetText copies it at once.
std::string_view LocalizationManager::Find(const std::string& key) const {
    for (const auto& provider : _providers) {
        if (const std::string_view text = provider->GetText(key); !text.empty())
            return text;
    }
    return {};
}

} // namespace ember::localization
