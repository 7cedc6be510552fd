/*
 * Connects the start-up steps to the asset, configuration, sound and localization code. Most hand
 * back that code's own task, which Load awaits, so a failure there fails the step.
 */
#include "session/loading/Loaders.h"

#include "localization/LocalizationManager.h"
#include "session/AssetHelper.h"
#include "session/ConfigBase.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "sound/SoundManager.h"

namespace ember::session {

Task<> AssetCatalogueLoader::LoadInternal() {
    return AssetHelper::InitializeAsync();
}

Task<> ConfigsLoader::LoadInternal() {
    std::vector<Task<const ConfigBase*>> loads;
    for (const std::string& key : Configs::Keys())
        loads.push_back(AssetHelper::LoadAssetAsync<const ConfigBase>(key));
    // Waits for the whole set before Initialize is called; if one load throws, the configurations
    // are not touched.
    std::vector<const ConfigBase*> configs = co_await WhenAll(std::move(loads));
    GameSession::GetConfigs().Initialize(std::move(configs));
}

Task<> SoundManagerLoader::LoadInternal() {
    return sound::SoundManager::Instance().Initialize();
}

Task<> LocalizationLoader::LoadInternal() {
    // Reads the language from the record, so the player's progress must have been applied by now.
    return localization::LocalizationManager::Instance().Initialize(GameSession::GetPlayerProgress().Language);
}

} // namespace ember::session
