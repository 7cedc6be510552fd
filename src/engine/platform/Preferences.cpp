#include "engine/platform/Preferences.h"

#include "base/Files.h"
#include "base/JsonValue.h"
#include "base/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace ember::inline engine {

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    try {
        if (!_path.empty() && std::filesystem::exists(_path))
            Load();
    } catch (const std::exception& error) {
        Log::Error("Cannot read the preferences in {}: {}", _path, error.what());
    }
}

void Preferences::Load() {
    const JsonValue document = JsonValue::Parse(ReadFile(_path));
    for (const auto& [key, value] : document.AsObject()) {
        if (value.IsString())
            _values[key] = value.AsString();
        else if (value.GetKind() == JsonValue::Kind::Integer && std::in_range<int>(value.AsInteger()))
            _values[key] = static_cast<int>(value.AsInteger());
        else
            Log::Warning("The preference \"{}\" is neither a text nor a whole number, and is dropped", key);
    }
}

void Preferences::DeleteKey(const std::string& key) {
    _changed |= _values.erase(key) > 0;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto entry = _values.find(key);
    return entry != _values.end() && std::holds_alternative<int>(entry->second) ? std::get<int>(entry->second)
                                                                                : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const auto entry = _values.find(key);
    const auto* text = entry == _values.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return text ? *text : std::move(fallback);
}

void Preferences::Set(const std::string& key, Value value) {
    const auto [entry, added] = _values.try_emplace(key, value);
    _changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::Save() {
    if (!_changed || _path.empty())
        return;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        std::visit([&](const auto& held) { document[key] = held; }, value);
    try {
        WriteFileAtomically(_path, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        _changed = false;
    } catch (const FileError& error) {
        Log::Error("Cannot save the preferences: {}", error.what());
    }
}

} // namespace ember::inline engine
