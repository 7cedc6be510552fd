#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// An authored tree of objects, to be copied into a scene or loaded as one. Its own objects are never active.
// docs/content.md gives the format.
class Template final : public Asset {
public:
    // Throws while the template is still being read.
    const SceneObject& Root() const;

    // The copy keeps the authored placement, relative to `parent`. Its create and enable hooks run inside the call.
    Handle<SceneObject> Instantiate(const Handle<SceneObject>& parent = {}) const { return Root().Clone(parent); }

    // Gives the copy's `T`; empty when its root has none.
    template <class T>
    Handle<T> Instantiate(const Handle<SceneObject>& parent = {}) const {
        return Instantiate(parent)->template GetComponent<T>();
    }

private:
    void Read(ContentReader& reader, const JsonValue& json) override;
    DESCRIBE(Template, Asset);

    std::shared_ptr<SceneObject> _root;
};

} // namespace ember::inline engine
