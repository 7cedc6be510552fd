/*
 * Keeps the journal's counters and its queue as two JSON files. Both readers share one template
 * that turns a missing, empty or unreadable file into no value, so the client can start afresh,
 * while the writers let errors pass to their caller.
 */
#include "services/journal/QztFiles.h"

#include "base/Log.h"
#include "foundation/FileStorageUtils.h"
#include "json/JsonHelper.h"

namespace ember::services {
namespace {

constexpr char StatePath[] = "qzt_state.json";
constexpr char EventsPath[] = "qzt_events.json";

template <class T>
std::optional<T> ReadOrDiscard(std::string_view path, std::string_view what) {
    // Declared outside the `try` so that the handler can log the length of what was loaded; it is
    // 0 when loading itself failed.
    std::string text;
    try {
        text = FileStorageUtils::LoadFileFromPersistent("", path).value_or("");
        return text.empty() ? std::nullopt : JsonHelper::Deserialize<std::optional<T>>(text);
    } catch (const std::exception& error) {
        Log::Error("Can't parse qzt {} json (length: {}): {}", what, text.size(), error.what());
    }
    // Has its own handler, so a failed deletion is only logged and the caller still gets no value.
    try {
        FileStorageUtils::DeleteFileInCache(path);
    } catch (const std::exception& error) {
        Log::Error("Can't delete corrupted qzt {} file from disk: {}", what, error.what());
    }
    return std::nullopt;
}

} // namespace

std::optional<QztState> QztStateReaderWriter::Read() {
    return ReadOrDiscard<QztState>(StatePath, "state");
}

void QztStateReaderWriter::Write(const QztState& state) {
    FileStorageUtils::SaveFileToPersistent("", StatePath, JsonHelper::SerializeToString(state));
}

std::optional<std::vector<std::string>> QztEventsReaderWriter::Read() {
    return ReadOrDiscard<std::vector<std::string>>(EventsPath, "events");
}

void QztEventsReaderWriter::Write(const std::vector<std::string>& entries) {
    FileStorageUtils::SaveFileToPersistent("", EventsPath, JsonHelper::SerializeToString(entries));
}

} // namespace ember::services
