/*
 * Fetches the authored constants from the asset catalogue on each call, and derives the client
 * version and the progress file's path from fixed values.
 */
#include "session/Constants.h"

#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "session/BuildSettings.h"

namespace ember::session {

const Constants& Constants::Instance() {
    return Assets().Load<Constants>("Constants");
}

Version Constants::ClientVersion() {
    return Version::Parse(BuildSettings::ApplicationVersion);
}

std::string Constants::GetPlayerProgressPath() {
    return Engine::Current().DataFolder() + "/" + PlayerProgressFileName;
}

} // namespace ember::session
