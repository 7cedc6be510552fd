/*
 * Animates popups in and out by slide, fade, fade with slide, scale or an authored clip, as the
 * setup's direction selects. CreatePopupTweener returns null for None and otherwise a new tweener,
 * whose TweenIn blocks the popup during the motion. Each tweener reports in two ways, through the
 * completion action and through the returned task, and the two need not end together. What Kill
 * stops also differs from one kind to another.
 */
#include "ui/PopupTweeners.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/tween/CanvasTweens.h"
#include "foundation/SceneExtensions.h"
#include "session/GameLoopHelper.h"
#include "ui/UIConstants.h"
#include "ui/UIUtils.h"
#include "ui/UiBase.h"

namespace ember::ui {
namespace {

using enum PopupTweenDirection;

// In shares of the screen.
Vec2 OffScreenPoint(PopupTweenDirection direction) {
    // The middle of the screen is (0.5, 0.5), so each point lies one whole screen away from it:
    // Left is at x = -0.5. Directions without a side, such as Scale, throw.
    switch (direction) {
    case Left:
    case LeftFade: return {-0.5f, 0.5f};
    case Right:
    case RightFade: return {1.5f, 0.5f};
    case Up:
    case UpFade: return {0.5f, 1.5f};
    case Down:
    case DownFade: return {0.5f, -0.5f};
    default: throw InvalidOperationError("No popup slides in direction {}", static_cast<int>(direction));
    }
}

// The steps that the tweeners of a panel and its veil are made of.
class PanelTweener : public IPopupTweener {
public:
    // Members initialize in the order of their declaration, and two of them read earlier ones:
    // _destroyed needs _popup, and _veilColor needs _blackVeil. The image's color is taken here
    // because ShowVeil overwrites it with clear.
    explicit PanelTweener(const PopupTweenSetup& setup)
        : _popup(setup.Popup),
          _panelRoot(setup.PanelRoot),
          _duration(setup.Duration),
          _destroyed(_popup->DestroyToken()),
          _blackVeil(setup.BlackVeil),
          _direction(setup.Direction),
          _veilColor(setup.TakeVeilColorFromImage && _blackVeil ? _blackVeil->GetColor()
                                                                : UIConstants::Instance().BlackVeil) {}

protected:
    // The panel jumps off screen first, so the slide starts there wherever it stood. It comes to
    // rest at local zero, not at the position it had before.
    Task<> SlideIn(Action onComplete = {}) const {
        _panelRoot->SetLocalPosition(OffScreen());
        return UIUtils::TweenUIElement3Position2(_panelRoot, Vec3(0), Ease::OutBack, _duration, 0, onComplete);
    }

    Task<> SlideOut(Ease ease, Action onComplete = {}) const {
        return UIUtils::TweenUIElement3Position2(_panelRoot, OffScreen(), ease, _duration, 0, onComplete);
    }

    Tween ShowVeil() const {
        if (!_blackVeil)
            return {};
        _blackVeil->SetColor(Color::Clear());
        return UIUtils::TweenUIElement3Color(_blackVeil, _veilColor, _duration);
    }

    Tween HideVeil() const {
        return _blackVeil ? UIUtils::TweenUIElement3Color(_blackVeil, Color::Clear(), _duration) : Tween();
    }

    Handle<UiBase> _popup;
    Handle<SceneObject> _panelRoot;
    float _duration;
    CancellationToken _destroyed;

private:
    Vec3 OffScreen() const {
        const Vec2 point = OffScreenPoint(_direction);
        return {UIUtils::GetCanvasPositionPercent(*_popup->GetCanvas(), point.x, point.y), 0};
    }

    Handle<Image> _blackVeil;
    PopupTweenDirection _direction;
    Color _veilColor;
};

// Slides the panel and leaves the veil alone. Both ways share one cancellation source, which Kill
// cancels.
class PopupSlideTweener final : public PanelTweener {
public:
    using PanelTweener::PanelTweener;

    Task<> TweenIn(Action completed) override {
        _popup->SetBlocked(true);
        // The popup is captured by value, not through this, so the callback does not need the
        // tweener to be alive.
        const auto arrive = [popup = _popup, completed] {
            popup->SetBlocked(false);
            completed();
        };
        return WithCancellation(SlideIn(arrive), _cancellationToken.Token());
    }

    Task<> TweenOut(Action completed) override {
        return WithCancellation(SlideOut(Ease::Linear, completed), _cancellationToken.Token());
    }

    void Kill() override { _cancellationToken.Cancel(); }

private:
    CancellationSource _cancellationToken;
};

class PopupFadeTweener : public PanelTweener {
public:
    using PanelTweener::PanelTweener;

    Task<> TweenIn(Action completed) override {
        _tween = ShowVeil();
        Group()->SetAlpha(0);
        _popup->SetBlocked(true);
        // Unscaled, so the fade does not depend on the game's time scale. The token ties the wait
        // to the popup's life.
        co_await TweenAlpha(Group(), 1, _duration).SetUnscaled().Wait(_destroyed);
        _popup->SetBlocked(false);
        completed();
        // The action has already run by now. With a duration of 0.3 it comes after about 0.3
        // seconds and the task ends after about 0.6, so awaiting the task takes longer than
        // listening for the action.
        co_await Delay(_duration);
    }

