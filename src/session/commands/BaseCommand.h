#pragma once

#include "foundation/PreconditionResult.h"

#include <functional>
#include <string>
#include <vector>

namespace ember::session {

struct PlayerProgress;

// Asked in order, up to the first that is not `Ok`.
using Preconditions = std::vector<std::function<PreconditionResult()>>;

// One change of the player's progress; nothing else may make one. Made on the spot and run once:
// `SetMusicCommand(false).Execute()`. The record is saved at the end of any frame in which a command has succeeded.
class BaseCommand {
public:
    virtual ~BaseCommand() = default;

    // Whether the command could run now. Logs nothing.
    bool Check() const;
    bool Check(PreconditionResult& reason) const;

    // For a caller who has made sure: failed preconditions are an error.
    void Execute();
    // For a caller who expects refusals. True when the change has been made.
    bool TryExecute();

    // For the log.
    virtual std::string ToString() const;

protected:
    virtual Preconditions GetPreconditionFuncs() const { return {}; }
    // What it throws is logged. What it had changed by then stays changed, but does not cause a save.
    virtual void ExecuteInternal() = 0;

    PlayerProgress& Progress();
    const PlayerProgress& Progress() const;

private:
    bool CheckAndLog() const;
    bool Run();
};

} // namespace ember::session
