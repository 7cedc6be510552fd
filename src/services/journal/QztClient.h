#pragma once

#include "services/journal/QztFiles.h"
#include "services/requests/Request.h"

namespace ember::services {

// Where a batch's parameters travel.
enum class RequestContentType { Form, Uri };

struct QztConfig {
    services::RequestMethod RequestMethod = RequestMethod::Get;
    services::RequestContentType RequestContentType = RequestContentType::Uri;
    // When false, batches are dropped instead of sent.
    bool Enabled = true;
    size_t QueueLimit = 1024;
    size_t BatchLimit = 8;
    // In scaled time, and at least a second.
    float SendRequestCooldownSeconds = 2;
    float SaveCooldownSeconds = 5;
};

// Who is reporting, and to where.
struct QztParameters {
    std::string AppName;
    std::string UserId;
    std::string Platform;
    std::string Version;
    std::string Environment;
    std::string Uri;
    std::vector<std::string> Mirrors;
};

// Delivers analytics to the event journal: numbered entries, oldest first, a small batch at a time. An entry leaves the
// queue only when the server has taken it or the queue overflows, and the queue outlasts the process.
class QztClient : public Object {
public:
    QztClient(QztParameters parameters, QztConfig config);

    bool Started() const { return _started; }
    // Before `Start`, which then takes this state in place of the stored one.
    void Migrate(const QztState& state);
    void Start();
    // Saves. A request that is under way still finishes.
    void Stop();
    void Save();

    // Throws, with nothing queued, when a parameter is named like one of the client's own counters.
    void LogEvent(std::string_view eventName, TextMap parameters);
    void UpdateUserInfo(std::string_view key, std::string value);
    void StartNewSession();

private:
    void AddEvent(TextMap parameters);
    void DropOldest(size_t count);
    Task<> SendEventsRoutine(CancellationToken token);
    Task<> SaveRoutine(CancellationToken token);
    Task<> SendRequestInternal();
    void OnRequestSucceeded(const std::string& reply);
    void OnRequestFailed(const std::string& error);

    QztParameters _parameters;
    QztConfig _config;
    QztState _state;
    std::vector<std::string> _eventsQueue;
    // How many entries at the front of the queue belong to the batch being sent.
    size_t _eventsInRequest = 0;
    Task<> _sending;
    CancellationSource _routines;
    // As the files hold them, so that a save writes only what has changed. None until written or read.
    std::optional<QztState> _savedState;
    std::optional<std::vector<std::string>> _savedQueue;
    bool _started = false;
    bool _needSave = false;
    bool _migrated = false;
};

} // namespace ember::services
