/*
 * Emits particles and draws them as quads in one mesh. Play only sets the state; the next
 * OnLateUpdate emits the burst, and Advance ages the particles, drops the dead and adds new ones
 * by the rate. A particle keeps its birth values in world space, and PositionOf derives its place
 * from its age for both WorldBounds and GeometryFor, so moving the emitter does not carry along
 * those already in the air.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/FrameTime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <bit>

namespace ember::inline engine {

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    // Seeded by place, so that two chimneys do not puff in step and a replay looks the same.
    const Vec3 position = Owner().Position();
    _random += std::bit_cast<uint32_t>(position.x) * 31 + std::bit_cast<uint32_t>(position.z);
    if (!GetMaterial())
        SetMaterial(Material::Load("Materials/Particle"));
    if (_playOnEnable)
        Play();
}

void ParticleEmitter::OnDisable() {
    Renderer::OnDisable();
    Stop();
    Clear();
}

void ParticleEmitter::Play() {
    _emitting = true;
    _played = 0;
    _owed = 0;
    _starting = true;
}

void ParticleEmitter::OnLateUpdate() {
    // Not in Play: an effect is usually put in its place after it has been instantiated.
    if (std::exchange(_starting, false) && _emitting) {
        for (int i = 0; i < std::min(_burst, _maxParticles); ++i)
            Emit(0);
        // One lifetime in a single step: with the default rate of 10 and lifetime of 2 it emits 20
        // particles, aged 1.9 down to 0.
        if (_prewarm)
            Advance(_lifetime);
    }
    Advance(Time().DeltaTime());
}

void ParticleEmitter::Advance(float seconds) {
    for (Particle& particle : _particles)
        particle.age += seconds;
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_emitting)
        return;

    const float span = _duration > 0 ? std::min(seconds, _duration - _played) : seconds;
    _played += span;
    // The cap bounds the loop after a long step. A rate of zero or less adds nothing to a
    // remainder below one, so the loop is not entered and never divides by it.
    _owed = std::min(_owed + std::max(_rate, 0.f) * span, static_cast<float>(_maxParticles));
    while (_owed >= 1) {
        _owed -= 1;
        // The age is the time since it fell due: at 10 a second, a step of 0.25 s owes 2.5, emits
        // two aged 0.15 and 0.05, and carries 0.5 over.
        Emit(_owed / _rate);
    }
    if (_duration > 0 && _played >= _duration)
        Stop();
}

float ParticleEmitter::Signed() {
    _random = _random * 1664525 + 1013904223;
    // The upper 24 bits, which a float holds exactly, become -1 up to but not including 1: 4194304
    // / 8388608 - 1 is -0.5. The low bits of such a generator repeat soonest.
    return static_cast<float>(_random >> 8) / (1 << 23) - 1;
}

void ParticleEmitter::Emit(float age) {
    if (ParticleCount() >= _maxParticles)
        return;
    const auto within = [this](Vec3 reach) { return reach * Vec3{Signed(), Signed(), Signed()}; };
    const Mat4 toWorld = Owner().LocalToWorld();
    // The w of 1 moves the place with the object; the 0 keeps its translation out of the velocity.
    // Braces evaluate in order, so reordering the members changes which random number each gets.
    _particles.push_back({.origin = Vec3(toWorld * Vec4(within(_area / 2.f), 1)),
                          .velocity = Vec3(toWorld * Vec4(_velocity + within(_spread), 0)),
                          .age = age,
                          .lifetime = std::max(_lifetime * (1 + _variety * Signed()), 0.001f),
                          .scale = glm::length(Vec3(toWorld[1])) * (1 + _variety * Signed()),
                          .phase = 10 * Signed()});
}

Vec3 ParticleEmitter::PositionOf(const Particle& particle) const {
    const float age = particle.age;
    const Vec3 drift(std::sin(1.7f * age + particle.phase), 0, std::cos(1.3f * age + 2 * particle.phase));
    // The sway grows over the first second, so that a particle starts exactly at its origin.
    return particle.origin + (particle.velocity + _acceleration * (age / 2)) * age + drift * _sway * std::min(age, 1.f);
}

Bounds ParticleEmitter::WorldBounds() const {
    Vec3 min = Owner().Position();
    Vec3 max = min;
    for (const Particle& particle : _particles) {
        const Vec3 position = PositionOf(particle);
        // The larger size serves for every age, since the drawn size stays between the two.
        const float radius = particle.scale * std::max(_startSize, _endSize) / 2;
        min = glm::min(min, position - radius);
        max = glm::max(max, position + radius);
    }
    return Bounds::FromCorners(min, max);
}

Geometry ParticleEmitter::GeometryFor(const Camera& camera) {
    if (!_mesh)
        _mesh = std::make_shared<Mesh>("Particles");
    // Every call refills the same mesh, so geometry returned for one camera changes with the next
    // call.
    MeshData& data = _mesh->Edit();
    data.Clear();
    const Quat facing = camera.Owner().Rotation();
    const Vec3 right = facing * Vec3(1, 0, 0);
    const Vec3 up = facing * Vec3(0, 1, 0);
    for (const Particle& particle : _particles) {
        const float progress = std::min(particle.age / particle.lifetime, 1.f);
        const float size = particle.scale * glm::mix(_startSize, _endSize, progress);
        const Vec3 center = PositionOf(particle);
        Color color = Lerp(_startColor, _endColor, progress);
        if (progress < _fadeIn)
            color.a *= progress / _fadeIn;

        const auto first = static_cast<uint32_t>(data.positions.size());
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            data.positions.push_back(center + (right * (corner.x - 0.5f) + up * (corner.y - 0.5f)) * size);
            data.colors.push_back(color);
            data.uvs[0].emplace_back(corner, 0, 0);
        }
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // The vertices are in the world already, so the transform stays the identity.
    return {_mesh};
}

} // namespace ember::inline engine
