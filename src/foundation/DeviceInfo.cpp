/*
 * Gathers memory, display and hardware facts from kernel files, uname and the screen. Those
 * queries run inside Try, which turns a thrown Error into a log entry and an empty optional, so
 * their helpers can simply throw. Facts that may be absent go through ReadOptional instead and
 * come back as empty text.
 */
#include "foundation/DeviceInfo.h"

#include "base/Error.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace ember::inline foundation {
namespace {

constexpr int64_t KibibytesInMebibyte = 1024;
constexpr float BaselineDpi = 160;

// Catches Error and what derives from it; other exceptions pass through to the caller.
template <class Read>
auto Try(std::string_view failurePrefix, Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const Error& error) {
        Log::Error("{}{}", failurePrefix, error.what());
        return std::nullopt;
    }
}

// For facts that not every machine has.
std::string ReadOptional(const std::string& path) {
    // Checking access first keeps an absent file from failing the whole query.
    return access(path.c_str(), R_OK) == 0 ? std::string(Trim(ReadFile(path))) : "";
}

// From a line such as "MemTotal:   5767168 kB".
int Mebibytes(std::string_view memInfo, std::string_view label) {
    const size_t line = memInfo.find(label);
    if (line == memInfo.npos)
        throw InvalidDataError("the system does not report {}", label);
    const std::string_view rest = Trim(memInfo.substr(line + label.size()));
    // The kernel's kB are units of 1024 bytes, so 5767168 gives 5632. The division comes before
    // the narrowing to int and drops any part of a mebibyte.
    return static_cast<int>(ParseNumber<int64_t>(rest.substr(0, rest.find(' '))) / KibibytesInMebibyte);
}

} // namespace

namespace AndroidDeviceInfoHelper {

std::optional<int> TryGetApiVersion() {
    Log::Error("AndroidDeviceInfoHelper API version error: this is not an Android device");
    return std::nullopt;
}

std::optional<RamInfo> TryGetRamInfo() {
    return Try("AndroidDeviceInfoHelper RAM info error: ", [] {
        const std::string memInfo = ReadFile("/proc/meminfo");
        // An unreadable threshold counts as 0 and does not cost the caller the other two figures.
        const int64_t threshold = TryParseNumber<int64_t>(ReadOptional("/proc/sys/vm/min_free_kbytes")).value_or(0);
        return RamInfo{Mebibytes(memInfo, "MemTotal:"), Mebibytes(memInfo, "MemAvailable:"),
                       static_cast<int>(threshold / KibibytesInMebibyte)};
    });
}

std::optional<DisplayInfo> TryGetDisplayInfo() {
    return Try("AndroidDeviceInfoHelper display info error: ", [] {
        const Screen& screen = GetScreen();
        // The scale is a plain ratio: 320 dots per inch give 2.
        return DisplayInfo{screen.Width(), screen.Height(), SaturatingCast(screen.Dpi()), screen.Dpi() / BaselineDpi};
    });
}

std::optional<HardwareInfo> TryGetHardwareInfo() {
    return Try("AndroidDeviceInfoHelper hardware info error: ", [] {
        utsname system{};
        if (uname(&system) != 0)
            throw Error("the system does not name itself");
        const auto firmware = [](const char* field) { return ReadOptional(std::string("/sys/class/dmi/id/") + field); };
        // Has a Try of its own, so that a failure here leaves only SocExt empty and the other
        // fields still reach the caller.
        const auto soc = Try("AndroidDeviceInfoHelper SoC from CPU info error: ",
                             [] { return GetSocFromCpuInfo(ReadFile("/proc/cpuinfo")); });
        return HardwareInfo{.Model = firmware("product_name"),
                            .Soc = system.machine,
                            .SocExt = soc.value_or(""),
                            .Brand = firmware("board_vendor"),
                            .Device = firmware("board_name"),
                            .Product = firmware("product_family"),
                            .Display = system.release,
                            .Manufacturer = firmware("sys_vendor")};
    });
}

std::string GetSocFromCpuInfo(std::string_view cpuInfo) {
    // Upper-casing the whole text first lets the label match in any case, and is why the name
    // comes out in capitals.
    for (std::string line : StringUtils::Split(StringUtils::ToUpper(cpuInfo), "\n")) {
        if (line.find("HARDWARE") == line.npos)
            continue;
        // Strips the label and its punctuation: "HARDWARE\t: ABC12" becomes " ABC12", and the trim
        // below removes the space. The first matching line decides, even if nothing is left of it.
        for (const std::string_view noise : {"HARDWARE", "\t", ":"})
            line = StringUtils::Replace(line, noise, "");
        return std::string(Trim(line));
    }
    return {};
}

} // namespace AndroidDeviceInfoHelper

std::string_view RuntimePlatformExtensions::ToNormalizedString(RuntimePlatform self) {
    switch (self) {
    case RuntimePlatform::MacEditor:
    case RuntimePlatform::WindowsEditor: return "Editor";
    case RuntimePlatform::MacOS: return "MacOS";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::IPhone: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::Linux: return "Linux";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    throw OutOfRangeError("self is no known platform: {}", static_cast<int>(self));
}

} // namespace ember::inline foundation
