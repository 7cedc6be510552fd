#pragma once

#include "engine/scene/Component.h"
#include "reactive/Subscriptions.h"

namespace ember::inline engine {
class Image;
class Slider;
class Sprite;
class Text;
} // namespace ember::inline engine
namespace ember::localization {
class LocalizedText;
}
namespace ember::ui {
class SimpleListUI;
class ToggleComponent;
class UniversalButton;
} // namespace ember::ui

namespace ember::city {

class BuildingViewModel;
enum class BuildingState : uint32_t;

// A part of a building's screen. It follows one building at a time: given another, it first lets go of the last.
class BuildingPanel : public Component {
public:
    // Stops following. What it shows stays, apart from its lists.
    virtual void CleanUp() { _subscriptions.Clear(); }

protected:
    // The first step of every heir's `Initialize`.
    void SetBuilding(std::shared_ptr<BuildingViewModel> building);

    std::shared_ptr<BuildingViewModel> _building;
    Subscriptions _subscriptions;

private:
    DESCRIBE(BuildingPanel, Component);
};

// The finaliser for a list whose items follow something.
inline constexpr auto CleanUpItem = [](const auto& /*model*/, auto& view) { view.CleanUp(); };

// An image without a sprite would be drawn as a plain panel, so it is hidden instead.
void ShowSprite(Image& image, const Sprite* sprite);

} // namespace ember::city
