/*
 * Gathers helpers for tweens, coordinates, text, sprites and layout scale. Positions pass from one
 * camera to the other through viewport points, which both cameras understand. Sprite loads are
 * bound to the life of the image they fill, and the fade routine advances once a frame until its
 * time is used up. Layout scale starts from the screen's size against a reference layout and may
 * then be limited by the layout's own size.
 */
#include "ui/UIUtils.h"

#include "base/Format.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/tween/CanvasTweens.h"
#include "foundation/StringUtils.h"
#include "session/AssetHelper.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"
#include "ui/EventSystemContainer.h"
#include "ui/UIConstants.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace ember::ui {
namespace {

const Camera& WorldCamera() {
    return Required(Camera::Main());
}

const Camera& UiCamera() {
    return session::GameSession::GetUiManager().GetCamera();
}

// Compares the shorter side with the reference width and the longer with the height, so turning
// the screen changes nothing. A 1080 by 1920 screen gives the lesser of 0.84 and 1, that is 0.84.
float ScreenScale(bool ignoreScaleBounds) {
    constexpr float FineDpi = 300;
    const Vec2 screen = GetScreen().Size();
    const float scale = std::min(std::min(screen.x, screen.y) / UIScaler::ReferenceScreenWidth,
                                 std::max(screen.x, screen.y) / UIScaler::ReferenceScreenHeight);
    if (ignoreScaleBounds)
        return scale;
    if (scale >= 1)
        return 1;
    // Below 300 dpi a scale between 0.5 and 1 drops to a fixed step: 0.84 becomes 0.75, and 0.6
    // becomes 0.5. At 0.5 or less, or on a finer screen, it is kept as it is.
    if (scale > 0.5f && GetScreen().Dpi() < FineDpi)
        return scale >= 0.75f ? 0.75f : 0.5f;
    return scale;
}

} // namespace

Task<> UIUtils::TweenUIElement3Position2(const Handle<SceneObject>& transform, Vec3 newPos, Ease easeType,
                                         float duration, float delay, Action onComplete) {
    const Tween move = TweenLocalPosition(transform, newPos, duration);
    return move.SetEase(easeType).SetDelay(delay).SetUnscaled().OnComplete(std::move(onComplete)).Wait();
}

Tween UIUtils::TweenUIElement3Color(const Handle<Image>& image, Color targetColor, float duration, float delay,
                                    Action onComplete, Ease ease) {
    const Tween tint = TweenColor(image, targetColor, duration);
    return tint.SetEase(ease).SetDelay(delay).SetUnscaled().OnComplete(std::move(onComplete));
}

Tween UIUtils::TweenHideOverlayElement(int counter, const Handle<CanvasGroup>& container, const Tween& tween,
                                       float tweenDuration) {
    // Only the change from no callers to one starts a fade, so the counter must be raised before
    // this call. With a second caller the group is already hidden or on its way.
    if (counter != 1 || !container)
        return {};
    tween.Kill(KillMode::Complete);
    return TweenAlpha(container, 0, tweenDuration).SetEase(Ease::InQuad).SetUnscaled();
}

Tween UIUtils::TweenShowOverlayElement(int counter, const Handle<CanvasGroup>& container, const Tween& tween,
                                       float tweenDuration) {
    // The counter must be lowered first: the fade back starts only when it has reached 0.
    if (counter != 0 || !container)
        return {};
    // The previous fade is completed before the alpha is read. A group that is then fully opaque
    // needs no tween, and the result is empty.
    tween.Kill(KillMode::Complete);
    return container->Alpha() < 1 ? TweenAlpha(container, 1, tweenDuration).SetUnscaled() : Tween();
}

Vec3 UIUtils::WorldToUIPosition(Vec3 worldPos) {
    return ScreenToUIPosition(WorldToScreenPosition(worldPos));
}

Vec3 UIUtils::WorldToScreenPosition(Vec3 worldPos) {
    return WorldCamera().WorldToViewportPoint(worldPos);
}

Vec3 UIUtils::UIToWorldPosition(Vec3 uiPos) {
    return WorldCamera().ViewportToWorldPoint(UIToScreenPosition(uiPos));
}

Vec3 UIUtils::ScreenToUIPosition(Vec3 screenPosition) {
    // Only x and y come from the camera. The depth is replaced with a constant, so results lie on
    // one plane whatever depth was passed in.
    return {Vec2(UiCamera().ViewportToWorldPoint(screenPosition)), UIConstants::UiCameraDistance};
}

Vec3 UIUtils::UIToScreenPosition(Vec3 uiPos) {
    return UiCamera().WorldToViewportPoint(uiPos);
}

Vec3 UIUtils::GetUIPositionPercent(float xPerc, float yPerc) {
    return ScreenToUIPosition({xPerc, yPerc, 0});
}

Vec2 UIUtils::GetCanvasPositionPercent(const Canvas& canvas, float xPerc, float yPerc) {
    // The middle, (0.5, 0.5), gives zero. On a screen 1280 wide with a scale factor of 0.5, an
    // xPerc of 1 gives 0.5 * 1280 / 0.5 = 1280 units.
    return (Vec2(xPerc, yPerc) - 0.5f) * GetScreen().Size() / canvas.ScaleFactor();
}

