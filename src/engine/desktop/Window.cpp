/*
 * Opens an SDL window with an OpenGL ES 3 context and feeds its events to the game's input. Video
 * has to be set up first, since its hints choose the display driver that the window and context
 * are then made with. In use, events are polled, the screen's measurements are read and the
 * finished picture is presented. Mouse positions are turned into pixels counted from the bottom
 * left before they are passed on.
 */
#include "engine/desktop/Window.h"

#include "base/Error.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <optional>

namespace ember::inline engine {
namespace {

constexpr int SmallestSide = 240;
constexpr int FallbackHeight = 810;
constexpr int MinimizedWaitMilliseconds = 200;

[[noreturn]] void Fail(const std::string& what) {
    throw Error("{} ({})", what, SDL_GetError());
}

// Graphics drivers keep memory in their globals, which the leak check reports as lost once the driver is unloaded.
void KeepDriversLoaded() {
#if __has_feature(address_sanitizer)
    // RTLD_NOLOAD finds just what is already loaded, and RTLD_NODELETE keeps it in memory from
    // then on. So this must run after the context is made, when the driver has been loaded.
    // Returning 0 carries on to the next library.
    const auto keep = [](dl_phdr_info* library, size_t, void*) {
        dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
    };
    dl_iterate_phdr(keep, nullptr);
#endif
}

// A variable set to an empty string counts as not set.
bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Left to itself SDL falls back on drivers that show nothing, and the game would run unseen.
const char* DisplayDrivers() {
    // SDL tries the drivers in the order listed, so with both displays present X11 comes first and
    // Wayland is the fallback.
    if (IsSet("DISPLAY"))
        return IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
    if (IsSet("WAYLAND_DISPLAY"))
        return "wayland";
    throw Error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

int DefaultHeight() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return FallbackHeight;
    // Takes nine tenths of the largest 2:3 window that fits. A usable area of 1366x728 gives 655,
    // lowered to 654 so that it divides by 3 and the width, 436, is exact. On an upright 1080x1920
    // screen the width is the limit: 1620, then 1458.
    const int height = std::min(usable.h, usable.w * 3 / 2) * 9 / 10;
    return height - height % 3;
}

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
    }
}

// SDL counts points from the top, and on a dense display a point is several pixels.
Vec2 ToPixels(SDL_Window* window, int x, int y) {
    Vec2Int points, pixels;
    SDL_GetWindowSize(window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // Half a point is added to aim at the middle of the point clicked. In a window 600 points and
    // 1200 pixels high, y = 0 becomes 599.5 * 2 = 1199, near the top edge.
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(pixels) / Vec2(points);
}

} // namespace

Window::Video::Video(bool offscreen) {
    // Hints must be in place before SDL_Init. The offscreen choice overrides even the
    // SDL_VIDEODRIVER variable, which otherwise wins over the drivers picked here.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (!IsSet("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers());
    // With its handlers installed, SDL turns an interrupt from the terminal into SDL_QUIT;
    // offscreen, the signal keeps its usual effect.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Fail("cannot open the display");
}

Window::Video::~Video() {
    // The window and the context must be gone by now, so _video has to be declared before them in
    // Window.
    SDL_Quit();
}

Window::Window(const WindowOptions& options)
    : _video(options.offscreen), _surface(nullptr, &SDL_DestroyWindow), _context(nullptr, &SDL_GL_DeleteContext) {
    // These attributes are read when the window and context are created, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The screen's picture is drawn in the window's own buffers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // A size of 0 or less means unset. A height of 900 alone gives a width of 600, while a width
    // alone keeps the default height.
    const int height = options.height > 0 ? options.height : DefaultHeight();
    const int width = options.width > 0 ? options.width : height * 2 / 3;
    _surface.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_surface)
        Fail("cannot open a window with OpenGL ES 3");
    _context.reset(SDL_GL_CreateContext(_surface.get()));
    if (!_context)
        Fail("OpenGL ES 3 is not available");
    KeepDriversLoaded();
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(_surface.get(), SmallestSide, SmallestSide);
        SDL_GL_SetSwapInterval(1); // where the driver refuses, the frame limiter alone sets the pace
    }
}

Window::~Window() = default;

void Window::PollEvents(Input& input) {
    // Keeps a hidden game from spinning: it sleeps until an event arrives or the time is up.
    // Passing null leaves the event in the queue for the loop below.
    if (_minimized)
        SDL_WaitEventTimeout(nullptr, MinimizedWaitMilliseconds);
    for (SDL_Event event; SDL_PollEvent(&event);)
        Dispatch(event, input);
}

void Window::Dispatch(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT: _closeRequested = true; break;
    case SDL_MOUSEMOTION: input.Move(ToPixels(_surface.get(), event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.Press(ToPixels(_surface.get(), event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.Release(ToPixels(_surface.get(), event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: input.TurnWheel(event.wheel.preciseY); break;
    case SDL_KEYDOWN:
        if (const auto key = ToKey(event.key.keysym.sym))
            input.PressKey(*key);
        break;
    case SDL_KEYUP:
        if (const auto key = ToKey(event.key.keysym.sym))
            input.ReleaseKey(*key);
        break;
    case SDL_TEXTINPUT: input.Type(event.text.text); break;
    case SDL_WINDOWEVENT:
        // The flags are read afresh at each window event, so hiding, minimizing and restoring need
        // no cases of their own.
        _minimized = SDL_GetWindowFlags(_surface.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
        // From here on the release of a held key or button may go to another window and never
        // arrive.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || _minimized)
            input.Interrupt();
        break;
    }
}

// The display is looked up at each call, so a window moved to another monitor gets that one's
// values. Where SDL cannot tell the refresh rate or the density, the screen keeps what it had.
void Window::Measure(Screen& screen) const {
    int width, height;
    SDL_GL_GetDrawableSize(_surface.get(), &width, &height);
    screen.Resize(width, height);

    const int display = SDL_GetWindowDisplayIndex(_surface.get());
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(display, &mode) == 0)
        screen.SetRefreshRate(mode.refresh_rate);
    // This is the horizontal density; the diagonal and vertical ones are not asked for.
    if (float dpi = 0; SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 0)
        screen.SetDpi(dpi);
}

void Window::Present() {
    // May block until the next screen refresh when the driver has accepted the swap interval of 1.
    SDL_GL_SwapWindow(_surface.get());
}

} // namespace ember::inline engine
