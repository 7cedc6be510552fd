#pragma once

#include "foundation/Version.h"
#include "session/ItemId.h"
#include "session/commands/BaseCommand.h"

namespace ember::session {

// Gives a new player their first gems and energy, and the first city.
class InitialCommand final : public BaseCommand {
    void ExecuteInternal() override;
};

// Notes that a newer client now runs the record.
class MigrateCommand final : public BaseCommand {
public:
    MigrateCommand(Version oldVersion, Version newVersion) : _oldVersion(oldVersion), _newVersion(newVersion) {}
    std::string ToString() const override;

private:
    Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    Version _oldVersion;
    Version _newVersion;
};

class NewSessionCommand final : public BaseCommand {
    void ExecuteInternal() override;
};

// Runs at every start, as the place for repairs to a loaded record. None is needed so far.
class PlayerProgressValidatorCommand final : public BaseCommand {
    void ExecuteInternal() override {}
};

// Gives or takes items, and refuses to take more than there are.
class ApplyItemsDeltaCommand final : public BaseCommand {
public:
    ApplyItemsDeltaCommand(ItemId id, int delta, ItemChangeReason reason) : _id(id), _delta(delta), _reason(reason) {}

private:
    Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    ItemId _id;
    int _delta;
    ItemChangeReason _reason;
};

} // namespace ember::session
