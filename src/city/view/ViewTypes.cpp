#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/config/BuildingStructure.h"
#include "city/config/CityResourceConfig.h"
#include "city/view/BuildingAudio.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/BuildingView.h"
#include "city/view/CitizenAnimationConfig.h"
#include "city/view/CityViewController.h"
#include "city/view/DefrostZonesController.h"
#include "city/view/ObjectViews.h"
#include "city/view/TrainFurnaceView.h"
#include "city/view/TroddenPaths.h"
#include "city/view/WeatherVFX.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "rendering/SceneLightSettings.h"
#include "sound/GameAudio.h"

namespace ember::city {

void RegisterViewTypes() {
    RegisterTypes<CityViewController, TroddenPaths, WeatherVFX, DefrostZonesController>();
    RegisterTypes<BuildingView, BuildingLevelView, BuildingInteractionComponent>();
    RegisterTypes<PropsObjectView, InteractableObjectView, CityLightVFX>();
    RegisterTypes<TrainFurnaceView, TrainAudioSourceController, BuildingAudioSourceController>();
    RegisterTypes<UiPivot, UiPivotsContainer, LocationGoalEntity>();
}

} // namespace ember::city