    Task<> TweenOut(Action completed) override {
        TweenAlpha(Group(), 0, _duration).SetUnscaled().OnComplete(completed);
        _tween = HideVeil();
        return Delay(_duration);
    }

    // Only the veil's tween is kept in _tween; the panel's alpha tween is not reached from here.
    void Kill() override { _tween.Kill(); }

private:
    Handle<CanvasGroup> Group() const { return GameObjectExtensions::GetOrAddComponent<CanvasGroup>(*_panelRoot); }

    Tween _tween;
};

class PopupFadeSlideTweener final : public PopupFadeTweener {
public:
    using PopupFadeTweener::PopupFadeTweener;

    Task<> TweenIn(Action completed) override {
        // The slide runs unawaited and without a callback. The base fade alone blocks the popup,
        // calls the action and supplies the task, so completion is reported once.
        SlideIn().Forget();
        return PopupFadeTweener::TweenIn(completed);
    }

    Task<> TweenOut(Action completed) override {
        SlideOut(Ease::InBack).Forget();
        return PopupFadeTweener::TweenOut(completed);
    }
};

class PopupScaleTweener final : public PanelTweener {
public:
    using PanelTweener::PanelTweener;

    Task<> TweenIn(Action completed) override {
        _panelRoot->SetLocalScale(Vec3(0));
        _popup->SetBlocked(true);
        ShowVeil();
        // The tween's own end raises the action, while unblocking waits for this coroutine to
        // resume, so the action must not count on an unblocked popup.
        co_await ScaleTo(1, completed).SetEase(Ease::OutBack).Wait(_destroyed);
        _popup->SetBlocked(false);
    }

    Task<> TweenOut(Action completed) override {
        // Nothing in TweenOut lifts this block; the next TweenIn does so when it ends.
        _popup->SetBlocked(true);
        HideVeil();
        return ScaleTo(0, completed).Wait();
    }

    void Kill() override {}

private:
    Tween ScaleTo(float scale, const Action& completed) const {
        return TweenScale(_panelRoot, Vec3(scale), _duration).SetUnscaled().OnComplete(completed);
    }
};

// A popup that lacks the animator or the clip is done at once.
class PopupAnimationTweener final : public IPopupTweener {
public:
    static constexpr std::string_view TweenInName = "tween_in";
    static constexpr std::string_view TweenOutName = "tween_out";

    explicit PopupAnimationTweener(const Handle<UiBase>& popup)
        : _animator(popup->GetComponent<Animator>()), _popup(popup) {}

    Task<> TweenIn(Action completed) override {
        _callback = completed;
        _popup->SetBlocked(true);
        // The lambda may run a whole clip later and reads members, so it holds the tweener alive.
        // SharedFrom needs an object owned by a shared pointer, as CreatePopupTweener makes it.
        return Play(TweenInName, [self = SharedFrom(this)] {
            self->_popup->SetBlocked(false);
            self->_callback();
        });
    }

    Task<> TweenOut(Action completed) override { return Play(TweenOutName, completed); }
    void Kill() override { _callback = nullptr; }

private:
    Task<> Play(std::string_view name, const Action& completed) const {
        const AnimationClip* clip = FindClip(name);
        // The action runs inside this call, so a caller must be ready for completion before it has
        // received the task.
        if (!clip) {
            completed();
            return {};
        }
        _animator->Play(name);
        _animator->Evaluate();
        // Completion is timed by the clip's length rather than reported by the animator, and is
        // tied to the popup's destroy token.
        session::GameLoopHelper::ExecuteAfter(clip->Length(), completed, _popup->DestroyToken(), false);
        return Delay(clip->Length());
    }

    const AnimationClip* FindClip(std::string_view name) const {
        if (_animator && _animator->Controller()) {
            for (const AnimationClip* clip : _animator->Controller()->Clips()) {
                // The first clip whose name contains the text wins, so "shop_tween_in" serves as
                // "tween_in".
                if (clip->Name().find(name) != std::string::npos)
                    return clip;
            }
        }
        // A popup without an animator is passed over silently; one whose animator lacks the
        // controller or the clip is logged.
        if (_animator)
            Log::Error("No animation {}", name);
        return nullptr;
    }

    Handle<Animator> _animator;
    Handle<UiBase> _popup;
    Action _callback;
};

} // namespace

std::shared_ptr<IPopupTweener> CreatePopupTweener(const PopupTweenSetup& setup) {
    switch (setup.Direction) {
    case None: return nullptr;
    case CustomAnimation: return std::make_shared<PopupAnimationTweener>(setup.Popup);
    case Fade: return std::make_shared<PopupFadeTweener>(setup);
    case Scale: return std::make_shared<PopupScaleTweener>(setup);
    case LeftFade:
    case RightFade:
    case UpFade:
    case DownFade: return std::make_shared<PopupFadeSlideTweener>(setup);
    // Left, Right, Up and Down arrive here. A value with no off-screen point would throw only once
    // a slide starts, not at creation.
    default: return std::make_shared<PopupSlideTweener>(setup);
    }
}

} // namespace ember::ui
