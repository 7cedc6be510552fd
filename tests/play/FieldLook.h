#pragma once

#include "engine/Math.h"

#include <functional>
#include <string_view>

namespace ember::battle {
class FieldSlot;
}

namespace ember::drive {
class Driver;
}

// What the plays of fights see of the field and of the city that they leave, and the fight that they lose.
namespace ember::test {

// Where the player sees a point of the field.
Vec2 OnFieldScreen(Vec3 world);
const battle::FieldSlot& FieldSlotAt(int index);
// The whole field shows between the squads' panel and the heroes' one: every slot, and every place where a creature
// may stand, with the bar over its head.
void ExpectFieldClearOfPanels();
// From a fight just begun: at double speed until it is lost, and its replay taken, which begins the placement anew
// with no hero on the field. `shoot` photographs the lost fight.
void LoseAndReplay(drive::Driver& driver, const std::function<void(std::string_view)>& shoot);
// The city is back, awake and at normal speed.
void ExpectCityRestored(const drive::Driver& driver);

} // namespace ember::test
