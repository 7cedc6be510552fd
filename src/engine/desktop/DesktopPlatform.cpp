/*
 * Serves the data folder, the clipboard and links through SDL; a missing folder throws, while a
 * failed clipboard write or link is only logged.
 */
#include "engine/desktop/DesktopPlatform.h"

#include "base/Error.h"
#include "base/Log.h"

#include <SDL.h>

#include <memory>

namespace ember::inline engine {

std::string DesktopPlatform::DefaultDataFolder(const std::string& name) {
    // The XDG rules demand an absolute path, so a relative one is passed over in favour of HOME.
    if (const char* data = SDL_getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/" + name;
    if (const char* home = SDL_getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + name;
    throw Error("no data folder: neither XDG_DATA_HOME nor HOME is set");
}

std::string DesktopPlatform::Clipboard() const {
    // SDL hands over a buffer that the caller must release with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void DesktopPlatform::SetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Error("Cannot write to the clipboard: {}", SDL_GetError());
}

void DesktopPlatform::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Error("Cannot open {}: {}", url, SDL_GetError());
}

} // namespace ember::inline engine
