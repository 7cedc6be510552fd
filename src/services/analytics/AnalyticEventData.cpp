/*
 * Gathers one event's id and parameters as text, ready for the collectors. Only a bad id stops an
 * event; a bad parameter costs just itself, as the constructor and later callers both go through
 * AddParam.
 */
#include "services/analytics/AnalyticEventData.h"

#include "base/Error.h"
#include "base/Log.h"

namespace ember::services {

// Writes the shortest digits that read back as the same float: 0.1f gives "0.1", while going
// through double would give "0.10000000149011612".
AnalyticValue::AnalyticValue(float number) : Text(fmt::format("{}", number)) {}
AnalyticValue::AnalyticValue(double number) : Text(fmt::format("{}", number)) {}

AnalyticEventData::AnalyticEventData(std::string eventId, Parameters parameters) : _eventId(std::move(eventId)) {
    if (_eventId.empty())
        throw ArgumentError("Event ID is null oe empty!");
    for (const auto& [key, value] : parameters)
        AddParam(key, value);
}

// The first value of a key wins, unlike in TextMap::Set, which would replace it; hence the search
// before it.
void AnalyticEventData::AddParam(std::string_view key, const AnalyticValue& value) {
    if (key.empty())
        Log::Error("event {} param key is null!", _eventId);
    else if (!value.Text)
        Log::Error("event {} param value of '{}' is null!", _eventId, key);
    else if (_parameters.Find(key))
        Log::Error("event: {} contains duplicated parameter {}", _eventId, key);
    else
        _parameters.Set(key, *value.Text);
}

std::string AnalyticEventData::ToString() const {
    if (_parameters.IsEmpty())
        return fmt::format("EventId: {}\nNo params", _eventId);
    return fmt::format("EventId: {}\nParams:\n{}\n", _eventId, _parameters.Concat("\n", ": "));
}

} // namespace ember::services
