/*
 * Builds a snapshot of the machine from the system's uname call, the Android device helper, the
 * screen and the graphics device. OfThisMachine reads them afresh on each call and keeps no state.
 * Sources that may give no answer are replaced by default values, so the description is always
 * complete in form.
 */
#include "services/analytics/DeviceDescription.h"

#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "foundation/DeviceInfo.h"
#include "foundation/Language.h"

#include <string_view>
#include <sys/utsname.h>

namespace ember::services {
namespace {

// Named in English, as journals name a device's language.
std::string_view SystemLanguageName() {
    constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},  {"de", "German"},     {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"}, {"fr", "French"},     {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
        {"nb", "Norwegian"}, {"nl", "Dutch"},      {"pl", "Polish"},  {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},   {"sk", "Slovak"},     {"sv", "Swedish"}, {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // The code has to match a table entry exactly: "en" gives "English", but a code with a region
    // such as "en-US" would give "Unknown". The returned view stays valid after the table goes out
    // of scope, because it points at a string literal.
    const std::string_view code = LanguageUtils::GetSystemLanguageCode();
    for (const auto& [known, name] : Names) {
        if (code == known)
            return name;
    }
    return "Unknown";
}

} // namespace

DeviceDescription DeviceDescription::OfThisMachine() {
    // GL ES tells neither a vendor's number nor its memory. The last two figures are those that version 3.0 promises.
    constexpr int VendorId = 0, GuaranteedTextureSize = 2048, ShaderLevel = 30;

    // Zeroed first, so that its texts are empty strings if uname fills in nothing.
    utsname system{};
    uname(&system);
    const HardwareInfo hardware = AndroidDeviceInfoHelper::TryGetHardwareInfo().value_or(HardwareInfo());
    const Screen& screen = GetScreen();
    // Designated initialisers must follow the order in which the struct declares its fields.
    // GraphicsMemoryMb is not named and so keeps its default of 0. The processor falls back to
    // uname's machine name when the chip is unknown. The diagonal is the pixel diagonal divided by
    // the density: 1600 x 1200 at 200 dpi is 2000 / 200 = 10 inches, and a density of 0 gives 0
    // instead of a division by zero.
    return {
        .Platform = std::string(RuntimePlatformExtensions::ToNormalizedString(RuntimePlatformExtensions::Current)),
        .OperatingSystem = fmt::format("{} {}", system.sysname, system.release),
        .Model = hardware.Model,
        .Name = hardware.Product,
        .Language = std::string(SystemLanguageName()),
        .Processor = hardware.Soc.empty() ? system.machine : hardware.Soc,
        .Graphics = fmt::format("{} : {}", Rendering().Device().Name(), VendorId),
        .Resolution = fmt::format("{} x {} @ {}Hz", screen.Width(), screen.Height(), screen.RefreshRate()),
        .SystemMemoryMb = AndroidDeviceInfoHelper::TryGetRamInfo().value_or(RamInfo()).TotalMb,
        .MaxTextureSize = GuaranteedTextureSize,
        .ShaderLevel = ShaderLevel,
        .DiagonalInches = screen.Dpi() > 0 ? glm::length(Vec2(screen.Size())) / screen.Dpi() : 0,
        .Dpi = screen.Dpi(),
    };
}

} // namespace ember::services
