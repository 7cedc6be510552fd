#pragma once

#include <string>
#include <string_view>

namespace ember::inline foundation {

namespace CryptoUtils {

// The MD5 digest as 32 lower-case hexadecimal digits. For checksums that a server expects, not for secrets.
std::string GetHash(std::string_view input);

} // namespace CryptoUtils

// The place where stored text would be transformed. It is stored as it is.
namespace EncryptHelper {

inline std::string Encrypt(std::string text) {
    return text;
}

inline std::string Decrypt(std::string encryptedText) {
    return encryptedText;
}

} // namespace EncryptHelper

} // namespace ember::inline foundation
