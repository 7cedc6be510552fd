#include "session/SessionTypes.h"

#include "base/TypeOf.h"
#include "session/Constants.h"
#include "session/HandlerContainer.h"

namespace ember::session {

void RegisterSessionTypes() {
    RegisterTypes<Constants, HandlerContainer>();
}

} // namespace ember::session
