#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Material;
class Renderer;
} // namespace ember::inline engine

// Components that drive a renderer's shader, through the renderer's own properties.
namespace ember::ui {

// Plays a strip of pictures on the renderer beside it, whose material gives "_TotalFrames" and "_AnimationSpeed", in
// frames a second. All that share the material keep in step, and each is given a random opacity.
class FlipBookAtlasAssign final : public Component {
public:
    // Narrows the object from the whole strip to one frame.
    void FitToElement();

private:
    void OnCreated() override;
    void OnUpdate() override;
    const Material& GetMaterial() const;
    float TotalFrames() const;

    DESCRIBE(FlipBookAtlasAssign, Component);

    Handle<Renderer> _renderer;
};

// Lets an animation tint the particles of the emitter beside it. The tint is given to the renderer whenever it has
// moved from the one that was given last, which is none when it is enabled.
class ParticleColorFadeAnimationHelper final : public Component {
private:
    void OnEnable() override;
    void OnUpdate() override;

    Color _color{0.5f, 0.5f, 0.5f, 0.5f};
    // The shader's name for the colour. Empty is "_TintColor".
    std::string _colorName;
    DESCRIBE(ParticleColorFadeAnimationHelper, Component, _color, _colorName);

    Handle<Renderer> _renderer;
    PropertyBlock _block; // the renderer's properties as they were last given
};

// Sets how wide the glint is that a renderer's shader sweeps over it.
class BlinkEffect final : public Component {
public:
    const std::shared_ptr<const Material>& SharedMaterial() const;

private:
    void OnCreated() override;

    Handle<Renderer> _renderer;
    float _blinkWidth = 1;
    DESCRIBE(BlinkEffect, Component, _renderer, _blinkWidth);
};

} // namespace ember::ui
