#include "services/analytics/DeviceDescription.h"

#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "foundation/DeviceInfo.h"

#include <sys/utsname.h>

namespace ember::services {

DeviceDescription DeviceDescription::OfThisMachine() {
    // GL ES tells neither a vendor's number nor its memory. The last two figures are those that version 3.0 promises.
    constexpr int VendorId = 0, GuaranteedTextureSize = 2048, ShaderLevel = 30;

    utsname system{};
    uname(&system);
    const HardwareInfo hardware = AndroidDeviceInfoHelper::TryGetHardwareInfo().value_or(HardwareInfo());
    const Screen& screen = GetScreen();
    return {
        .Platform = std::string(RuntimePlatformExtensions::ToNormalizedString(RuntimePlatformExtensions::Current)),
        .OperatingSystem = fmt::format("{} {}", system.sysname, system.release),
        .Model = hardware.Model,
        .Name = hardware.Product,
        .Language = "English",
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
