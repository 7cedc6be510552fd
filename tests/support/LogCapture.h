#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace ember::test {

// Collects the log while it exists. An error line that the test has not taken by the end fails the test.
class LogCapture final : private LogSink {
public:
    LogCapture();
    ~LogCapture();

    std::vector<std::string> TakeErrors();
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::vector<std::string>& Infos() const { return _infos; }
    // Lets go of the warnings and information lines, which a long test would otherwise count as its own memory.
    void ForgetWarningsAndInfos();

private:
    void Write(LogLevel level, std::string_view line) override;

    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    std::vector<std::string> _infos;
};

} // namespace ember::test
