#pragma once

#include "base/JsonValue.h"
#include "base/Task.h"
#include "engine/assets/Asset.h"
#include "session/IManager.h"

namespace ember::session {

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    JsonValue body;
};

struct RemoteConfigLoadCompleteEvent {
    session::ConfigResponse ConfigResponse;
};

struct GameConfigData {
    int MaxEnemiesLimit = 0;
};

// What stands in for a configuration server: content/RemoteSettings.json holds the body that one would send.
class RemoteSettings : public Asset {
public:
    // Without the file the answer is empty.
    static Task<ConfigResponse> Fetch();

private:
    void Read(ContentReader& reader, const JsonValue& json) override;
    DESCRIBE(RemoteSettings, Asset);

    JsonValue _body;
};

// The settings that can change without a new build. They are fetched once, and nothing waits for the answer.
class RemoteConfigManager final : public IManager {
public:
    explicit RemoteConfigManager(Task<ConfigResponse> fetch = RemoteSettings::Fetch());

    bool IsLoaded() const { return _isLoaded; }
    const GameConfigData& GetGameConfigData() const { return _gameConfigData; }

private:
    Task<> ApplyRemoteSettings(Task<ConfigResponse> fetch);
    void ApplyBody(const JsonValue& body);

    GameConfigData _gameConfigData;
    bool _isLoaded = false;
};

} // namespace ember::session
