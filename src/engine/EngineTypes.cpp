/*
 * Registers the engine's component and asset types in one call, naming some of them here and
 * leaving the render and canvas ones to functions of their own.
 */
#include "engine/EngineTypes.h"

#include "base/TypeOf.h"
#include "engine/animation/Animator.h"
#include "engine/animation/WaypointPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/timeline/TimelineTracks.h"

namespace ember::inline engine {

void RegisterEngineTypes() {
    RegisterTypes<Template>();
    RegisterTypes<AnimationClip, AnimatorController, Animator, WaypointPath>();
    RegisterTypes<BoxCollider, SphereCollider, CapsuleCollider, PlaneCollider, Rigidbody>();
    // These two calls stand for whole groups of types, so the list here is complete only together
    // with what those functions register.
    RegisterRenderTypes();
    RegisterCanvasTypes();
    RegisterTypes<AudioClip, AudioListener, AudioSource>();
    RegisterTypes<Timeline, TimelineDirector, ActivationTrack, AnimationTrack>();
}

} // namespace ember::inline engine
