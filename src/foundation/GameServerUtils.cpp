/*
 * Builds request parameters and adds signatures made from a digest of their values.
 * GenerateRequestData can fill a new request and sign it through ApplySignature, while
 * AddSignature signs a request that already holds its named parameters. Signing comes last, since
 * values added or changed afterwards are not covered.
 */
#include "foundation/GameServerUtils.h"

#include "base/Format.h"
#include "foundation/CryptoUtils.h"
#include "foundation/DictionaryExtensions.h"
#include "foundation/EnumerableExtensions.h"
#include "foundation/TimeHelper.h"

namespace ember::inline foundation::GameServerUtils {
namespace {

constexpr int RandomBound = 99'999;
constexpr int SignatureLength = 3;
constexpr size_t ShortSignatureOffset = 5;
constexpr size_t ShortSignatureLength = 4;

} // namespace

RequestData GenerateRequestData(bool addRandom, bool signRequest, IRandom& random) {
    RequestData data;
    if (addRandom)
        data[NonceKey] = FormatNumber(static_cast<float>(random.NextDouble()) * 1'000'000, "G");
    // The nonce is already in the data at this point, so the signature covers it.
    if (signRequest)
        ApplySignature(data, random);
    return data;
}

void ApplySignature(RequestData& data, IRandom& random) {
    const int number = random.NextRange(0, RandomBound);
    std::vector<std::string_view> values;
    for (const auto& [key, value] : data)
        values.push_back(value);
    // Orders the values by length, and the stable sort keeps the request's own order among equal
    // lengths: "bb", "a", "cc" become "a", "bb", "cc". The views point into `data`, which
    // therefore stays unchanged until the digest is made.
    std::ranges::stable_sort(values, {}, &std::string_view::size);

    const std::string digest = CryptoUtils::GetHash(EnumerableExtensions::ConcatToString(values));
    const int start = random.NextRange(0, static_cast<int>(digest.size()) - SignatureLength);
    DictionaryExtensions::Add(data, SignatureKey, digest.substr(start, SignatureLength) + FormatNumber(number));
}

void AddSignature(RequestData& data, std::string_view sign, bool useSimplifiedSignature, IRandom& random) {
    const std::string digit = FormatNumber(random.NextRange(0, 10));
    std::string values;
    // The order of RequestKeys decides the text that is hashed, not the order of the parameters in
    // the request.
    for (const char* key : RequestKeys)
        values += DictionaryExtensions::GetValue(data, key);

    if (useSimplifiedSignature) {
        std::string identity;
        for (const char* key : IdentityKeys)
            identity += data.at(key);
        DictionaryExtensions::Add(data, SimplifiedSignatureKey,
                                  digit + CryptoUtils::GetHash(digit + identity + values));
        return;
    }
    // Integer division gives one number for 30 seconds at a time: seconds 90 to 119 all give 3.
    const int64_t window = TimeHelper::NowTotalSeconds() / WindowSeconds;
    const std::string whole = digit + CryptoUtils::GetHash(Format("{0}{1}{2}{3}", sign, digit, window, values));
    DictionaryExtensions::Add(data, ShortSignatureKey, whole.substr(ShortSignatureOffset, ShortSignatureLength));
}

} // namespace ember::inline foundation::GameServerUtils
