/*
 * Answers HTTP requests with a canned text over non-blocking sockets, all from within `Poll`. Each
 * connection gathers bytes until its request is whole, is recorded, and is then answered and
 * closed or left hanging.
 */
#include "LoopbackServer.h"

#include "base/Error.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace ember::test {
namespace {

// A request is whole once the blank line and the announced body are there: with the head ending at
// 100 and a length of 7, from 111 bytes on. Without a `Content-Length` in the head the body counts
// as empty.
bool IsWhole(const std::string& request) {
    const size_t headEnd = request.find("\r\n\r\n"), length = request.find("Content-Length: ");
    const size_t bodySize = length < headEnd ? std::stoul(request.substr(length + 16)) : 0;
    return headEnd != std::string::npos && request.size() >= headEnd + 4 + bodySize;
}

} // namespace

LoopbackServer::LoopbackServer() {
    SetUp(true);
}

LoopbackServer::~LoopbackServer() {
    close(_listener);
    for (const Connection& connection : _connections)
        close(connection.socket);
}

void LoopbackServer::SetUp(bool up) {
    // A server that is down stays bound to its port, so that no other test takes it.
    if (_listener >= 0)
        close(_listener);
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const int on = 1;
    // Lets the same port be bound again while old connections on it are still winding down.
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port is 0 the first time, so the system picks a free one; `getsockname` reports it, and
    // later calls bind to it again.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(_port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    if (bind(_listener, general, size) != 0 || getsockname(_listener, general, &size) != 0 ||
        (up && listen(_listener, 8) != 0))
        throw Error("The loopback server cannot start.");
    _port = ntohs(address.sin_port);
}

void LoopbackServer::Poll() {
    pollfd waiting{_listener, POLLIN, 0};
    poll(&waiting, 1, 1);
    if (const int socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK); socket >= 0)
        _connections.push_back({socket, {}});

    std::erase_if(_connections, [this](Connection& connection) {
        char buffer[1 << 14];
        const ssize_t count = read(connection.socket, buffer, sizeof buffer);
        // Nothing new to read, a closed peer or an unfinished request all keep the connection for
        // a later poll or the destructor.
        if (count <= 0 || !IsWhole(connection.received.append(buffer, count)))
            return false;
        // Recorded before the check for silence, so tests can count unanswered requests too.
        Requests.push_back(connection.received);
        if (Answer == Silence)
            return false;
        // Without `MSG_NOSIGNAL`, a client that has already hung up would end the whole process
        // with SIGPIPE.
        send(connection.socket, Answer.data(), Answer.size(), MSG_NOSIGNAL);
        close(connection.socket);
        return true;
    });
}

} // namespace ember::test
