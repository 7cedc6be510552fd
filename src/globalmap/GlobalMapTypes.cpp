/*
 * Hands the map's components and screens to RegisterTypes in one call.
 */
#include "globalmap/GlobalMapTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "globalmap/ComingSoonUI.h"
#include "globalmap/GlobalMapCameraController.h"
#include "globalmap/GlobalMapCityWidget.h"
#include "globalmap/GlobalMapTrainController.h"
#include "globalmap/GlobalMapUI.h"
#include "globalmap/RailwayLine.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::globalmap {

// Canvas and UniversalButton are included above because the marker's header only forward-declares
// the types that its handles point to.
void RegisterGlobalMapTypes() {
    RegisterTypes<ComingSoonUI, GlobalMapCameraController, GlobalMapCityWidget, GlobalMapTrainController, GlobalMapUI,
                  RailwayLine>();
}

} // namespace ember::globalmap
