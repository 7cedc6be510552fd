#pragma once

#include "city/view/BaseCityWidget.h"

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::city {

class BuildingViewModel;
class CityResourceConfig;

// The city's stock of one resource, over the building that makes it. It makes way for the works of a level-up.
class ResourceWidget final : public BaseCityWidget {
public:
    void Initialize(const CityResourceConfig* resourceConfig, Handle<SceneObject> pivot,
                    std::shared_ptr<BuildingViewModel> building);

private:
    Handle<SceneObject> WidgetPivot() const override { return _pivot; }
    bool IsVisible(bool isNearZoom) const override;

    Handle<Image> _icon;
    Handle<Text> _count;
    DESCRIBE(ResourceWidget, BaseCityWidget, _icon, _count);

    Handle<SceneObject> _pivot;
    std::shared_ptr<BuildingViewModel> _building;
};

} // namespace ember::city
