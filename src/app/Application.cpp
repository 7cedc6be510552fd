/*
 * Brings up the engine, loads the start scene and makes its splash, if it has one, the cover that
 * hides the rendering.
 */
#include "app/Application.h"

#include "base/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "ui/screens/GameLoadingUI.h"

namespace ember::app {

// The lock is the first member: it is taken before the engine exists and let go only after the
// engine is destroyed, so the quit below still runs under it.
Application::Application(const EngineSetup& setup, const Action& connectDevices)
    : _lock(setup.dataFolder), _engine(setup) {
    connectDevices();
    Scenes().Load(Assets().Load<Template>("Scenes/Start"));
    // The first scene's picture hides everything until the loading screen takes its place.
    if (const auto splash = Scenes().FindComponent<ui::GameLoadingFake>()) {
        _placeholder = &splash->Owner();
        Rendering().SetCover(_placeholder);
    }
}

bool Application::ShowsPlaceholder() const {
    return _placeholder && _placeholder->IsActiveInHierarchy();
}

Application::~Application() {
    Log::Guarded([this] { _engine.Quit(); });
}

} // namespace ember::app
