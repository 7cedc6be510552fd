/*
 * Switches a panel from one building to another, and shows or hides an image along with its
 * sprite.
 */
#include "city/screens/building/BuildingPanel.h"

#include "engine/canvas/Image.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::city {

void BuildingPanel::SetBuilding(std::shared_ptr<BuildingViewModel> building) {
    // Virtual, so an heir's own cleanup runs while _building is still the old one.
    CleanUp();
    _building = std::move(building);
}

void ShowSprite(Image& image, const Sprite* sprite) {
    image.SetSprite(sprite);
    image.Owner().SetActive(sprite != nullptr);
}

} // namespace ember::city
