#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/tween/Tween.h"
#include "sound/SoundId.h"

namespace ember::inline engine {
class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::ui {

namespace UIUtils {

// Tweens. All run on unscaled time.

// Of the local position. The task also ends when the object is destroyed, but without `onComplete`.
Task<> TweenUIElement3Position2(const Handle<SceneObject>& transform, Vec3 newPos, Ease easeType, float duration,
                                float delay = 0, Action onComplete = {});
Tween TweenUIElement3Color(const Handle<Image>& image, Color targetColor, float duration, float delay = 0,
                           Action onComplete = {}, Ease ease = Ease::Linear);
// For a group that `counter` callers want hidden: the first fades it out, and it comes back when none is left.
// `tween` is the previous fade. The result is empty when nothing is started.
Tween TweenHideOverlayElement(int counter, const Handle<CanvasGroup>& container, const Tween& tween,
                              float tweenDuration);
Tween TweenShowOverlayElement(int counter, const Handle<CanvasGroup>& container, const Tween& tween,
                              float tweenDuration);

// Positions. "UI" is the world as the interface's camera sees it, and "Screen" a viewport point, from 0 to 1.
// Those that concern the world throw while there is no main camera.

Vec3 WorldToUIPosition(Vec3 worldPos);
Vec3 WorldToScreenPosition(Vec3 worldPos);
Vec3 UIToWorldPosition(Vec3 uiPos);
Vec3 ScreenToUIPosition(Vec3 screenPosition);
Vec3 UIToScreenPosition(Vec3 uiPos);
Vec3 GetUIPositionPercent(float xPerc, float yPerc);
// In the canvas's units, from its centre.
Vec2 GetCanvasPositionPercent(const Canvas& canvas, float xPerc, float yPerc);
// Of the first occurrence. Throws when there is none.
Rect GetSubstringWorldRect(Text& label, std::string_view substring);

// Silent until the sounds have been loaded, which the start-up's screens do not wait for.
void PlaySound(sound::SoundId id);

// From 0xRRGGBB.
Color Int2Color(int color);
// "02:05", without the hours.
std::string SecondsDurationToFormatMinSec(double seconds);
// "25:01:01".
std::string SecondsDurationToFormatTotalHourMinSec(double seconds);
// The Russian plural: the forms that go with 1, 2 and 5.
std::string_view GetForm(int value, std::string_view form1, std::string_view form2, std::string_view form3);

// While on, a press becomes a drag after a share of the screen's diagonal, and not a fixed distance.
void SetThresholdTweakOn(bool value);
int GetScreenDiagonalInPixels();
void SetGlobalPixelDragThreshold(int value);

// A load that fails or is cancelled fails the task, and leaves the image as it was. So does the image's destruction.
Task<> SetSprite(Handle<Image> img, std::string icon, CancellationToken token = {}, Action onComplete = {});
Task<> SetSprite(Handle<Image> img, AssetRef<Sprite> reference, Action onComplete = {});

} // namespace UIUtils

namespace ImageExtensions {

// On scaled time. The owner stops it through `token`.
Task<> DoFadeRoutine(Handle<Image> self, float endValue, float duration, CancellationToken token);

} // namespace ImageExtensions

enum class UIScaleModes { None, ScaleAsUI, ScaleAsUIAndFitVerticalToScreen, ScaleAsUIAndFitToScreen };

namespace UIScaler {

inline constexpr float ReferenceScreenWidth = 1280;
inline constexpr float ReferenceScreenHeight = 1920;

// The scale for a layout of that size. Within bounds it is at most 1, and on a coarse screen one of a few steps.
float UIScale(float width, float height, UIScaleModes uiScaleMode, bool ignoreScaleBounds = false);

} // namespace UIScaler
} // namespace ember::ui
