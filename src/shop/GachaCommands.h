#pragma once

#include "base/Describe.h"
#include "session/commands/BaseCommand.h"
#include "shop/Receipt.h"

namespace ember::shop {

class GachaConfig;
class GachaState;

namespace GachaHelper {

// Null when the city has no such draw. Throws unless the city's configuration is loaded.
const GachaConfig* GetGachaConfig(std::string_view gachaId, std::string_view cityId);
// Null when the player has no record of the city. Good until another draw is asked about.
const GachaState* GetGachaState(std::string_view gachaId, std::string_view cityId);
// Zero or less once the draw is free. The player must have a record of its city.
int64_t SecondsUntilFree(const GachaConfig& gacha);

} // namespace GachaHelper

namespace GachaRequirementChecks {

PreconditionResult GachaIdValid(std::string_view gachaId, std::string_view cityId);
PreconditionResult GachaFreeCooldownIsOk(std::string_view gachaId, std::string_view cityId);
PreconditionResult CheckEnoughItemsToClaimByGems(std::string_view gachaId, std::string_view cityId);

} // namespace GachaRequirementChecks

namespace GachaAnalyticsHelper {

enum class GachaClaimType { Free = 1, Ads = 2, Gems = 3 };
DESCRIBE_ENUM(GachaClaimType, Free, Ads, Gems);

void ClaimGacha(std::string_view gachaId, GachaClaimType claimType);

} // namespace GachaAnalyticsHelper

// Either kind of claim restarts the draw's free cooldown.
class ClaimGachaCommand : public session::BaseCommand {
public:
    ClaimGachaCommand(std::string gachaId, std::string cityId)
        : _gachaId(std::move(gachaId)), _cityId(std::move(cityId)) {}

    // What the claim gave, once it has run.
    const Receipt& Granted() const { return _granted; }

protected:
    const GachaConfig& Gacha() const;
    void Grant(const session::Rewards& rewards);
    GachaState& State();

    std::string _gachaId;
    std::string _cityId;

private:
    Receipt _granted;
};

class ClaimGachaForFreeCommand final : public ClaimGachaCommand {
public:
    using ClaimGachaCommand::ClaimGachaCommand;

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;
};

class ClaimGachaForGemsCommand final : public ClaimGachaCommand {
public:
    using ClaimGachaCommand::ClaimGachaCommand;

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;
};

} // namespace ember::shop
