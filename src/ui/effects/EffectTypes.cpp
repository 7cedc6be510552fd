/*
 * Registers the components of effects/, among them those that only carry values.
 */
#include "base/TypeOf.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "ui/UiTypes.h"
#include "ui/effects/EffectSettings.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/RendererEffects.h"
#include "ui/effects/ScreenDissolveEffect.h"
#include "ui/effects/SingleObjectPathAnimator.h"

namespace ember::ui {

void RegisterEffectTypes() {
    RegisterTypes<ScreenDissolveEffect, GrayscaleEffect, RoundedCornersImage, BlackveilMask>();
    RegisterTypes<FlipBookAtlasAssign, ParticleColorFadeAnimationHelper, BlinkEffect, SingleObjectPathAnimator>();
    // Only components are listed: BlackveilMaskData has a description too, but it is a plain
    // struct held inside BlackveilMask.
    RegisterTypes<Glow, TextEffect, PositionLerpAnimator>();
}

} // namespace ember::ui
