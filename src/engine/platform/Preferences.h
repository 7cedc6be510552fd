#pragma once

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ember::inline engine {

// Small named values that outlive the process, apart from the saved game. Owned by the platform.
// Changes reach the disk only on a save, which the engine also makes at every pause and at quit.
class Preferences {
public:
    // With an empty path nothing is read or written. A damaged file is reported, moved aside and counts as empty; one
    // that cannot be moved is never saved over. A file of which some is not read as written, a value out of range or
    // bytes after its end, gives what it can and is copied aside first, or is never saved over.
    explicit Preferences(std::string path);
    // Waits for a save under way.
    ~Preferences();

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);

    // A value of another type than the one asked for counts as missing.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

    // Replaces the file in one step, if anything changed. A failure is logged and the next call tries again.
    void Save();
    // The same on a thread of its own, for a frame that should not wait for the disk: the values are taken now, the
    // files are written in the order of the calls, and `Save` first waits for them.
    void SaveSoon();

private:
    using Value = std::variant<int, std::string>;

    // Whether all of the file was read as written.
    bool Load(std::string_view bytes);
    void SetAside();
    void CopyAside(std::string_view bytes);
    void Set(const std::string& key, Value value);
    std::string Serialize() const;
    bool Write(const std::string& bytes) const;
    void WriteQueued();
    // Whether anything is left to write, also after a write of the worker's failed.
    bool TakeChange();

    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;

    // The worker's, under the mutex.
    std::mutex _mutex;
    std::optional<std::string> _queued;
    bool _writing = false;
    bool _queuedWriteFailed = false;
    std::future<void> _writer;
};

} // namespace ember::inline engine
