/*
 * Keeps named numbers and texts in memory and mirrors them to one JSON file. The constructor reads
 * the file, and when some of it cannot be used, a copy or the file itself goes to another name.
 * Setters and deletions only mark a change; a save turns all values into text and replaces the
 * file, on the caller's thread or on a worker. The values stay with the caller's thread, while the
 * queued text and the worker's flags are shared under the mutex.
 */
#include "engine/platform/Preferences.h"

#include "base/Files.h"
#include "base/JsonValue.h"
#include "base/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ember::inline engine {

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    try {
        if (!_path.empty() && std::filesystem::exists(_path))
            if (const std::string bytes = ReadFile(_path); !Load(bytes))
                CopyAside(bytes);
    } catch (const std::exception& error) {
        Log::Error("Cannot read the preferences in {}: {}", _path, error.what());
        // Load may have stored some entries before it threw, and a damaged file has to count as
        // empty.
        _values.clear();
        SetAside();
    }
}

// The consent and the installation's id may still be in there, for a person to mend.
void Preferences::SetAside() {
    const std::string kept = UnusedPath(_path + ".unreadable");
    if (std::rename(_path.c_str(), kept.c_str()) == 0) {
        Log::Error("The unreadable preferences have been moved to {}", kept);
        return;
    }
    Log::Error("No preference will be saved, because the unreadable ones cannot be set aside: {}",
               std::strerror(errno));
    // An empty path turns both kinds of save into no-ops, so the file that stayed in place is not
    // overwritten.
    _path.clear();
}

// The next save would lose what was dropped, so the file goes on as it was read, under another name.
void Preferences::CopyAside(std::string_view bytes) {
    const std::string kept = UnusedPath(_path + ".unreadable");
    try {
        WriteFileAtomically(kept, bytes);
        Log::Warning("The preferences that could not all be read have been copied to {}", kept);
    } catch (const FileError& error) {
        Log::Error("No preference will be saved, because those that could not all be read cannot be copied aside: {}",
                   error.what());
        _path.clear();
    }
}

bool Preferences::Load(std::string_view bytes) {
    const JsonValue document = JsonValue::Parse(bytes);
    bool whole = true;
    for (const auto& [key, value] : document.AsObject()) {
        if (value.IsString()) {
            // A text is taken as it stands, and a whole number only if an int can hold it:
            // 3000000000 is dropped where int has 32 bits, and so is 1.5.
            _values[key] = value.AsString();
        } else if (value.GetKind() == JsonValue::Kind::Integer && std::in_range<int>(value.AsInteger())) {
            _values[key] = static_cast<int>(value.AsInteger());
        } else {
            Log::Warning("The preference \"{}\" is neither a text nor a whole number in range, and is dropped", key);
            whole = false;
        }
    }
    // The parser stops at the object's end; whatever follows but blanks, such as NUL bytes, was not read.
    const size_t end = bytes.find_last_not_of(" \t\r\n");
    // For "{}" and a line break, the last byte that is not blank is the brace, so the file counts
    // as whole; with a NUL byte after it, it does not.
    return whole && end != std::string_view::npos && bytes[end] == '}';
}

void Preferences::DeleteKey(const std::string& key) {
    // Erasing a missing key gives 0 and leaves the flag as it was, so an earlier change is not
    // forgotten.
    _changed |= _values.erase(key) > 0;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto entry = _values.find(key);
    return entry != _values.end() && std::holds_alternative<int>(entry->second) ? std::get<int>(entry->second)
                                                                                : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const auto entry = _values.find(key);
    // A null pointer stands for both a missing key and a value of the other type.
    const auto* text = entry == _values.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return text ? *text : std::move(fallback);
}

void Preferences::Set(const std::string& key, Value value) {
    // The value is copied here, not moved, because it is still needed for the comparison and the
    // assignment below. Setting 5 over 5 marks no change, but setting the text "5" over the number
    // 5 does.
    const auto [entry, added] = _values.try_emplace(key, value);
    _changed |= added || entry->second != value;
    entry->second = std::move(value);
}

Preferences::~Preferences() {
    // The worker uses this object's members, so it has to end before they go. Changes that were
    // not saved are not written here.
    if (_writer.valid())
        _writer.wait();
}

std::string Preferences::Serialize() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        std::visit([&](const auto& held) { document[key] = held; }, value);
    // Text that is not valid UTF-8 gets replacement characters; the library's default handler
    // would throw instead.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Runs on either thread without the lock: the path changes only during construction, before there
// is a worker.
bool Preferences::Write(const std::string& bytes) const {
    try {
        WriteFileAtomically(_path, bytes);
        return true;
    } catch (const FileError& error) {
        Log::Error("Cannot save the preferences: {}", error.what());
        return false;
    }
}

bool Preferences::TakeChange() {
    const std::lock_guard lock(_mutex);
    // Reading a flag also resets it, so a caller that gets true has to write the values or record
    // the failure again.
    return std::exchange(_queuedWriteFailed, false) || std::exchange(_changed, false);
}

void Preferences::Save() {
    // Waiting comes first, so that an older queued text cannot land on top of this one, and a
    // failure of the worker is known before TakeChange asks for it.
    if (_writer.valid())
        _writer.wait();
    if (_path.empty() || !TakeChange())
        return;
    _changed = !Write(Serialize());
}

void Preferences::SaveSoon() {
    if (_path.empty() || !TakeChange())
        return;
    // Made on the caller's thread, since the worker must not read values that may be changing.
    std::string bytes = Serialize();
    const std::lock_guard lock(_mutex);
    // Replaces a text that still waits: if B and then C are queued while A is being written, only
    // A and C reach the disk.
    _queued = std::move(bytes);
    if (std::exchange(_writing, true))
        return;
    _writer = std::async(std::launch::async, [this] { WriteQueued(); });
}

// One worker at a time, which takes the newest values until there are none.
void Preferences::WriteQueued() {
    for (;;) {
        std::string bytes;
        {
            const std::lock_guard lock(_mutex);
            if (!_queued) {
                // Cleared under the same lock that found the queue empty. A SaveSoon call
                // therefore either leaves its text for this worker or sees that it must start
                // another.
                _writing = false;
                return;
            }
            bytes = *std::exchange(_queued, std::nullopt);
        }
        // Written outside the lock, so that SaveSoon can queue newer values without waiting for
        // the disk.
        if (!Write(bytes)) {
            const std::lock_guard lock(_mutex);
            _queuedWriteFailed = true;
        }
    }
}

} // namespace ember::inline engine
