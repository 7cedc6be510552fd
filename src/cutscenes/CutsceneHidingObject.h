#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <unordered_map>

namespace ember::rendering {
class BaseDynamicMeshShadowCaster;
class MeshShadowCaster;
} // namespace ember::rendering

namespace ember::cutscenes {

class CutsceneManager;

// Makes its object vanish, shadow and all, while a cutscene hides one of its tags: the object and those below it move
// to the layer that no world camera draws, and its shadow casters are switched off. What was there when hiding began
// is remembered and put back; what is added below the object meanwhile keeps its own layer and casters.
// On a map entity its tags are the entity's as they stand in play, and the authored ones are not asked.
class CutsceneHidingObject final : public Component {
private:
    void OnStart() override;
    void OnDestroy() override;
    void Apply();
    bool ShouldHide() const;
    const std::vector<std::string>& Tags() const;
    void Remember();
    void SetLayers(SceneObject& object);

    std::vector<std::string> _tags;
    DESCRIBE(CutsceneHidingObject, Component, _tags);

    // The map entity on the same object, which carries tags.
    Handle<Component> _entity;
    CutsceneManager* _cutsceneManager = nullptr;
    std::unordered_map<const SceneObject*, Layer> _childrenLayers;
    std::vector<Handle<rendering::MeshShadowCaster>> _shadowCasters;
    std::vector<Handle<rendering::BaseDynamicMeshShadowCaster>> _dynamicShadowCasters;
    Layer _cutsceneHiddenLayer = Layer::CutsceneHidden;
    bool _hidden = false;
};

} // namespace ember::cutscenes
