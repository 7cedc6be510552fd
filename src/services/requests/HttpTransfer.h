#pragma once

#include "base/Task.h"

#include <string>

namespace ember::services {

struct HttpMessage {
    std::string url;
    std::string verb;
    std::string contentType;
    std::string body;
    int timeoutSeconds = 0;
};

struct HttpReply {
    std::string text;
    // Empty when the server answered with a status below 400.
    std::string error;
};

// One exchange with a server, advanced once a frame and never blocking one. Certificates are checked, and the time-out
// runs on the engine's clock.
Task<HttpReply> SendHttp(HttpMessage message);

// `url` with another host, unless `host` is empty, and another query, unless `query` is. Throws for a malformed URL.
std::string RewriteUrl(const std::string& url, const std::string& host, const std::string& query);
// As in a web form: a space is "+", and reserved characters are percent escapes.
std::string FormEncode(std::string_view text);

} // namespace ember::services
