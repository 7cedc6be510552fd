/*
 * Searches and edits the plain list of completed tutorial ids; reopening an id that is not listed
 * changes nothing.
 */
#include "tutorial/TutorState.h"

#include <algorithm>

namespace ember::tutorial {

bool TutorState::IsTutorComplete(std::string_view id) const {
    return std::ranges::find(_completedTutors, id) != _completedTutors.end();
}

void TutorState::Reopen(std::string_view id) {
    std::erase(_completedTutors, id);
}

} // namespace ember::tutorial
