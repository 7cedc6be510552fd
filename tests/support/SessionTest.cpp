#include "support/SessionTest.h"

#include "app/GameHolder.h"
#include "city/root/CityGameStates.h"
#include "engine/Waits.h"
#include "engine/assets/AssetCatalogue.h"
#include "foundation/FileStorageUtils.h"
#include "localization/LocalizationManager.h"
#include "session/ConfigBase.h"
#include "session/Configs.h"
#include "session/Constants.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/ProgressFile.h"
#include "sound/SoundManager.h"
#include "tutorial/GameTutorials.h"

#include <algorithm>
#include <filesystem>

namespace ember::test {
namespace {

using namespace session;

class ChangeCommand final : public BaseCommand {
public:
    explicit ChangeCommand(std::function<void(PlayerProgress&)> change) : _change(std::move(change)) {}

private:
    void ExecuteInternal() override { _change(Progress()); }

    std::function<void(PlayerProgress&)> _change;
};

void LoadConfigs() {
    std::vector<const ConfigBase*> configs;
    for (const std::string& key : Configs::Keys())
        configs.push_back(&Assets().Load<ConfigBase>(key));
    GameSession::GetConfigs().Initialize(std::move(configs));
}

} // namespace

void SessionTest::AddContent(std::string_view path, std::string_view text) {
    EngineTest::AddContent(path, text);
    StartSession();
}

void SessionTest::RestartGame() {
    _engine->Quit();
    RestartEngine();
    StartSession();
}

void SessionTest::PassTutorials(std::initializer_list<std::string_view> ahead) {
    _engine->Quit();
    RestartEngine();
    std::filesystem::remove(Constants::GetPlayerProgressPath());
    StartSession();
    ChangeProgress([ahead](PlayerProgress& progress) {
        for (const tutorial::ListedTutorial& listed : tutorial::GameTutorials())
            if (std::ranges::find(ahead, listed.tutorial->ID()) == ahead.end())
                progress.TutorialState.Complete(std::string(listed.tutorial->ID()));
    });
    RestartGame();
}

void SessionTest::EnterCurrentCity() {
    if (!sound::SoundManager::Instance().IsInitialized()) {
        Await(sound::SoundManager::Instance().Initialize());
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
    }
    const auto state = std::make_shared<city::CityGameState>(Progress().CitiesState.CurrentCityId());
    GameSession::SetState(state);
    Await(WaitUntil([state] { return state->Status() == city::CityGameState::StateStatus::Entered; }));
}

void SessionTest::ChangeProgress(std::function<void(PlayerProgress&)> change) {
    ChangeCommand(std::move(change)).Execute();
}

void SessionTest::StartSession() {
    SceneObject::Create("Game")->AddComponent<app::GameHolder>()->StartSession();
    LoadConfigs();

    if (const auto saved = FileStorageUtils::LoadTextFile(Constants::GetPlayerProgressPath())) {
        GameSession::OnPlayerProgressLoaded(ParsePlayerProgress(*saved));
    } else {
        GameSession::OnPlayerProgressLoaded(std::make_unique<PlayerProgress>("test-player", "12345"));
        InitialCommand().Execute();
    }
    NewSessionCommand().Execute();
    GameSession::InitializeManagersWithPPDependency();
}

} // namespace ember::test
