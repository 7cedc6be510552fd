#pragma once

#include "base/Task.h"
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine
namespace ember::session {
class RewardDescription;
}

namespace ember::shop {

// One reward in a list: its icon, once that has loaded, and its amount.
class RewardSlot final : public Component {
public:
    // `isPossible` marks a reward that a draw may or may not give.
    void Initialize(const session::RewardDescription& description, bool isPossible = false);
    // Where a reward that is paid sets out from.
    Vec3 IconPosition() const;

private:
    Task<> LoadIcon(session::RewardDescription description);

    Handle<Image> _icon;
    Handle<Text> _count;
    // May be absent.
    Handle<SceneObject> _possibleFrame;
    DESCRIBE(RewardSlot, Component, _icon, _count, _possibleFrame);
};

} // namespace ember::shop
