/*
 * Runs HTTP exchanges through libcurl's multi interface, a step per frame. SendHttp builds a
 * Transfer and calls Advance until there is a reply or the deadline passes; leaving the coroutine
 * destroys the Transfer and so drops an unfinished exchange. Transport failures and refused
 * statuses come back as text in the reply's error. RewriteUrl and FormEncode only prepare text and
 * touch no network.
 */
#include "services/requests/HttpTransfer.h"

#include "base/Clock.h"
#include "engine/Engine.h"
#include "engine/Waits.h"

#include <curl/curl.h>

namespace ember::services {
namespace {

// A reply of exactly 1048576 bytes still fits; one byte more fails the exchange.
constexpr size_t MaxReplyBytes = 1 << 20;

// Makes a stateless deleter out of a C release function, so that unique_ptr can own libcurl's
// handles. unique_ptr does not call it for null.
template <auto Free>
struct Freer {
    void operator()(auto* resource) const { Free(resource); }
};

// The library is set up only in a game that sends something.
struct CurlLibrary {
    CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlLibrary() { curl_global_cleanup(); }
};

class Transfer {
public:
    explicit Transfer(const HttpMessage& message) {
        CURL* easy = _easy.get();
        // libcurl keeps a pointer to this list and does not copy it, so a member owns it for the
        // life of the handle.
        _headers.reset(curl_slist_append(nullptr, ("Content-Type: " + message.contentType).c_str()));
        curl_easy_setopt(easy, CURLOPT_URL, message.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers.get());
        if (!message.body.empty()) {
            // The size must be set before the body is copied; otherwise libcurl measures the body
            // with strlen and stops at a zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(message.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, message.body.data());
        }
        // CURLOPT_CUSTOMREQUEST changes only the word sent. Without this option, libcurl would
        // wait for a body that a HEAD reply does not have.
        curl_easy_setopt(easy, CURLOPT_NOBODY, static_cast<long>(message.verb == "HEAD"));
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, message.verb.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Statuses of 400 and above end as a failed transfer, which is how they reach the reply's
        // error.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Giving up must not wait for a name look-up that hangs.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // From here libcurl holds addresses inside this object, so it must stay where it is;
        // copying is deleted for that reason.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _error);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &_reply.text);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_multi_add_handle(_multi.get(), easy);
    }
    Transfer(const Transfer&) = delete;
    // The easy handle has to leave the multi handle before the members' deleters clean up either
    // of them.
    ~Transfer() { curl_multi_remove_handle(_multi.get(), _easy.get()); }

    // Does what can be done without waiting. Gives the reply once the exchange is over.
    const HttpReply* Advance() {
        int running = 0, queued = 0;
        if (const CURLMcode code = curl_multi_perform(_multi.get(), &running); code != CURLM_OK) {
            _reply.error = curl_multi_strerror(code);
            return &_reply;
        }
        // Only one handle was added, so one message at most is expected; null means that the
        // exchange is still running.
        const CURLMsg* ended = curl_multi_info_read(_multi.get(), &queued);
        // The buffer holds the more detailed text, but libcurl may leave it empty; the generic
        // text for the code then stands in.
        if (ended && ended->data.result != CURLE_OK)
            _reply.error = _error[0] ? _error : curl_easy_strerror(ended->data.result);
        return ended ? &_reply : nullptr;
    }

private:
    // libcurl passes 1 as the unnamed size, so `count` is the number of bytes.
    static size_t Receive(char* bytes, size_t, size_t count, void* reply) {
        std::string& text = *static_cast<std::string*>(reply);
        // Taking fewer bytes than offered makes libcurl abort with a write error.
        if (text.size() + count > MaxReplyBytes)
            return 0;
        text.append(bytes, count);
        return count;
    }

    char _error[CURL_ERROR_SIZE] = {};
    HttpReply _reply;
    // Members are destroyed in reverse order: the easy handle, the multi handle, then the headers
    // and buffers they point to.
    std::unique_ptr<curl_slist, Freer<curl_slist_free_all>> _headers;
    std::unique_ptr<CURLM, Freer<curl_multi_cleanup>> _multi{curl_multi_init()};
    std::unique_ptr<CURL, Freer<curl_easy_cleanup>> _easy{curl_easy_init()};
};

} // namespace

Task<HttpReply> SendHttp(HttpMessage message) {
    Engine::Service<CurlLibrary>();
    const Clock& clock = Engine::Current().GetClock();
    const double deadline = clock.ElapsedSeconds() + message.timeoutSeconds;
    Transfer transfer(message);
    while (true) {
        // Asked before the deadline, so a reply that arrives in the last frame still counts. The
        // reply is copied out, as the pointer leads into `transfer`.
        if (const HttpReply* reply = transfer.Advance())
            co_return *reply;
        // A time-out of zero or less means no limit. Text received so far is discarded.
        if (message.timeoutSeconds > 0 && clock.ElapsedSeconds() >= deadline)
            co_return {.error = "Request timeout"};
        co_await NextFrame();
    }
}

std::string RewriteUrl(const std::string& url, const std::string& host, const std::string& query) {
    const std::unique_ptr<CURLU, Freer<curl_url_cleanup>> parts(curl_url());
    // Each later step runs only if the ones before it succeeded, so `code` keeps the first failure
    // for the exception.
    CURLUcode code = curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0);
    if (code == CURLUE_OK && !host.empty())
        code = curl_url_set(parts.get(), CURLUPART_HOST, host.c_str(), 0);
    if (code == CURLUE_OK && !query.empty())
        code = curl_url_set(parts.get(), CURLUPART_QUERY, query.c_str(), 0);
    char* text = nullptr;
    if (code == CURLUE_OK)
        code = curl_url_get(parts.get(), CURLUPART_URL, &text, 0);
    if (code != CURLUE_OK)
        throw ArgumentError("Cannot use the URL {}: {}", url, curl_url_strerror(code));
    // The string is copied before the temporary owner frees libcurl's text.
    return std::unique_ptr<char, Freer<curl_free>>(text).get();
}

// Works byte by byte: "a b&c" becomes "a+b%26c", and a two-byte UTF-8 letter becomes two escapes.
// The cast keeps bytes above 127 from being formatted as negative numbers.
std::string FormEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const bool isAlphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (isAlphanumeric || c == '-' || c == '_' || c == '.' || c == '*')
            encoded += c;
        else
            encoded += c == ' ' ? "+" : fmt::format("%{:02x}", static_cast<unsigned char>(c));
    }
    return encoded;
}

} // namespace ember::services
