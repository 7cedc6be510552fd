#pragma once

#include "base/Handle.h"
#include "ui/UiBase.h"

namespace ember::battle {

class BattleCore;

// What the battle's screens are opened with: the attempt that they show and end.
struct BattleUIModel : ui::UIModel {
    explicit BattleUIModel(Handle<BattleCore> core) : Core(std::move(core)) {}
    Handle<BattleCore> Core;
};

} // namespace ember::battle
