#pragma once

#include "ui/UiBase.h"

namespace ember::tutorial {

// What a tutorial hands to its windows.
struct TutorialUIModel : ui::UIModel {
    explicit TutorialUIModel(std::string tutorialId) : TutorialId(std::move(tutorialId)) {}

    std::string TutorialId;
};

} // namespace ember::tutorial
