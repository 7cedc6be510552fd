/*
 * Fetches the remote settings once and copies the limit they carry into the game's data. The
 * constructor starts the task, which logs where the answer came from, stops at an empty body, and
 * otherwise applies it and publishes the whole response. Reading the asset merely stores its body;
 * the contents are checked when they are applied.
 */
#include "session/RemoteConfigManager.h"

#include "base/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/GlobalEventManager.h"

namespace ember::session {
namespace {

constexpr char SettingsKey[] = "RemoteSettings";

std::string_view Describe(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Remote: return "New settings loaded this session; update values accordingly.";
    case ConfigOrigin::Cached: return "No settings loaded this session; using cached values from a previous session.";
    case ConfigOrigin::Default: break;
    }
    return "No settings loaded this session; using default values.";
}

const JsonValue& Section(const JsonValue& parent, std::string_view name) {
    const JsonValue* section = parent.Find(name);
    if (!section || !section->IsObject())
        throw InvalidDataError("The remote settings have no \"{}\".", name);
    return *section;
}

} // namespace

Task<ConfigResponse> RemoteSettings::Fetch() {
    if (!Assets().Contains(SettingsKey))
        co_return {};
    const RemoteSettings* settings = co_await Assets().LoadAsync<RemoteSettings>(SettingsKey);
    co_return {ConfigOrigin::Remote, settings->_body};
}

void RemoteSettings::Read(ContentReader& reader, const JsonValue& json) {
    // Names that start with a dollar sign are skipped, and any other name except "body" is
    // reported as a failure under that name.
    for (const auto& [name, value] : json.AsObject()) {
        if (name == "body")
            _body = value;
        else if (!name.starts_with('$'))
            reader.Within(name, [&] { reader.Fail("RemoteSettings has no such field"); });
    }
}

RemoteConfigManager::RemoteConfigManager(Task<ConfigResponse> fetch) {
    SafeForget(ApplyRemoteSettings(std::move(fetch)));
}

Task<> RemoteConfigManager::ApplyRemoteSettings(Task<ConfigResponse> fetch) {
    const ConfigResponse response = co_await fetch;
    Log::Info("{}", Describe(response.origin));
    // Without a usable body IsLoaded stays false and no event goes out.
    if (!response.body.IsObject() || response.body.AsObject().empty())
        co_return;
    // Set before the body is applied, so IsLoaded tells that a body arrived, not that its limit
    // was accepted.
    _isLoaded = true;
    Log::Guarded([&] { ApplyBody(response.body); });
    GlobalEventManager::Publish(RemoteConfigLoadCompleteEvent{response});
}

void RemoteConfigManager::ApplyBody(const JsonValue& body) {
    // Both enclosing sections must exist, or Section throws; the limit itself may be missing and
    // then counts as 0.
    const JsonValue* limit = Section(Section(body, "configs"), "settings").Find("MaxEnemiesLimit");
    const int64_t value = limit ? limit->AsInteger() : 0;
    // Checked before the cast, so a value beyond int, such as 3000000000, throws and leaves the
    // former limit in place.
    if (!std::in_range<int>(value))
        throw InvalidDataError("The remote MaxEnemiesLimit, {}, is out of range.", value);
    _gameConfigData.MaxEnemiesLimit = static_cast<int>(value);
}

} // namespace ember::session
