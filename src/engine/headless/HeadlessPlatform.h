#pragma once

#include "engine/platform/Platform.h"

#include <vector>

namespace ember::inline engine {

// The platform of tests and scripted plays: it remembers what it is asked, and disturbs nobody's desktop.
class HeadlessPlatform final : public Platform {
public:
    using Platform::Platform;

    std::string Clipboard() const override { return _clipboard; }
    void SetClipboard(const std::string& text) override { _clipboard = text; }
    void OpenUrl(const std::string& url) override { _openedUrls.push_back(url); }

    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    std::string _clipboard;
    std::vector<std::string> _openedUrls;
};

} // namespace ember::inline engine
