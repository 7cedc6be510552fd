/*
 * Takes the player from a homeless citizen to a dwelling where a bed can be gained.
 * OpenHomelessTooltip ties a tooltip to the citizen, with a model that points at the simulated
 * city. The button works only between the end of showing and the start of hiding; a press works
 * out the advisor's steps from the dwellings as they are at that moment, hides the tooltip and
 * hands the steps over.
 */
#include "adventure/ui/tooltips/HomelessTooltip.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/BuildingStructure.h"
#include "city/config/BuildingUpgradeRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/simulation/Building.h"
#include "city/simulation/City.h"
#include "city/view/CitizenView.h"
#include "session/GameSession.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::adventure {
namespace {

constexpr float FocusSeconds = 0.5f;
constexpr std::string_view TemplateKey = "HomelessTooltip";

// The step is made later, so it owns its copy of the city id, while the building's configuration
// is a bare pointer that has to stay alive until then.
advisor::AdvisorSequence FocusSequence(std::string cityId, const city::BuildingConfig* building) {
    return {[cityId = std::move(cityId), building]() -> std::shared_ptr<advisor::AdvisorActionBase> {
        return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, building, true, 0.f, FocusSeconds);
    }};
}

} // namespace

// The city is kept as a plain pointer, so the model is usable only while that simulation exists.
HomelessTooltipModel::HomelessTooltipModel(std::string cityId, city::City& city, IAdventureContext& context,
                                           TooltipTapCallback tapCallback)
    : WorldTooltipModel(context, std::move(tapCallback)), CityId(std::move(cityId)), City(&city) {}

bool HomelessTooltip::IsSuitableUpgrade(const city::BuildingUpgradeRuntimeConfig& upgradeRuntimeConfig) {
    // Only the current stage and those after it count: at index 1 of three stages, a bed granted
    // by stage 0 is ignored. A negative index is read as 0, and one past the end finds nothing.
    const auto& stages = upgradeRuntimeConfig.Balance->Stages();
    for (size_t stage = size_t(std::max(upgradeRuntimeConfig.StageIndex, 0)); stage < stages.size(); ++stage) {
        for (const auto& reward : stages[stage].CompleteRewards()) {
            const auto* added = dynamic_cast<const city::AddInteractableObjectUpgradeReward*>(reward.get());
            if (added && added->Object() && added->Object()->Type() == city::InteractableObjectType::Bed)
                return true;
        }
    }
    return false;
}

advisor::AdvisorSequence HomelessTooltip::GenerateActions() const {
    const HomelessTooltipModel& model = ModelAs<HomelessTooltipModel>();
    for (const auto& building : model.City->Buildings()) {
        if (building->Type() != city::BuildingType::Dwelling)
            continue;
        const city::BuildingRuntimeConfig& config = building->Config();
        // Above level 0 a dwelling qualifies through an upgrade that still brings a bed. At level
        // 0 its upgrades are not looked at; it qualifies itself once both kinds of level-up
        // requirement hold. The first dwelling that fits ends the search.
        if (config.Level > 0) {
            for (const city::BuildingUpgradeRuntimeConfig& upgrade : config.Upgrades) {
                if (upgrade.MaxLevel() || !IsSuitableUpgrade(upgrade))
                    continue;
                // The focus opens the dwelling's window, in which the upgrade is then framed with its button.
                advisor::AdvisorSequence actions = FocusSequence(model.CityId, config.Balance);
                // The upgrade's balance is captured by itself, because the step may be made after
                // this runtime configuration has changed.
                actions.emplace_back(
                    [upgradeConfig = upgrade.Balance]() -> std::shared_ptr<advisor::AdvisorActionBase> {
                        return std::make_shared<advisor::AdvisorHighlightBuildingUpgrade>(*upgradeConfig, true);
                    });
                return actions;
            }
        } else if (config.IsLevelUpRequirementsOfUpgradesSatisfied() && config.IsLevelUpGlobalRequirementsSatisfied()) {
            return FocusSequence(model.CityId, config.Balance);
        }
    }
    // No dwelling fits. The press still hides the tooltip and passes on this empty sequence.
    return {};
}

Task<> HomelessTooltip::ShowInitiation(ember::CancellationToken token) {
    co_await WorldTooltip::ShowInitiation(token);
    // Set only after the base class has finished showing, so a press during the appearance does
    // nothing.
    _button->SetCallback(Bind<&HomelessTooltip::OnButtonClick>(this));
}

Task<> HomelessTooltip::HideInitiation(ember::CancellationToken token) {
    // Cleared before the base class starts to hide, so a second press on the way out cannot start
    // the advisor again.
    _button->SetCallback(nullptr);
    co_await WorldTooltip::HideInitiation(token);
}

void HomelessTooltip::OnButtonClick() {
    // The steps are worked out before hiding begins, because they read the tooltip's model.
    advisor::AdvisorSequence actions = GenerateActions();
    HideAsync().Forget();
    session::GameSession::GetManager<advisor::AdvisorManager>().Execute(std::move(actions)).Forget();
}

void OpenHomelessTooltip(city::CitizenView& citizen) {
    const AdventureManager* manager = AdventureManager::Instance();
    if (!manager || !manager->Context().TooltipsController())
        return;
    IAdventureContext& context = manager->Context();
    const Handle<city::CityCore>& core = context.CityCore();
    // The simulation is checked before GetCity, whose city the model keeps a pointer to.
    if (!core || !core->HasSimulation())
        return;
    auto model = std::make_shared<HomelessTooltipModel>(context.CityId(), core->GetCity(), context, nullptr);
    // Where the citizen's head is, for as long as the citizen is there.
    auto pivot = std::make_shared<city::Pivot>(city::PivotType::Middle, Handle<SceneObject>(&citizen.Owner()),
                                               citizen.WorldPosition() - citizen.Owner().Position());
    context.TooltipsController()->OpenTooltip(std::move(model), std::string(TemplateKey), std::move(pivot),
                                              Handle<ITooltipTarget>(&citizen), false, false);
}

} // namespace ember::adventure
