/*
 * Loads the sound configuration under the key that the derived provider names and builds its
 * lookup, which Config() then hands out.
 */
#include "sound/SoundProvider.h"

#include "engine/assets/AssetCatalogue.h"
#include "sound/SoundConfig.h"

namespace ember::sound {

Task<> SoundProviderBase::Initialize() {
    _config = co_await Assets().LoadAsync<SoundConfig>(GetConfigKey());
    _config->Initialize();
}

std::string SoundProviderClient::GetConfigKey() const {
    return fmt::format("{}/CommonSoundConfig", KeyPrefixSounds);
}

} // namespace ember::sound
