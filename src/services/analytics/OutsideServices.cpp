/*
 * Stands in for both phone services by writing each call as a line of text to a log file. Both
 * classes go through AppendLine, which reads, extends, trims and rewrites the whole file every
 * time.
 */
#include "services/analytics/OutsideServices.h"

#include "base/Log.h"
#include "foundation/FileStorageUtils.h"
#include "foundation/TimeHelper.h"

namespace ember::services {
namespace {

constexpr size_t MaxLogBytes = 32 * 1024;

void AppendLine(std::string_view fileName, std::string_view name, const TextMap& parameters) {
    // A missing file counts as empty, and a failure to read or write costs one record and a
    // warning, not the caller's work.
    try {
        std::string text = FileStorageUtils::LoadFileFromPersistent("", fileName).value_or("");
        text += fmt::format("{} {} {}\n", TimeHelper::NowTotalSeconds(), name, parameters.Concat(" "));
        // Cuts at a line end, so the log never opens with half a line. At 33000 bytes the search
        // starts at 232, and everything through the next newline goes. The text ends in a newline,
        // so the search always finds one.
        if (text.size() > MaxLogBytes)
            text.erase(0, text.find('\n', text.size() - MaxLogBytes) + 1);
        FileStorageUtils::SaveFileToPersistent("", fileName, text);
    } catch (const std::exception& error) {
        Log::Warning("[analytics] Cannot record {}: {}", name, error.what());
    }
}

class LocalAttributionService final : public IAttributionService {
    // Records the session parameters but not the token. The callbacks are dropped with the config,
    // so none is ever called.
    void Start(AttributionConfig config) override { TrackEvent("session", config.SessionParameters); }
    bool IsEnabled() const override { return true; }
    void TrackEvent(const std::string& token, const TextMap& parameters) override {
        AppendLine("attribution.log", token, parameters);
    }
    void RequestAdvertisingId(Delegate<void(const std::string&)>) override {}
};

class LocalSocialEventsService final : public ISocialEventsService {
    bool IsInitialized() const override { return true; }
    // Answers before it returns, so the caller's callback runs inside this call.
    void Initialize(Action onAnswer) override { onAnswer(); }
    void ActivateApp() override { LogAppEvent("activate_app", {}); }
    void LogAppEvent(const std::string& name, const TextMap& parameters) override {
        AppendLine("app_events.log", name, parameters);
    }
};

} // namespace

std::unique_ptr<IAttributionService> CreateLocalAttributionService() {
    return std::make_unique<LocalAttributionService>();
}

std::unique_ptr<ISocialEventsService> CreateLocalSocialEventsService() {
    return std::make_unique<LocalSocialEventsService>();
}

} // namespace ember::services
