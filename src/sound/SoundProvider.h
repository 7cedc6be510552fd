#pragma once

#include "base/Task.h"

#include <string>

namespace ember::sound {

class SoundConfig;

// One link of the chain in which the sound manager looks ids up.
class SoundProviderBase : public Object {
public:
    virtual std::string Id() const = 0;

    Task<> Initialize();
    const SoundConfig& Config() const { return Required(_config); }

protected:
    static constexpr std::string_view KeyPrefixSounds = "Configs";

private:
    virtual std::string GetConfigKey() const = 0;

    SoundConfig* _config = nullptr;
};

// The game's own sounds.
class SoundProviderClient final : public SoundProviderBase {
public:
    std::string Id() const override { return "Client"; }

private:
    std::string GetConfigKey() const override;
};

} // namespace ember::sound
