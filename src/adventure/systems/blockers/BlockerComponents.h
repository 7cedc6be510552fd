#pragma once

#include "adventure/EntityStates.h"
#include "adventure/ecs/IComponent.h"
#include "city/economy/CityPrices.h"
#include "reactive/ObservableProperty.h"
#include "session/requirements/IRequirement.h"

// An obstacle that the player clears by paying its slots, one by one and over as many visits as it takes.
namespace ember::adventure {

class BlockerTooltipModel;
class BlockerUIModel;

// The entity is an obstacle of that kind. Its `InteractionCost` lists the prices of its slots, in slot order.
struct AdventureBlocker final : ISerializableComponent {
    DESCRIBE(AdventureBlocker, ISerializableComponent);
};

// Slot i may be paid with element i instead.
struct InteractionAlternativeCost final : ISerializableComponent {
    city::CityPrices Prices;
    DESCRIBE(InteractionAlternativeCost, ISerializableComponent, Prices);
};

// The obstacle can be completed only while this is met; its slots can be paid all the same.
struct InteractionRequirementCost final : ISerializableComponent {
    std::shared_ptr<const session::IRequirement> Requirement;
    DESCRIBE(InteractionRequirementCost, ISerializableComponent, Requirement);
};

// What an obstacle knows while it stands: its prices, its saved slots, and whether it can be completed now.
struct BlockerBrain final : IComponent {
    std::shared_ptr<const session::IRequirement> Requirement;
    city::CityPrices Cost;
    std::optional<city::CityPrices> AlternativeCost;
    std::shared_ptr<BlockerState> State;
    // The open tooltip's.
    std::shared_ptr<BlockerTooltipModel> TooltipModel;
    // The open popup's.
    std::shared_ptr<BlockerUIModel> UiModel;
    // Shown as the tooltip's check mark.
    std::shared_ptr<ObservableProperty<bool>> ReadyState = std::make_shared<ObservableProperty<bool>>();
};

// Asks for the obstacle's popup.
struct ShowPopup final : IComponent {};

} // namespace ember::adventure
