#pragma once

#include "base/TypeInfo.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// The properties below one object that clips drive. It blends weighted samples and writes the result. Weight that is
// missing goes to the value that a property had when it was first driven, to which it returns when no clip drives it.
class AnimationRig {
public:
    explicit AnimationRig(SceneObject& root) : _root(root) {}

    // Finds what the clip's tracks name. A track that names nothing is logged, once, and left out.
    const std::vector<int>& BindClip(const AnimationClip& clip);
    void Add(const AnimationClip& clip, float time, float weight);
    void Apply();

private:
    enum class Kind { Position, Rotation, Scale, Active, Field };

    struct Property {
        Kind kind;
        Handle<SceneObject> object;
        Handle<Component> component;
        TypedValue field;
        Vec4 rest;
        Vec4 sum;
        float weight = 0;
        bool wasDriven = false;
    };

    struct Binding {
        const AnimationClip* clip;
        // For each track, its property or -1.
        std::vector<int> properties;
    };

    int FindOrAdd(const AnimationClip::Track& track);
    static void BindField(Property& property, std::string_view path);
    static Vec4 ReadValue(const Property& property);
    static void WriteValue(const Property& property, Vec4 value);

    SceneObject& _root;
    std::vector<Property> _properties;
    std::vector<Binding> _bindings;
};

} // namespace ember::inline engine
