/*
 * Sets up preferences, makes the device id and finds the engine's platform, providing a headless
 * one if there is none.
 */
#include "engine/platform/Platform.h"

#include "engine/Engine.h"
#include "engine/headless/HeadlessPlatform.h"

#include <fmt/core.h>

#include <random>

namespace ember::inline engine {

// An empty folder must stay an empty path, or the file would land in the root directory.
Platform::Platform(const std::string& dataFolder)
    : _preferences(dataFolder.empty() ? "" : dataFolder + "/preferences.json") {}

std::string Platform::DeviceId() {
    const std::string key = "device_id";
    if (_preferences.GetString(key).empty()) {
        std::random_device entropy;
        // Padding keeps leading zeros. Saving at once lets the next run find the same id.
        _preferences.SetString(key, fmt::format("{:08x}{:08x}", entropy(), entropy()));
        _preferences.Save();
    }
    return _preferences.GetString(key);
}

Platform& GetPlatform() {
    if (Platform* platform = Engine::FindService<Platform>())
        return *platform;
    Engine& engine = Engine::Current();
    return engine.Provide<Platform>(std::make_shared<HeadlessPlatform>(engine.DataFolder()));
}

} // namespace ember::inline engine
