#pragma once

#include "engine/scene/Component.h"

namespace ember::rendering {

class MeshShadowCaster;

// Bakes shadows from the meshes while the game runs, for the sun as it stands, into the current manager's container.
// Objects of one mesh that are turned and lifted alike share their shadow. The ground is taken to lie at y = 0.
namespace MeshShadowsBaker {

// Gives a caster to every opaque mesh on or below `root` that has none. What an animator may move gets a dynamic one;
// the rest are baked where they stand, in the call. Does nothing without a container.
void AddCasters(SceneObject& root);

// Bakes by the caster's settings, and sets its id.
void Bake(MeshShadowCaster& caster);

} // namespace MeshShadowsBaker

// Gives casters to what its scene was authored with, a few in each frame, so that the scene shows without waiting.
class SceneryShadows final : public Component {
    void OnCreated() override;
    void OnUpdate() override;

    int _meshesPerFrame = 4;
    DESCRIBE(SceneryShadows, Component, _meshesPerFrame);

    std::vector<Handle<SceneObject>> _waiting;
};

} // namespace ember::rendering