Rect UIUtils::GetSubstringWorldRect(Text& label, std::string_view substring) {
    const std::string_view text = label.GetText();
    const size_t offset = text.find(substring);
    if (offset == std::string_view::npos)
        throw ArgumentError("The label's text does not contain the specified substring.");

    // Characters are counted without markup, and spaces have no quad.
    const size_t begin = ParseRichText(text.substr(0, offset)).size();
    // Both counts run from the start of the text, so markup that opens before the substring is
    // still parsed whole. For "cd" in "ab cd" they are 3 and 5, and the end is exclusive.
    const size_t end = ParseRichText(text.substr(0, offset + substring.size())).size();
    std::optional<Vec2> bottomLeft;
    Vec2 topRight(0);
    for (const TextQuad& quad : label.Quads()) {
        if (quad.character < begin || quad.character >= end)
            continue;
        // The first matching quad fixes the bottom left corner, and the last one to match leaves
        // the top right. If no quad matches, as for a lone space, the rectangle has no size and
        // lies at the label's origin.
        bottomLeft = bottomLeft.value_or(quad.corners[0]);
        topRight = quad.corners[2];
    }
    const auto toWorld = [&](Vec2 local) { return Vec2(label.Owner().TransformPoint({local, 0})); };
    return Rect::FromCorners(toWorld(bottomLeft.value_or(topRight)), toWorld(topRight));
}

void UIUtils::PlaySound(sound::SoundId id) {
    if (sound::SoundManager& sounds = sound::SoundManager::Instance(); sounds.IsInitialized())
        sounds.Play(id);
}

Color UIUtils::Int2Color(int color) {
    // Each channel is one byte scaled to 0 to 1, so 0xFF8000 gives 1, about 0.5, and 0. Bits above
    // the lowest 24 are ignored, and alpha is 1.
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

std::string UIUtils::SecondsDurationToFormatMinSec(double seconds) {
    const auto whole = SaturatingCast<int64_t>(seconds);
    // Minutes wrap at 60: 3725 seconds, which is 1:02:05, shows as "02:05".
    return Format("{0:00}:{1:00}", whole / 60 % 60, whole % 60);
}

std::string UIUtils::SecondsDurationToFormatTotalHourMinSec(double seconds) {
    const auto whole = SaturatingCast<int64_t>(seconds);
    // Hours do not wrap into days: 90061 seconds gives 25 hours, 1 minute and 1 second.
    return Format("{0:00}:{1:00}:{2:00}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string_view UIUtils::GetForm(int value, std::string_view form1, std::string_view form2, std::string_view form3) {
    return CasesUtil::GetForm(value, form1, form2, form3);
}

void UIUtils::SetThresholdTweakOn(bool value) {
    constexpr int FixedThreshold = 10;
    const float share = session::Constants::TownDragThreshold * static_cast<float>(GetScreenDiagonalInPixels());
    // Rounding up keeps a small positive share from becoming a threshold of zero.
    SetGlobalPixelDragThreshold(value ? SaturatingCast(std::ceil(share)) : FixedThreshold);
}

int UIUtils::GetScreenDiagonalInPixels() {
    return SaturatingCast(std::hypot(GetScreen().Width(), GetScreen().Height()));
}

void UIUtils::SetGlobalPixelDragThreshold(int value) {
    if (const Handle<EventSystem> eventSystem = EventSystemContainer::GetEventSystem())
        eventSystem->SetDragThreshold(value);
}

Task<> UIUtils::SetSprite(Handle<Image> img, std::string icon, CancellationToken token, Action onComplete) {
    // Either the caller's token or the image's destruction stops the load, so a cancelled wait
    // throws before the image is touched. The image must exist when the call is made, since its
    // token is read here.
    const CancellationSource wanted = CancellationSource::Linked({token, img->DestroyToken()});
    const Sprite* sprite = co_await session::AssetHelper::LoadAssetAsync<Sprite>(icon, wanted.Token());
    img->SetSprite(sprite);
    onComplete();
}

Task<> UIUtils::SetSprite(Handle<Image> img, AssetRef<Sprite> reference, Action onComplete) {
    const Sprite* sprite = co_await session::AssetHelper::LoadAssetAsyncByRef(reference, img->DestroyToken());
    img->SetSprite(sprite);
    onComplete();
}

Task<> ImageExtensions::DoFadeRoutine(Handle<Image> self, float endValue, float duration, CancellationToken token) {
    // The starting colour is read once and written back each frame with a new alpha, so a tint set
    // by others during the fade is overwritten.
    const Color from = self->GetColor();
    for (float remaining = duration; remaining > 0; remaining -= Time().DeltaTime()) {
        // With a duration of 0.4 and 0.1 remaining, the alpha is three quarters of the way to its
        // end.
        self->SetColor(from.WithAlpha(Lerp(from.a, endValue, 1 - remaining / duration)));
        co_await NextFrame(token);
    }
    // The loop stops short of the exact end, so the final value is set here. A duration of zero or
    // less comes straight to this line.
    self->SetColor(from.WithAlpha(endValue));
}

float UIScaler::UIScale(float width, float height, UIScaleModes uiScaleMode, bool ignoreScaleBounds) {
    // These two modes ignore the layout's size, so width and height may be anything.
    if (uiScaleMode == UIScaleModes::None || uiScaleMode == UIScaleModes::ScaleAsUI)
        return ScreenScale(ignoreScaleBounds);
    const Vec2 fits = GetScreen().Size() / Vec2(width, height);
    const float fit = uiScaleMode == UIScaleModes::ScaleAsUIAndFitToScreen ? std::min(fits.x, fits.y) : fits.y;
    // The fit may shrink a layout below the screen's scale but not enlarge it. A 640 by 960 layout
    // on a 1280 by 1920 screen fits at 2 and gets 1, or 2 when bounds are ignored.
    return ignoreScaleBounds ? fit : std::min(ScreenScale(false), fit);
}

} // namespace ember::ui
