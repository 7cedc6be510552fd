#pragma once

#include "session/Descriptions.h"
#include "session/Reward.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Image;
}

namespace ember::city {

// One reward: its icon, and whichever of a name, a count and a mark for "infinite" the template has.
class RewardItemView final : public Component {
public:
    void Init(const session::RewardBase& reward);
    // Where the reward's icons fly from.
    Vec3 IconPosition() const;

private:
    Task<> LoadIcon(session::RewardDescription description);

    Handle<Image> _icon;
    Handle<SceneObject> _timeIcon;
    Handle<localization::LocalizedText> _name;
    Handle<localization::LocalizedText> _count;
    DESCRIBE(RewardItemView, Component, _icon, _timeIcon, _name, _count);
};

struct RewardsUIModel : ui::UIModel {
    explicit RewardsUIModel(session::Rewards rewards) : Rewards(std::move(rewards)) {}

    session::Rewards Rewards;
};

// Lists rewards, and grants none. It has no entrance or exit.
class RewardsUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;

    Handle<RewardItemView> _itemTemplate;
    DESCRIBE(RewardsUI, UIPopupBase, _itemTemplate);
};

} // namespace ember::city
