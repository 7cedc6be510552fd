#pragma once

#include "base/Error.h"
#include "session/ConfigBase.h"

namespace ember::city {

// "Sawmill (sawmill-guid)", as errors about the balance name a configuration.
inline std::string NameAndGuid(const session::ConfigBase* config) {
    return config ? fmt::format("{} ({})", config->Name(), config->Guid()) : "null";
}

// The error for a configuration whose parts do not fit each other, or do not fit the save.
template <class... Args>
InvalidDataError BrokenBalance(const session::ConfigBase& config, fmt::format_string<const Args&...> reason,
                               const Args&... arguments) {
    return InvalidDataError("Balance config {} ({} are broken! {}", config.Name(), config.Guid(),
                            fmt::format(reason, arguments...));
}

} // namespace ember::city
