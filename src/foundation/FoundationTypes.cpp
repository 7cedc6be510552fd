/*
 * Passes four foundation types to RegisterTypes in one call, so a new type of this kind has to
 * join the list.
 */
#include "foundation/FoundationTypes.h"

#include "base/TypeOf.h"
#include "foundation/AnimationHelpers.h"
#include "foundation/SceneExtensions.h"
#include "foundation/UIEventDispatcher.h"

namespace ember::inline foundation {

void RegisterFoundationTypes() {
    RegisterTypes<AnimationOnEventAdapter, AnimationRandomizer, ObjectSnapping, UIEventDispatcher>();
}

} // namespace ember::inline foundation
