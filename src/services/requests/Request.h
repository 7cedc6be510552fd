#pragma once

#include "base/Task.h"
#include "services/TextMap.h"

namespace ember::services {

struct HttpMessage;

enum class RequestMethod { Get, Head, Post, Put, Create, Delete };

namespace ContentTypes {
inline constexpr char TextPlain[] = "text/plain";
inline constexpr char ApplicationJson[] = "application/json";
} // namespace ContentTypes

// An HTTP request that is tried several times, each on the next mirror. Once there are mirrors, the URL's own host is
// never contacted. Whoever runs it keeps it until it ends.
class Request : public Object {
public:
    using Callback = Delegate<void(const std::string&)>;

    explicit Request(std::string uri) : _uri(std::move(uri)) {}

    Request& SetMethod(RequestMethod method) { return Set(_method, method); }
    Request& SetParameters(TextMap parameters) { return Set(_parameters, std::move(parameters)); }
    // A form with any pair is the body, whatever the content.
    Request& SetForm(TextMap form) { return Set(_form, std::move(form)); }
    Request& SetContent(std::string content) { return Set(_content, std::move(content)); }
    Request& SetContentType(std::string contentType) { return Set(_contentType, std::move(contentType)); }
    // The first attempt goes to a random one.
    Request& SetMirrors(std::vector<std::string> hosts);
    // The number of attempts in all.
    Request& SetReattempts(int count) { return Set(_reattempts, count); }
    Request& SetTimeout(int seconds) { return Set(_timeout, seconds); }
    // Adds a short checksum of what has been set so far to the query. It proves no secret.
    Request& Sign();

    // Ends with one call: of `onSuccess` with the reply, or of `onFailure` with the last attempt's error.
    Task<> ExecuteAsync(Callback onSuccess, Callback onFailure);

private:
    template <class T>
    Request& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }

    HttpMessage CreateRequest() const;
    std::string CreateUri() const;
    void UseNextMirror();

    std::string _uri;
    std::vector<std::string> _mirrors;
    int _mirrorIndex = -1;
    RequestMethod _method = RequestMethod::Get;
    TextMap _parameters;
    TextMap _form;
    std::string _content;
    std::string _contentType;
    int _reattempts = 3;
    int _timeout = 10;
};

} // namespace ember::services
