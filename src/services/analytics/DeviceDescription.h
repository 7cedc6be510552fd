#pragma once

#include <string>

namespace ember::services {

// The machine, as analytics describes it. What the system does not tell is empty or 0.
struct DeviceDescription {
    static DeviceDescription OfThisMachine();

    std::string Platform;
    std::string OperatingSystem;
    std::string Model;
    std::string Name;
    std::string Language;
    std::string Processor;
    std::string Graphics;
    std::string Resolution;
    int SystemMemoryMb = 0;
    int GraphicsMemoryMb = 0;
    int MaxTextureSize = 0;
    int ShaderLevel = 0;
    float DiagonalInches = 0;
    float Dpi = 0;
};

} // namespace ember::services
