#pragma once

#include "tutorial/TutorialBase.h"
#include "tutorial/ui/TutorialSteps.h"

// The tutorials of the first city that lead the player out onto the land round it: a hero sent to work the first
// deposit of iron, and later the first board.
namespace ember::tutorial {

class Tutorial01CollectIron final : public TutorialBase {
public:
    std::string_view ID() const override { return "01CollectIron"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial4Collect final : public TutorialBase {
public:
    std::string_view ID() const override { return "1Collect"; }

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial01CollectIronStep1 final : public TutorialStepText {
    DESCRIBE(Tutorial01CollectIronStep1, TutorialStepText);
};
class Tutorial4CollectStep1 final : public TutorialStepText {
    DESCRIBE(Tutorial4CollectStep1, TutorialStepText);
};

} // namespace ember::tutorial
