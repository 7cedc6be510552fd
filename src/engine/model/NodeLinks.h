#pragma once

#include "base/TypeInfo.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// Carries handles over a rebuilding of the objects below `root`. It notes, by path, where the described handles of the
// whole tree point, and `Restore` points those that have lost their target at what now stands there.
// Renderers are left out, since a model gives them new bones; no other component's lists may be resized in between.
class NodeLinks {
public:
    explicit NodeLinks(SceneObject& root);
    void Restore() const;

private:
    struct Link {
        Handle<Component> holder;
        TypedValue handle;
        std::string path;
    };

    void Note(Component& holder, const TypeInfo& type, const void* value);

    SceneObject& _root;
    std::vector<Link> _links;
};

} // namespace ember::inline engine
