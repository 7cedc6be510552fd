/*
 * Keeps the crash text ready and prints it from a signal handler, which reaches the report through
 * a file-wide pointer. The earlier signal actions are saved on installing and put back on a crash
 * or when the printing report dies.
 */
#include "engine/platform/CrashReport.h"

#include <array>
#include <csignal>
#include <unistd.h>

namespace ember::inline engine {
namespace {

constexpr std::array FatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Null exactly while no handlers are installed through a report.
const CrashReport* printedReport = nullptr;
std::array<struct sigaction, FatalSignals.size()> previousActions;

void RestoreHandlers() {
    for (size_t i = 0; i < FatalSignals.size(); ++i)
        sigaction(FatalSignals[i], &previousActions[i], nullptr);
}

} // namespace

CrashReport::~CrashReport() {
    if (printedReport == this) {
        RestoreHandlers();
        printedReport = nullptr;
    }
}

void CrashReport::SetMetadata(const std::string& key, std::string value) {
    _metadata[key] = std::move(value);
    std::string text = "The game crashed.\n";
    for (const auto& [name, entry] : _metadata)
        text += "  " + name + ": " + entry + "\n";
    // Rebuilt at every change, in key order, so the handler only has to write bytes.
    _text = std::move(text);
}

std::string CrashReport::Metadata(std::string_view key) const {
    const auto entry = _metadata.find(key);
    return entry == _metadata.end() ? std::string() : entry->second;
}

void CrashReport::PrintOnCrash() {
    // Installing twice would save our own handler as the previous action, and restoring would then
    // bring it back.
    if (!printedReport) {
        struct sigaction action{};
        action.sa_handler = &OnFatalSignal;
        action.sa_flags = SA_ONSTACK;
        for (size_t i = 0; i < FatalSignals.size(); ++i)
            sigaction(FatalSignals[i], &action, &previousActions[i]);
    }
    printedReport = this;
}

void CrashReport::OnFatalSignal(int number) {
    // Must come before the raise, so that the signal meets its earlier action instead of this
    // handler.
    RestoreHandlers();
    [[maybe_unused]] const auto written =
        write(STDERR_FILENO, printedReport->_text.data(), printedReport->_text.size());
    raise(number);
}

} // namespace ember::inline engine
