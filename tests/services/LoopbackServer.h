#pragma once

#include <string>
#include <vector>

namespace ember::test {

// A real HTTP server on 127.0.0.1 that works only inside `Poll`, so a test needs no thread.
class LoopbackServer {
public:
    static constexpr char Ok[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    static constexpr char Silence[] = "";

    LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int Port() const { return _port; }
    // While it is down, connections are refused.
    void SetUp(bool up);
    // Takes what has arrived, waiting a millisecond at most, and answers each whole request with `Answer`.
    void Poll();

    std::string Answer = Ok;
    std::vector<std::string> Requests;

private:
    struct Connection {
        int socket;
        std::string received;
    };

    int _listener = -1;
    int _port = 0;
    std::vector<Connection> _connections;
};

} // namespace ember::test
