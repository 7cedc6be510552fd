#pragma once

#include "engine/platform/Platform.h"

namespace ember::inline engine {

// The platform of a Linux desktop. Its clipboard works while a Window is open.
class DesktopPlatform final : public Platform {
public:
    using Platform::Platform;

    // $XDG_DATA_HOME/name, or the same under ~/.local/share. Creates nothing.
    static std::string DefaultDataFolder(const std::string& name);

    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;
    void OpenUrl(const std::string& url) override;
};

} // namespace ember::inline engine
