#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ember::inline engine {

// Small named values that outlive the process, apart from the saved game. Owned by the platform.
// Changes reach the disk only on Save, which the engine also calls at every pause and at quit.
class Preferences {
public:
    // With an empty path nothing is read or written. A damaged file is reported, moved aside and counts as empty; one
    // that cannot be moved is never saved over.
    explicit Preferences(std::string path);

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);

    // A value of another type than the one asked for counts as missing.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

    // Replaces the file in one step, if anything changed. A failure is logged and the next call tries again.
    void Save();

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void SetAside();
    void Set(const std::string& key, Value value);

    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
};

} // namespace ember::inline engine
