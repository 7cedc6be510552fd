#pragma once

// The values chosen when the game was built. cmake/BuildSettings.cmake says what each is for.
namespace ember::session::BuildSettings {

extern const char* const ApplicationVersion;
extern const char* const WebSite;
extern const char* const JournalEndpoint;
extern const char* const JournalMirror;
extern const char* const AttributionToken;
extern const char* const AttributionTokenGreen;
extern const char* const AdsGameId;

} // namespace ember::session::BuildSettings
