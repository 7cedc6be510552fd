#include "city/screens/building/BuildingPanel.h"

#include "engine/canvas/Image.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::city {

void BuildingPanel::SetBuilding(std::shared_ptr<BuildingViewModel> building) {
    CleanUp();
    _building = std::move(building);
}

void KeepHighlighting(const Handle<SceneObject>& control) {
    constexpr float PulseSeconds = 3;
    constexpr float RestSeconds = 5;
    ui::HighlightFrameView::Initialize(ui::UIConstants::Instance().AdvisorHighlightFrame, control, PulseSeconds,
                                       /*loop=*/true, RestSeconds);
}

void ShowSprite(Image& image, const Sprite* sprite) {
    image.SetSprite(sprite);
    image.Owner().SetActive(sprite != nullptr);
}

} // namespace ember::city
