#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {

// A shape that casts can hit while it is enabled, on its object's layer. Nothing collides or falls.
class Collider : public Component {
public:
    // How far along the ray a ball of `radius` first touches the shape. One that starts inside never does.
    virtual std::optional<float> Cast(const Ray& ray, float radius) const = 0;
    // Whether a ball there reaches into the shape. Only balls and capsules are ever overlapped.
    virtual bool Overlaps(Vec3 /*center*/, float /*radius*/) const { return false; }
    // The box in the world that the shape fills.
    virtual Bounds WorldBounds() const = 0;

protected:
    Vec3 _center;

private:
    void OnEnable() override;
    void OnDisable() override;
    DESCRIBE(Collider, Component, _center);
};

// A ball meets its edges as if they were square.
class BoxCollider final : public Collider {
public:
    void SetBox(const Bounds& local);
    Bounds WorldBounds() const override { return Bounds{_center, _size}.Transformed(Owner().LocalToWorld()); }
    std::optional<float> Cast(const Ray& ray, float radius) const override;

private:
    Vec3 _size{1};
    DESCRIBE(BoxCollider, Collider, _size);
};

class SphereCollider final : public Collider {
public:
    std::optional<float> Cast(const Ray& ray, float radius) const override;
    bool Overlaps(Vec3 center, float radius) const override;
    Bounds WorldBounds() const override;

private:
    float _radius = 0.5f;
    DESCRIBE(SphereCollider, Collider, _radius);
};

// Upright; `_height` includes both ends.
class CapsuleCollider final : public Collider {
public:
    std::optional<float> Cast(const Ray& ray, float radius) const override;
    bool Overlaps(Vec3 center, float radius) const override;
    Bounds WorldBounds() const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    DESCRIBE(CapsuleCollider, Collider, _radius, _height);
};

// Endless, and hit only from above.
class PlaneCollider final : public Collider {
public:
    std::optional<float> Cast(const Ray& ray, float radius) const override;
    // Flat, and as wide as anything that the world holds.
    Bounds WorldBounds() const override;

private:
    DESCRIBE(PlaneCollider, Collider);
};

} // namespace ember::inline engine
