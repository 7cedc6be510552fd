#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ember::inline engine {

class Input;
class Screen;

struct WindowOptions {
    std::string title;
    // 0 asks for the largest 2:3 window that sits comfortably on the display.
    int width = 0;
    int height = 0;
    // No display is needed and none is used; the picture can only be read back.
    bool offscreen = false;
};

// The game's window, with an OpenGL ES 3 context that is current for as long as it lives. One at a time, and it must
// outlive whatever holds GL objects. On screen it also turns SIGTERM and SIGINT into a request to close.
class Window {
public:
    // Throws, with a message fit for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const WindowOptions& options);
    ~Window();

    // Feeds what the player did since the last call. While minimised it waits a moment for something to happen.
    void PollEvents(Input& input);
    void Measure(Screen& screen) const;
    void Present();

    bool IsMinimized() const { return _minimized; }
    bool CloseRequested() const { return _closeRequested; }

private:
    struct Video {
        explicit Video(bool offscreen);
        Video(const Video&) = delete;
        ~Video();
    };

    void Dispatch(const SDL_Event& event, Input& input);

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _surface;
    std::unique_ptr<void, void (*)(void*)> _context;
    bool _minimized = false;
    bool _closeRequested = false;
};

} // namespace ember::inline engine
