#pragma once

#include "base/OrderedMap.h"
#include "foundation/Random.h"

#include <string>

// Signs the parameters of a request to a game server. The names and numbers here must match the server's.
namespace ember::inline foundation::GameServerUtils {

using RequestData = OrderedMap<std::string, std::string>;

inline constexpr char NonceKey[] = "r";
inline constexpr char SignatureKey[] = "signature";
inline constexpr char ShortSignatureKey[] = "sig";
inline constexpr char SimplifiedSignatureKey[] = "simple_sig";
inline constexpr char EXTRA_PARAMS[] = "extra";
inline constexpr const char* RequestKeys[] = {"request_id", "method", "command", "session_id", EXTRA_PARAMS};
inline constexpr const char* IdentityKeys[] = {"user_id", "device_id", "auth_key"};
inline constexpr int WindowSeconds = 30;

RequestData GenerateRequestData(bool addRandom, bool signRequest, IRandom& random = Random::Generator());

// Both throw if the request already carries their signature.
void ApplySignature(RequestData& data, IRandom& random = Random::Generator());
// The full form covers the key `sign` and the time. The simplified form covers the identity keys, and throws if one
// is missing.
void AddSignature(RequestData& data, std::string_view sign, bool useSimplifiedSignature,
                  IRandom& random = Random::Generator());

} // namespace ember::inline foundation::GameServerUtils
