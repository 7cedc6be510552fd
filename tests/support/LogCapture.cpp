/*
 * Sorts log lines by level while it is registered as a sink, and turns errors still held at its
 * end into test failures.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

namespace ember::test {

LogCapture::LogCapture() {
    Log::AddSink(*this);
}

LogCapture::~LogCapture() {
    // Leaves the log first, so that nothing is added to the errors while they are read.
    Log::RemoveSink(*this);
    for (const std::string& error : _errors)
        ADD_FAILURE() << "Logged: " << error;
}

std::vector<std::string> LogCapture::TakeErrors() {
    return std::exchange(_errors, {});
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    (level == LogLevel::Error ? _errors : level == LogLevel::Warning ? _warnings : _infos).emplace_back(line);
}

void LogCapture::ForgetWarningsAndInfos() {
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    // Errors are left alone, as they still have to fail the test.
    std::vector<std::string>().swap(_warnings);
    std::vector<std::string>().swap(_infos);
}

} // namespace ember::test
