#pragma once

#include "engine/render/Renderer.h"

namespace ember::inline engine {

// Snow, smoke and sparks: round billboards that fly on parabolas in scaled time. A particle's place is worked out from
// its age when it is drawn, so an emitter that nobody sees costs next to nothing. Disabling it drops its particles.
class ParticleEmitter : public Renderer {
public:
    // Emits the burst, then `rate` particles a second for `duration`.
    void Play();
    // The particles in the air live on.
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    float Rate() const { return _rate; }
    void SetRate(float particlesPerSecond) { _rate = particlesPerSecond; }

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        float age;
        float lifetime;
        float scale;
        float phase;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Advance(float seconds);
    void Emit(float age);
    float Signed();
    Vec3 PositionOf(const Particle& particle) const;

    bool _playOnEnable = true;
    bool _prewarm = false; // Starts as if it had long been running.
    float _duration = 0;   // 0 for no end.
    float _rate = 10;
    int _burst = 0;
    int _maxParticles = 1000;
    float _lifetime = 2;
    float _variety = 0.3f;   // The share by which lifetimes and sizes differ.
    Vec3 _area{0};           // The box that particles are born in.
    Vec3 _velocity{0, 1, 0}; // Like the area and the spread, in the object's space.
    Vec3 _spread{0};         // Up to this is added to or taken from the velocity.
    Vec3 _acceleration{0};   // In the world: gravity and wind.
    float _sway = 0;
    float _startSize = 0.2f;
    float _endSize = 0.2f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    float _fadeIn = 0.1f; // A share of the lifetime.
    DESCRIBE(ParticleEmitter, Renderer, _playOnEnable, _prewarm, _duration, _rate, _burst, _maxParticles, _lifetime,
             _variety, _area, _velocity, _spread, _acceleration, _sway, _startSize, _endSize, _startColor, _endColor,
             _fadeIn);

    std::vector<Particle> _particles;
    std::shared_ptr<Mesh> _mesh;
    bool _emitting = false;
    bool _starting = false;
    float _played = 0;
    float _owed = 0;
    uint32_t _random = 1;
};

} // namespace ember::inline engine
