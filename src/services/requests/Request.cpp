/*
 * Turns the settings gathered by Request into HTTP messages and sends them until one succeeds or
 * the attempts run out. ExecuteAsync builds the message anew for each attempt, because a failure
 * moves on to the next mirror and so changes the URL.
 */
#include "services/requests/Request.h"

#include "base/Log.h"
#include "foundation/CryptoUtils.h"
#include "foundation/Random.h"
#include "services/requests/HttpTransfer.h"

namespace ember::services {
namespace {

// Indexed by RequestMethod, so the order must match that enum.
constexpr const char* Verbs[] = {"GET", "HEAD", "POST", "PUT", "CREATE", "DELETE"};

// Values are encoded before joining, so "&" inside one becomes "%26" and does not split the pair.
// Keys go out as given.
std::string EncodeValues(const TextMap& pairs) {
    TextMap encoded;
    for (const auto& [key, value] : pairs)
        encoded.Set(key, FormEncode(value));
    return encoded.Concat("&");
}

} // namespace

Request& Request::SetMirrors(std::vector<std::string> hosts) {
    // The index is drawn before the list is moved away.
    _mirrorIndex = hosts.empty() ? 0 : Random::Range(0, static_cast<int>(hosts.size()));
    return Set(_mirrors, std::move(hosts));
}

Request& Request::Sign() {
    const std::string digit = std::to_string(Random::Range(0, 10));
    // Hashes the raw values, before form encoding, so Sign belongs after the other setters. With
    // digit 7 and a digest starting "a1b2", `sig` is "7a1b2".
    const std::string digest = CryptoUtils::GetHash(digit + _parameters.Concat("&") + _form.Concat("&") + _content);
    _parameters.Set("sig", digit + digest.substr(0, 4));
    return *this;
}

Task<> Request::ExecuteAsync(Callback onSuccess, Callback onFailure) {
    for (int attempt = 1; attempt <= _reattempts; ++attempt) {
        // The time-out applies per attempt: with the defaults, three attempts may take about 30
        // seconds.
        const HttpMessage message = CreateRequest();
        const HttpReply reply = co_await SendHttp(message);
        if (reply.error.empty())
            co_return onSuccess(reply.text);
        if (attempt == _reattempts)
            co_return onFailure(
                fmt::format("Unable to fulfill request, uri = {}, error = {}", message.url, reply.error));
        Log::Warning("Request failed: uri = {}, attempt: {}/{}", message.url, attempt, _reattempts);
        UseNextMirror();
    }
}

HttpMessage Request::CreateRequest() const {
    HttpMessage message{.url = CreateUri(), .verb = At(Verbs, static_cast<int>(_method)), .timeoutSeconds = _timeout};
    if (!_form.IsEmpty()) {
        message.contentType = "application/x-www-form-urlencoded";
        message.body = EncodeValues(_form);
    } else {
        message.contentType = _contentType.empty() ? ContentTypes::TextPlain : _contentType;
        // Content of nothing but white space is sent as no body; other content keeps its spaces.
        message.body = _content.find_first_not_of(" \t\r\n") == std::string::npos ? "" : _content;
    }
    return message;
}

std::string Request::CreateUri() const {
    // Parameters replace the query of `_uri` as a whole; with none, that query stays.
    return RewriteUrl(_uri, _mirrors.empty() ? "" : At(_mirrors, _mirrorIndex), EncodeValues(_parameters));
}

void Request::UseNextMirror() {
    // Wraps around: with three mirrors and a start at 2, the next are 0 and 1.
    if (!_mirrors.empty())
        _mirrorIndex = (_mirrorIndex + 1) % static_cast<int>(_mirrors.size());
}

} // namespace ember::services
