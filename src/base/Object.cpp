/*
 * Creates an object's life record when it is first needed and marks it ended no later than
 * destruction.
 */
#include "base/Object.h"

namespace ember::inline base {

Object::~Object() {
    if (_life._record)
        _life._record->alive = false;
}

const Life& Object::GetLife() const {
    if (!_life._record)
        _life._record = new Life::Record;
    return _life;
}

void Object::EndLife() {
    GetLife()._record->alive = false;
}

} // namespace ember::inline base
