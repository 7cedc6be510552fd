/*
 * Puts each command through the same path: preconditions, change, announcement. Execute and
 * TryExecute both end in Run, which asks the preconditions itself before it calls ExecuteInternal.
 * A refusal or a std::exception is logged and becomes false. Only a normal return publishes
 * PlayerProgressChangedEvent.
 */
#include "session/commands/BaseCommand.h"

#include "base/Log.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"
#include "session/SessionEvents.h"

namespace ember::session {

bool BaseCommand::Check() const {
    PreconditionResult reason{};
    return Check(reason);
}

// Without preconditions the answer is Ok, since the reason is set before the loop.
bool BaseCommand::Check(PreconditionResult& reason) const {
    reason = PreconditionResult::Ok;
    for (const auto& precondition : GetPreconditionFuncs()) {
        reason = precondition();
        if (reason != PreconditionResult::Ok)
            return false;
    }
    return true;
}

// Drops Run's result, so a refusal or an exception shows up only in the log.
void BaseCommand::Execute() {
    Run();
}

// Check goes first so that an expected refusal does not reach the error lines of CheckAndLog. On
// success every precondition is therefore asked twice, and must not change what it tests.
bool BaseCommand::TryExecute() {
    return Check() && Run();
}

std::string BaseCommand::ToString() const {
    return "CommandName: " + DiagnosticName(typeid(*this));
}

PlayerProgress& BaseCommand::Progress() {
    return GameSession::GetPlayerProgress(this);
}

const PlayerProgress& BaseCommand::Progress() const {
    return GameSession::GetPlayerProgress();
}

bool BaseCommand::CheckAndLog() const {
    std::string results;
    // Collects the answers up to the first failure, so the log also shows which preconditions had
    // passed.
    for (const auto& precondition : GetPreconditionFuncs()) {
        const PreconditionResult result = precondition();
        results.append("     - ").append(EnumName(result)).append("\n");
        if (result != PreconditionResult::Ok) {
            Log::Info("Tried to Execute command with failed preconditions: {}\n{}", DiagnosticName(typeid(*this)),
                      results);
            Log::Error("Trying to force execute command with failed preconditions!");
            return false;
        }
    }
    return true;
}

bool BaseCommand::Run() {
    if (!CheckAndLog())
        return false;
    try {
        ExecuteInternal();
    } catch (const std::exception& error) {
        Log::Error("Command exception: {} ERROR: {}", ToString(), error.what());
        return false;
    }
    Log::Info("Command executed: {}", ToString());
    GlobalEventManager::Publish(PlayerProgressChangedEvent{});
    return true;
}

} // namespace ember::session
