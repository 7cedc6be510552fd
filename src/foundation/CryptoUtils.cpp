/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result as text.
 */
#include "foundation/CryptoUtils.h"

#include "base/Error.h"
#include "base/Format.h"

#include <openssl/evp.h>

namespace ember::inline foundation {

std::string CryptoUtils::GetHash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr))
        throw Error("MD5 is not available on this system");
    std::string text;
    // Two digits per byte keep leading zeros: a byte of 10 becomes "0a".
    for (unsigned i = 0; i < length; ++i)
        text += FormatNumber(digest[i], "x2");
    return text;
}

} // namespace ember::inline foundation
