/*
 * Registers the city view's classes by type, in groups that follow their subjects: the city,
 * buildings, their objects, sounds, the camera, citizens, heroes, widgets and sprites. It passes
 * types only, and creates no views itself.
 */
#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/config/BuildingStructure.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/HeroAnimationConfig.h"
#include "city/view/Antialiasing.h"
#include "city/view/BuildingAudio.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/BuildingView.h"
#include "city/view/BuildingWidget.h"
#include "city/view/CameraController.h"
#include "city/view/CameraUtils.h"
#include "city/view/CitizenAnimationConfig.h"
#include "city/view/CitizenView.h"
#include "city/view/CitizenWidget.h"
#include "city/view/CityHeroView.h"
#include "city/view/CityViewController.h"
#include "city/view/CityWidgets.h"
#include "city/view/DefrostZonesController.h"
#include "city/view/HeroSkinView.h"
#include "city/view/InteractableObjectWidget.h"
#include "city/view/ObjectViews.h"
#include "city/view/ResourceWidget.h"
#include "city/view/TrainFurnaceView.h"
#include "city/view/TroddenPaths.h"
#include "city/view/WeatherVFX.h"
#include "city/view/sprites/SpriteRenderers.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "rendering/SceneLightSettings.h"
#include "sound/GameAudio.h"
#include "ui/widgets/ResourceAddedFx.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void RegisterViewTypes() {
    RegisterTypes<CityViewController, TroddenPaths, WeatherVFX, DefrostZonesController>();
    RegisterTypes<BuildingView, BuildingLevelView, BuildingInteractionComponent>();
    // Their common base, PropsObjectViewBase, is not listed; the entries are the final classes
    // that derive from it or from Component. PropsObjectViewAssetRef and
    // InteractableObjectWidgetConfig are described too, but they are plain values held in the
    // views' fields and not components, so they have no entry here.
    RegisterTypes<PropsObjectView, InteractableObjectView, CityLightVFX>();
    RegisterTypes<TrainFurnaceView, TrainAudioSourceController, BuildingAudioSourceController>();
    RegisterTypes<CameraController, SyncCameraTransforms>();
    RegisterTypes<CitizenView, CitizenSkin, CitizenInteractionComponent, CitizenAnimationConfigClip,
                  CitizenAnimationConfigAnimator>();
    RegisterTypes<CityHeroView, CityHeroViewSettings, HeroSkinView>();
    // The same holds for ResourceWidget, which is listed without its base, BaseCityWidget.
    RegisterTypes<CityWidgets, BuildingWidget, ResourceWidget, CitizenWidget, InteractableObjectWidget>();
    RegisterTypes<Antialiasing, CustomSpriteInfo, CustomSpriteRenderer, SpriteImageRenderer>();
    RegisterTypes<UiPivot, UiPivotsContainer, LocationGoalEntity>();
}

} // namespace ember::city
