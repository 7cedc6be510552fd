#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ember::inline engine {

// What the game was doing, as named texts, for whoever has to make sense of a crash. Owned by the platform.
class CrashReport {
public:
    CrashReport() = default;
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;
    ~CrashReport();

    void SetMetadata(const std::string& key, std::string value);
    // Empty when the key was never set.
    std::string Metadata(std::string_view key) const;

    // From now on, and while this report lives, a fatal signal prints the metadata before it takes its usual course.
    void PrintOnCrash();

private:
    static void OnFatalSignal(int number);

    std::map<std::string, std::string, std::less<>> _metadata;
    std::string _text; // kept ready, since a signal handler cannot allocate
};

} // namespace ember::inline engine
