/*
 * Holds the commands that change the tutorial record in the player's progress, with the checks
 * that guard them. The checks read the record through its const view, while the commands write
 * through the progress itself. Completing a tutorial and starting or finishing the first battle
 * also report to analytics, after the record has changed.
 */
#include "tutorial/TutorCommands.h"

#include "base/Checked.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/GameSession.h"
#include "session/Reward.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/TutorialsAnalyticsHelper.h"

namespace ember::tutorial {
namespace {

using enum PreconditionResult;

ITutorState& Record() {
    return session::GameSession::GetPlayerProgress().TutorialState;
}

} // namespace

// The record appends a completed id without looking for a duplicate, so this check is what keeps
// an id from being listed twice.
PreconditionResult TutorRequirementChecks::TutorIsNotComplete(std::string_view id) {
    return Record().IsTutorComplete(id) ? TutorAlreadyComplete : Ok;
}

PreconditionResult TutorRequirementChecks::TutorIsComplete(std::string_view id) {
    return Record().IsTutorComplete(id) ? Ok : TutorNotComplete;
}

PreconditionResult TutorRequirementChecks::IsFirstBattleNotStarted() {
    return Record().IsFirstBattleStarted ? FirstBattleIsStarted : Ok;
}

PreconditionResult TutorRequirementChecks::IsFirstBattleNotFinished() {
    return Record().IsFirstBattleFinished ? FirstBattleIsFinished : Ok;
}

session::Preconditions CompleteTutorCommand::GetPreconditionFuncs() const {
    return {[this] { return TutorRequirementChecks::TutorIsNotComplete(_id); }};
}

void CompleteTutorCommand::ExecuteInternal() {
    Progress().TutorialState.Complete(_id);
    services::AnalyticsHelper::OnTutorialComplete(_id);
}

session::Preconditions ReopenTutorCommand::GetPreconditionFuncs() const {
    return {[this] { return TutorRequirementChecks::TutorIsComplete(_id); }};
}

// The opposite precondition to completing: there must be a completion to take back. Unlike the
// completion, it reports nothing to analytics.
void ReopenTutorCommand::ExecuteInternal() {
    Progress().TutorialState.Reopen(_id);
}

// The flag that the command sets is the one its precondition reads, so a later battle's attempt
// fails here and is not reported as a first one.
session::Preconditions SetFirstBattleStartedCommand::GetPreconditionFuncs() const {
    return {TutorRequirementChecks::IsFirstBattleNotStarted};
}

void SetFirstBattleStartedCommand::ExecuteInternal() {
    Progress().TutorialState.IsFirstBattleStarted = true;
    TutorialsAnalyticsHelper::OnFirstBattleStart();
}

session::Preconditions SetFirstBattleFinishedCommand::GetPreconditionFuncs() const {
    return {TutorRequirementChecks::IsFirstBattleNotFinished};
}

void SetFirstBattleFinishedCommand::ExecuteInternal() {
    Progress().TutorialState.IsFirstBattleFinished = true;
    TutorialsAnalyticsHelper::OnFirstBattleFinish();
}

// Adds no precondition of its own, so the same gift can be applied more than once; the script has
// to see to it that it is given once.
void TutorApplyRewardCommand::ExecuteInternal() {
    Required(_reward).Apply(Progress(), session::ItemChangeReason::Tutorial);
}

} // namespace ember::tutorial
