#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ember::inline base {
class Clock;
}

namespace ember::inline engine {

struct EngineSetup {
    // Searched in order, so an earlier folder's asset hides a later one's.
    std::vector<std::string> contentFolders;
    // Where saves and preferences are kept.
    std::string dataFolder;
    // Outlives the engine.
    const Clock* clock = nullptr;
    // Whether drawings are rasterised on the worker threads as soon as they load (`Sprite::RasterizeAhead`) rather
    // than when first drawn: for a game in a window, which draws most of what it loads.
    bool rasterizeAhead = false;
};

// Owns the scenes, the assets and every service, and runs the frame. There is one at a time, and all state that would
// otherwise be global is one of its services, so nothing leaks from one game or test into the next.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    Engine(const Engine&) = delete;
    ~Engine();

    static bool Exists() { return _current != nullptr; }
    static Engine& Current();

    // The engine's one `T`: made on first use if it can be, and otherwise given with `Provide`. Services go in the
    // reverse order of their making, after the scenes. For the main thread only.
    template <class T>
    static T& Service() {
        if (T* service = FindService<T>())
            return *service;
        if constexpr (std::is_default_constructible_v<T>)
            return Current().Provide<T>(std::make_shared<T>());
        else
            ThrowNoService(typeid(T));
    }

    // Null when there is no such service yet, or no longer.
    template <class T>
    static T* FindService() {
        return static_cast<T*>(_slot<T>);
    }

    template <class T>
    T& Provide(std::shared_ptr<T> service) {
        _slot<T> = service.get();
        _services.push_back({&_slot<T>, std::move(service)});
        return *FindService<T>();
    }

    const Clock& GetClock() const { return *_setup.clock; }
    const std::string& DataFolder() const { return _setup.dataFolder; }
    bool RasterizesAhead() const { return _setup.rasterizeAhead; }

    // One frame, `seconds` of real time after the last.
    void Step(float seconds);

    // Tells the components. No frames are stepped while paused.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // The game asks with `RequestQuit`; whoever runs the frames then calls `Quit`, which is a pause, then a quit.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    void Quit();

private:
    struct OwnedService {
        void** slot;
        std::shared_ptr<void> service;
    };

    [[noreturn]] static void ThrowNoService(const std::type_info& type);

    static inline Engine* _current = nullptr;
    template <class T>
    static inline void* _slot = nullptr;

    EngineSetup _setup;
    std::vector<OwnedService> _services;
    bool _paused = false;
    bool _quitRequested = false;
    bool _hasQuit = false;
};

} // namespace ember::inline engine
