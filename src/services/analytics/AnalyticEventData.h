#pragma once

#include "base/Describe.h"
#include "foundation/EnumFlags.h"
#include "services/TextMap.h"

#include <concepts>
#include <optional>

namespace ember::services {

// One bit for each kind of collector. There is none of the kind `Engine`.
enum class AnalyticsApiTypes { None = 0, Varnel = 1, Engine = 2, Adjust = 4, Facebook = 8, Default = 1, Extended = 13 };

FLAG_OPERATORS(AnalyticsApiTypes)

// A parameter's value as the collectors write it: flags as "True" and "False", enumerations by name. It may be null.
struct AnalyticValue {
    AnalyticValue(std::nullopt_t) {}
    AnalyticValue(std::string text) : Text(std::move(text)) {}
    AnalyticValue(std::string_view text) : Text(text) {}
    AnalyticValue(const char* text) : Text(text) {}
    AnalyticValue(bool flag) : Text(flag ? "True" : "False") {}
    AnalyticValue(float number);
    AnalyticValue(double number);
    AnalyticValue(std::integral auto number) : Text(std::to_string(number)) {}
    AnalyticValue(DescribedEnum auto member) : Text(EnumName(member)) {}

    std::optional<std::string> Text;
};

// One event on its way out.
class AnalyticEventData {
public:
    using Parameters = std::initializer_list<std::pair<std::string_view, AnalyticValue>>;

    // Throws for an empty id.
    explicit AnalyticEventData(std::string eventId, Parameters parameters = {});

    const std::string& EventId() const { return _eventId; }
    const TextMap& Params() const { return _parameters; }
    // An empty key, a null value or a key that is there already is logged and left out.
    void AddParam(std::string_view key, const AnalyticValue& value);
    std::string ToString() const;

private:
    std::string _eventId;
    TextMap _parameters;
};

} // namespace ember::services
