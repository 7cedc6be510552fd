#pragma once

#include "base/Describe.h"

#include <optional>
#include <string>

namespace ember::services {

// The journal client's counters, which outlast the process.
struct QztState {
    int GlobalSeed = 0;
    int SessionSeed = 0;
    int SessionId = 0;
    // The number that the next entry gets.
    int ActionId = 1;
    bool operator==(const QztState&) const = default;
    DESCRIBE(QztState, void, GlobalSeed, SessionSeed, SessionId, ActionId);
};

// The journal's two files in the data folder. Writing throws; a file that cannot be read is logged and deleted.
namespace QztStateReaderWriter {
std::optional<QztState> Read();
void Write(const QztState& state);
} // namespace QztStateReaderWriter

namespace QztEventsReaderWriter {
std::optional<std::vector<std::string>> Read();
void Write(const std::vector<std::string>& entries);
} // namespace QztEventsReaderWriter

} // namespace ember::services
