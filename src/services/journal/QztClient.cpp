/*
 * Queues analytics entries as text, sends them in batches and keeps both queue and counters in
 * files. `AddEvent` numbers an entry and appends it; one routine sends the front of the queue
 * after each cooldown, and another saves when something was added. Entries stay queued while their
 * batch is under way and are removed on success, so a failed batch is sent again.
 * `_eventsInRequest` ties the two together: whatever removes entries from the front must go
 * through `DropOldest`, which keeps it right. Entries can be added only between `Start` and
 * `Stop`.
 */
#include "services/journal/QztClient.h"

#include "base/Log.h"
#include "base/Numeric.h"
#include "engine/Waits.h"
#include "foundation/Random.h"
#include "foundation/TimeHelper.h"

#include <algorithm>

namespace ember::services {
namespace {

constexpr std::string_view LogPrefix = "[Brixel Qzt]";

// A value of 0.5 gives 1073741824. A value of 1 would give 2^31, one more than an int holds, which
// is why the cast has to saturate.
int DrawSeed() {
    return SaturatingCast(static_cast<double>(Random::Value()) * 0x1p31);
}

// The counters must not silently replace a caller's parameter of the same name, so a clash throws.
void AddParameter(TextMap& parameters, std::string_view key, int value) {
    if (parameters.Find(key))
        throw ArgumentError("An item with the same key has already been added. Key: {}", key);
    parameters.Set(key, std::to_string(value));
}

} // namespace

QztClient::QztClient(QztParameters parameters, QztConfig config)
    : _parameters(std::move(parameters)), _config(config) {}

void QztClient::Migrate(const QztState& state) {
    if (_started)
        throw InvalidOperationError("{} Unable to migrate state: migrate should be invoked before start", LogPrefix);
    _state = state;
    // Holds for one `Start` only, which clears it; a later start reads the file again.
    _migrated = true;
}

void QztClient::Start() {
    if (_started)
        throw InvalidOperationError("{} Unable to start: client is already started", LogPrefix);
    // With no saved copy, a migrated or newly drawn state differs from it, so the next `Save`
    // writes the state.
    _savedState.reset();
    if (!std::exchange(_migrated, false)) {
        _savedState = QztStateReaderWriter::Read();
        _state = _savedState.value_or(QztState{.GlobalSeed = DrawSeed()});
    }
    _savedQueue = QztEventsReaderWriter::Read();
    _eventsQueue = _savedQueue.value_or(std::vector<std::string>());
    // The inner minimum keeps the unsigned subtraction from wrapping: 1030 entries with a limit of
    // 1024 drop 6, and 10 entries drop 10 - 10 = 0.
    DropOldest(_eventsQueue.size() - std::min(_eventsQueue.size(), _config.QueueLimit));

    _started = true;
    const CancellationToken token = _routines.Restart();
    SendEventsRoutine(token).Forget();
    SaveRoutine(token).Forget();
}

void QztClient::Stop() {
    // The flag falls before the last save, so no entry can be added to a stopped client.
    if (!std::exchange(_started, false))
        throw InvalidOperationError("{} Unable to stop: client is stopped or never started", LogPrefix);
    _routines.Cancel();
    Save();
}

// An entry that is added and delivered between two saves leaves the queue's file as it was, and it is not rewritten.
void QztClient::Save() {
    _needSave = false;
    try {
        // The saved copy changes only after its write has returned. When a write throws, the
        // difference remains, and the next `Save` tries again.
        if (_state != _savedState) {
            QztStateReaderWriter::Write(_state);
            _savedState = _state;
        }
        if (_eventsQueue != _savedQueue) {
            QztEventsReaderWriter::Write(_eventsQueue);
            _savedQueue = _eventsQueue;
        }
    } catch (const std::exception& error) {
        Log::Error("{} Unable to save qzt state: {}", LogPrefix, error.what());
    }
}

void QztClient::LogEvent(std::string_view eventName, TextMap parameters) {
    parameters.Set("eventType", "logEvent");
    parameters.Set("event", std::string(eventName));
    AddEvent(std::move(parameters));
}

void QztClient::UpdateUserInfo(std::string_view key, std::string value) {
    TextMap parameters{{"eventType", "updateUserInfo"}};
    parameters.Set(key, std::move(value));
    AddEvent(std::move(parameters));
}

void QztClient::StartNewSession() {
    _state.SessionSeed = DrawSeed();
    // Only the session's own values change. `ActionId` runs on, so entries are numbered across
    // sessions.
    _state.SessionId = WrappingAdd(_state.SessionId, 1);
    Log::Info("{} Start qzt session, sessionId = {}, sessionSeed = {}", LogPrefix, _state.SessionId,
              _state.SessionSeed);
}

void QztClient::AddEvent(TextMap parameters) {
    if (!_started)
        throw InvalidOperationError("{} Unable to add event: client is stopped or never started", LogPrefix);
    // These three calls can throw, so they come before any change to the counter or the queue.
    AddParameter(parameters, "qzt_s_seed", _state.SessionSeed);
    AddParameter(parameters, "session_id", _state.SessionId);
    AddParameter(parameters, "qzt_a_id", _state.ActionId);
    // A caller may give its own time, for instance for something that happened earlier.
    if (!parameters.Find("timestamp"))
        parameters.Set("timestamp", std::to_string(TimeHelper::NowTotalSeconds()));

    _state.ActionId = WrappingAdd(_state.ActionId, 1);
    _eventsQueue.push_back(parameters.Concat("#is#"));
    // The newest entry wins: with a limit of 1024, the 1025th pushes out the first.
    if (_eventsQueue.size() > _config.QueueLimit)
        DropOldest(1);
    _needSave = true;
}

void QztClient::DropOldest(size_t count) {
    count = std::min(count, _eventsQueue.size());
    _eventsQueue.erase(_eventsQueue.begin(), _eventsQueue.begin() + static_cast<std::ptrdiff_t>(count));
    // Dropped entries may belong to the batch under way. If 8 are being sent and an overflow drops
    // 1, 7 remain, and success then removes just those 7 and no unsent entry after them.
    _eventsInRequest -= std::min(count, _eventsInRequest);
}

Task<> QztClient::SendEventsRoutine(CancellationToken token) {
    while (true) {
        co_await Delay(std::max(_config.SendRequestCooldownSeconds, 1.f), token);
        // After a stop and a new start, the earlier run's request may still be under way.
        if (!_sending.IsPending() && !_eventsQueue.empty())
            _sending = SendRequestInternal();
        // Waits for the request, whichever run began it, so the next cooldown starts after its end
        // and two batches never overlap. The request does not get the token, so `Stop` does not
        // cancel it.
        co_await _sending;
    }
}

Task<> QztClient::SaveRoutine(CancellationToken token) {
    while (true) {
        co_await Delay(std::max(_config.SaveCooldownSeconds, 1.f), token);
        if (_needSave)
            Save();
    }
}

Task<> QztClient::SendRequestInternal() {
    // A batch is smaller when less is waiting: 3 queued entries with a limit of 8 make a batch of
    // 3.
    _eventsInRequest = std::min(_config.BatchLimit, _eventsQueue.size());
    // Counts as delivered, so the queue of a disabled client still empties batch by batch.
    if (!_config.Enabled)
        co_return OnRequestSucceeded({});

    // A copy of the entries, so the queue may grow or lose its front while the request runs. Two
    // entries A and B become "A#os#B"; inside each, "#is#" parts the parameters.
    std::string batch;
    for (size_t i = 0; i < _eventsInRequest; ++i)
        batch.append(i > 0 ? "#os#" : "").append(_eventsQueue[i]);
    const TextMap fields{{"appName", _parameters.AppName},         {"user_id", _parameters.UserId},
                         {"platform", _parameters.Platform},       {"version", _parameters.Version},
                         {"environment", _parameters.Environment}, {"batchParams", batch}};

    Request request(_parameters.Uri);
    request.SetMethod(_config.RequestMethod).SetMirrors(_parameters.Mirrors);
    if (_config.RequestContentType == RequestContentType::Form)
        request.SetForm(fields);
    else
        request.SetParameters(fields);
    co_await request.ExecuteAsync(Bind<&QztClient::OnRequestSucceeded>(this), Bind<&QztClient::OnRequestFailed>(this));
}

void QztClient::OnRequestSucceeded(const std::string&) {
    DropOldest(_eventsInRequest);
    // Saved at once instead of at the next cooldown, because a process that ended in between would
    // find the delivered entries in the file and send them again.
    Save();
}

void QztClient::OnRequestFailed(const std::string& error) {
    // Nothing leaves the queue, so the same entries, unless overflow drops them, lead the next
    // batch after the cooldown.
    Log::Error("{} Request execution fail, error = {}", LogPrefix, error);
}

} // namespace ember::services
