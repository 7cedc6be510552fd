/*
 * Brings the player's record from disk into the session in two steps. The read loader parses the
 * file on a worker and keeps both the record and the raw bytes. The apply loader takes them over,
 * decides whether to go on with the record or start anew, and installs the result. Only then does
 * it run the commands that work on the session's record, and last of all it initializes the
 * managers that depend on it.
 */
#include "session/loading/PlayerProgressLoaders.h"

#include "base/Files.h"
#include "base/Log.h"
#include "engine/Workers.h"
#include "engine/platform/Platform.h"
#include "foundation/FileStorageUtils.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Constants.h"
#include "session/DeviceHelper.h"
#include "session/GameSession.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"
#include "session/progress/ProgressFile.h"

#include <filesystem>

namespace ember::session {
namespace {

// Bytes without Progress means the file was read but could not be parsed. Both are empty when
// there was no file or reading it failed.
struct FileAsRead {
    std::unique_ptr<PlayerProgress> Progress;
    std::optional<std::string> Bytes;
};

FileAsRead ReadProgressFile(const std::string& path) {
    FileAsRead read;
    try {
        if (std::filesystem::exists(path)) {
            // Stored before parsing, so the bytes survive when decoding or parsing throws.
            read.Bytes = base::ReadFile(path);
            read.Progress = ParsePlayerProgress(FileStorageUtils::DecodeText(*read.Bytes));
        }
    } catch (const std::exception& error) {
        // Not thrown on: a damaged file must not stop the start-up, and the empty Progress tells
        // the apply loader enough.
        Log::Error("Can't parse PlayerProgress: {}: {}", DiagnosticName(typeid(error)), error.what());
    }
    return read;
}

std::unique_ptr<PlayerProgress> CreateInitialPlayerProgress() {
    return std::make_unique<PlayerProgress>(DeviceHelper::GetDeviceId(), DeviceHelper::GetProfileSeed());
}

// Begins a new record but keeps the player's seed, registration date, language and the settings
// listed here. Items and cities are not carried over. InitialClientVersion takes the version that
// last ran the old record: if that was 1.4, the new one says 1.4, even if the old one began at
// 1.0.
std::unique_ptr<PlayerProgress> ResetOldProgress(const PlayerProgress& old) {
    auto progress = CreateInitialPlayerProgress();
    progress->InitialClientVersion = old.CurrentClientVersion;
    progress->RegDate = old.RegDate;
    progress->UserSeed = old.UserSeed;
    progress->Language = old.Language;

    SettingsState& settings = progress->SettingsState;
    settings.Music = old.SettingsState.Music;
    settings.Sound = old.SettingsState.Sound;
    settings.GraphicsQuality = old.SettingsState.GraphicsQuality;
    settings.NotificationsEnabled = old.SettingsState.NotificationsEnabled;
    settings.LimitFps = old.SettingsState.LimitFps;
    settings.CelsiusTemperature = old.SettingsState.CelsiusTemperature;
    return progress;
}

void MigrateIfNeed() {
    // TryExecute, because an unchanged version is an ordinary refusal here and Execute would log
    // it as an error.
    MigrateCommand(GameSession::GetPlayerProgress().CurrentClientVersion, Constants::ClientVersion()).TryExecute();
}

void DescribePlayerToCrashReports(const PlayerProgress& progress) {
    CrashReport& report = GetPlatform().Crash();
    report.SetMetadata("user_id", progress.UserId);
    report.SetMetadata("user_global_seed", progress.UserSeed);
    report.SetMetadata("InstallVersion", progress.InitialClientVersion.ToString());
}

} // namespace

PlayerProgressReadLoader::PlayerProgressReadLoader() : GameLoaderBase("PlayerProgressReadLoader") {}

PlayerProgressReadLoader::~PlayerProgressReadLoader() = default;

std::unique_ptr<PlayerProgress> PlayerProgressReadLoader::TakePlayerProgress() {
    return std::move(_playerProgress);
}

Task<> PlayerProgressReadLoader::LoadInternal() {
    // Shared with the worker's lambda, so the target of its write lives as long as either side
    // needs it.
    const auto result = std::make_shared<FileAsRead>();
    co_await RunOnWorker([result, path = Constants::GetPlayerProgressPath()] { *result = ReadProgressFile(path); });
    _playerProgress = std::move(result->Progress);
    _bytes = std::move(result->Bytes);
}

Task<> PlayerProgressApplyLoader::LoadInternal() {
    std::unique_ptr<PlayerProgress> progress = _ppRead->TakePlayerProgress();
    // The null test comes first, since IsFromOldClient needs a record to look at.
    const bool startsAnew = !progress || IsFromOldClient(*progress);
    // Noted now, because progress is non-null in every case after the next step.
    const bool wasReadable = progress != nullptr;
    if (startsAnew)
        progress = progress ? ResetOldProgress(*progress) : CreateInitialPlayerProgress();

    // Has to come before the commands below, which reach the record through GameSession.
    GameSession::OnPlayerProgressLoaded(std::move(progress));
    auto& saver = GameSession::GetManager<PlayerProgressSaveLocalManager>();
    saver.KeepFileAsRead(_ppRead->TakeBytes());
    if (startsAnew) {
        // An old but readable file is copied under another name; otherwise it is moved. The second
        // branch is also taken when there was no file at all.
        if (wasReadable)
            saver.CopyFileAside(".old");
        else
            saver.MoveUnreadableFileAside();
        // Only for a new record; otherwise the first gems and energy would be given again at every
        // start.
        InitialCommand().Execute();
        services::AnalyticsHelper::SetUserProperty("install_version",
                                                   GameSession::GetPlayerProgress().InitialClientVersion.ToString());
    }
    MigrateIfNeed();
    PlayerProgressValidatorCommand().Execute();
    // Once per start: a second run would overwrite the previous session's time with this one's.
    NewSessionCommand().Execute();
    services::AnalyticsHelper::SetUserProperty("user_id", GameSession::GetPlayerProgress().UserId);
    DescribePlayerToCrashReports(GameSession::GetPlayerProgress());
    // Comes last, so the managers find a record that is already migrated and stamped.
    GameSession::InitializeManagersWithPPDependency();
    co_return;
}

} // namespace ember::session
