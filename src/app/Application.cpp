#include "app/Application.h"

#include "base/Log.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace ember::app {

Application::Application(const EngineSetup& setup, const Action& connectDevices)
    : _lock(setup.dataFolder), _engine(setup) {
    connectDevices();
    Scenes().Load(Assets().Load<Template>("Scenes/Start"));
}

Application::~Application() {
    Log::Guarded([this] { _engine.Quit(); });
}

} // namespace ember::app
