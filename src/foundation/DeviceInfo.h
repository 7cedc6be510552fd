#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ember::inline foundation {

// In mebibytes.
struct RamInfo {
    int TotalMb = 0;
    int AvailableMb = 0;
    // Below this much free memory the system starts to reclaim in earnest.
    int ThresholdMb = 0;
};

struct DisplayInfo {
    int Width = 0;
    int Height = 0;
    int Dpi = 0;
    // 1 at 160 dots per inch.
    float DpiScale = 0;
};

// What the system does not tell is empty.
struct HardwareInfo {
    std::string Model, Soc, SocExt, Brand, Device, Product, Display, Manufacturer;
};

// Facts about the device, in Android's terms. A desktop has no API level, and answers the rest from its kernel and its
// window. A failure is logged as an error and gives nothing.
namespace AndroidDeviceInfoHelper {

std::optional<int> TryGetApiVersion();
std::optional<RamInfo> TryGetRamInfo();
std::optional<DisplayInfo> TryGetDisplayInfo();
std::optional<HardwareInfo> TryGetHardwareInfo();

// The chip's name, in capitals, from the text of /proc/cpuinfo. Empty where that has no hardware line.
std::string GetSocFromCpuInfo(std::string_view cpuInfo);

} // namespace AndroidDeviceInfoHelper

enum class RuntimePlatform { MacEditor, WindowsEditor, MacOS, Windows, IPhone, Android, Linux };

namespace RuntimePlatformExtensions {

inline constexpr RuntimePlatform Current = RuntimePlatform::Linux;

// The name that analytics report.
std::string_view ToNormalizedString(RuntimePlatform self);

} // namespace RuntimePlatformExtensions

} // namespace ember::inline foundation
