/*
 * Hangs a copy of each tool on its hand. Loads run unawaited, and each lists its finished copy for
 * Clear to destroy.
 */
#include "city/view/HandTools.h"

#include "session/AssetHelper.h"

namespace ember::city {

void HandTools::Show(std::span<const AssetRef<Template>> tools, std::span<const Handle<SceneObject>> hands) {
    Clear();
    for (size_t i = 0; i < std::min(tools.size(), hands.size()); ++i)
        if (tools[i] && hands[i])
            Add(tools[i], hands[i]).Forget();
}

void HandTools::Clear() {
    // Restarted first, so that loads begun under the earlier token add nothing after the list is
    // emptied.
    _loading.Restart();
    for (const Handle<SceneObject>& tool : std::exchange(_currentTools, {}))
        if (tool)
            tool->Destroy();
}

Task<> HandTools::Add(AssetRef<Template> tool, Handle<SceneObject> hand) {
    const auto copy = co_await session::AssetHelper::InstantiateTemplateAsync(tool, hand, _loading.Token());
    // Drops the template root's own placement, leaving the hand's.
    copy->SetLocalPosition(Vec3(0));
    copy->SetLocalRotation({});
    copy->SetLocalScale(Vec3(1));
    _currentTools.push_back(copy);
}

} // namespace ember::city
