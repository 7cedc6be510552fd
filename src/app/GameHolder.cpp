/*
 * Ties the session's life to a scene component: the start-up sets up the process, makes the
 * session and puts it in the loading state, and from then on the engine's callbacks drive it. The
 * session pointer is the shared state, and each frame callback does nothing while it is null.
 */
#include "app/GameHolder.h"

#include "app/GameLoaders.h"
#include "app/GameManagers.h"
#include "base/Format.h"
#include "base/Log.h"
#include "city/root/CityGameStates.h"
#include "engine/FrameTime.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "session/Constants.h"
#include "session/DeviceHelper.h"
#include "session/GameLoopHelper.h"
#include "session/loading/GameLoadingState.h"
#include "ui/UIUtils.h"

namespace ember::app {
namespace {

using session::Constants;
using session::GameSession;

void DescribeBuildForCrashReport() {
    CrashReport& report = GetPlatform().Crash();
    report.SetMetadata("UseGreenSkin", FormatValue(Constants::Instance().UseGreenSkin));
    report.SetMetadata("BuildType", "PROD");
    report.SetMetadata("DeviceId", session::DeviceHelper::GetDeviceId());
}

} // namespace

void GameHolder::OnStart() {
    // When StartSession was called beforehand, the session exists and the whole start-up is
    // skipped, the loading state included.
    if (_gameSession)
        return;
    Log::SetFilter(LogLevel::Error);
    session::DeviceHelper::Instance().Initialize();
    DescribeBuildForCrashReport();
    GetInput().SetMultiTouchEnabled(false);
    StartSession();
    ui::UIUtils::SetThresholdTweakOn(true);
    // The state is set through the session's static interface, so StartSession has to come first.
    GameSession::SetState(std::make_shared<session::GameLoadingState>(CreateGameLoaders(), Bind<&city::GoToCity>()));
    Rendering().SetMultisampleCount(1);
}

void GameHolder::StartSession() {
    Time().SetFixedDeltaTime(Constants::FixedDeltaTime);
    // Losing this object would end the session, as OnDestroy resets it, so it has to outlive scene
    // changes.
    Scenes().KeepAcrossLoads(Owner());
    session::GameLoopHelper::Initialize();
    _gameSession = std::make_unique<GameSession>(GameManagers());
}

void GameHolder::Dispose() {
    // The reverse of StartSession: the session goes while the loop helper is still there.
    _gameSession.reset();
    session::GameLoopHelper::Dispose();
    KillAllTweens();
    Owner().Destroy();
}

void GameHolder::OnUpdate() {
    if (_gameSession)
        GameSession::Update();
}

void GameHolder::OnFixedStep() {
    if (_gameSession)
        GameSession::FixedUpdate();
}

void GameHolder::OnLateUpdate() {
    if (_gameSession)
        GameSession::LateUpdate();
}

} // namespace ember::app
