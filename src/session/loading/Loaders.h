#pragma once

#include "session/loading/GameLoaderBase.h"

// The start-up jobs that are a call or two. app/GameLoaders.cpp says what each waits for.
namespace ember::session {

class AssetCatalogueLoader final : public GameLoaderBase {
public:
    AssetCatalogueLoader() : GameLoaderBase("AssetCatalogueLoader") {}
    bool AffectsProgressBar() const override { return false; }

private:
    Task<> LoadInternal() override;
};

// Installs the shared configurations all at once, or none of them.
class ConfigsLoader final : public GameLoaderBase {
public:
    ConfigsLoader() : GameLoaderBase("ConfigsLoader") {}

private:
    Task<> LoadInternal() override;
};

class SoundManagerLoader final : public GameLoaderBase {
public:
    SoundManagerLoader() : GameLoaderBase("SoundManagerLoader") {}

private:
    Task<> LoadInternal() override;
};

class LocalizationLoader final : public GameLoaderBase {
public:
    LocalizationLoader() : GameLoaderBase("LocalizationLoader") {}

private:
    Task<> LoadInternal() override;
};

} // namespace ember::session
