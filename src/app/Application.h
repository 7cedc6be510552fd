#pragma once

#include "app/DataFolderLock.h"
#include "base/Delegate.h"
#include "base/Handle.h"
#include "engine/Engine.h"

namespace ember::inline engine {
class SceneObject;
} // namespace ember::inline engine

namespace ember::app {

// One run of the game on one data folder: the engine with the first scene loaded. The program, the script driver and
// the tests all start the game through it, and differ only in their clock, their devices and who steps the frames.
// Destroying it is a pause and then a quit, so the game is saved.
class Application {
public:
    // `connectDevices` is called once the engine exists and before any scene does. Whatever it leaves out is headless.
    // Throws when the data folder cannot be used or the first scene cannot be loaded.
    explicit Application(const EngineSetup& setup, const Action& connectDevices = {});
    ~Application();

    Engine& GetEngine() { return _engine; }
    // True while the first scene's placeholder picture is all there is to show: the loading screen, which takes its
    // place a few steps in, has not yet been made.
    bool ShowsPlaceholder() const;

private:
    DataFolderLock _lock;
    Engine _engine;
    Handle<SceneObject> _placeholder;
};

} // namespace ember::app
