#pragma once

#include "base/Task.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/SceneObject.h"

#include <span>

namespace ember::inline engine {
class Template;
}

namespace ember::city {

// What a figure holds. A tool that is still loading when others are asked for never appears.
class HandTools final : public Object {
public:
    // In place of those before. Tools and hands are paired in order; an empty reference leaves its hand empty.
    void Show(std::span<const AssetRef<Template>> tools, std::span<const Handle<SceneObject>> hands);
    void Clear();

private:
    Task<> Add(AssetRef<Template> tool, Handle<SceneObject> hand);

    CancellationSource _loading;
    std::vector<Handle<SceneObject>> _currentTools;
};

} // namespace ember::city
