/*
 * Puts a pulsing copy of a frame template on each target and keeps the copies in one shared list,
 * so that they can be taken down together. Initialize hides the old set before it fills the list
 * anew. Each copy then times its own pulse from OnStart, and the first one to finish without
 * looping calls Hide, which removes the whole set.
 */
#include "ui/widgets/HighlightFrameView.h"

#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Template.h"

namespace ember::ui {
namespace {

struct CurrentHighlight {
    std::vector<Handle<HighlightFrameView>> instances;
};

} // namespace

void HighlightFrameView::Initialize(const Template* frame, const Handle<SceneObject>& target, float duration, bool loop,
                                    float loopDelay) {
    Initialize(frame, std::span(&target, 1), duration, loop, loopDelay);
}

void HighlightFrameView::Initialize(const Template* frame, std::span<const Handle<SceneObject>> targets, float duration,
                                    bool loop, float loopDelay) {
    if (!frame)
        return;
    Hide();
    for (const Handle<SceneObject>& target : targets) {
        if (!target)
            continue;
        const auto view = frame->Instantiate<HighlightFrameView>(target);
        RectTransform::Of(view->Owner()).FillParent();
        if (duration > 0)
            view->_duration = duration;
        view->_loop = loop;
        view->_loopDelay = loopDelay;
        Engine::Service<CurrentHighlight>().instances.push_back(view);
    }
}

void HighlightFrameView::Hide() {
    // The list is emptied before the first frame is destroyed. An entry is null if its frame has
    // already gone.
    for (const Handle<HighlightFrameView>& view : std::exchange(Engine::Service<CurrentHighlight>().instances, {})) {
        if (!view)
            continue;
        // Or its pulse could end in this frame, and take the next highlight with it.
        view->SetEnabled(false);
        view->Owner().Destroy();
    }
}

void HighlightFrameView::OnStart() {
    _pulseStart = Time().Now();
}

void HighlightFrameView::OnUpdate() {
    // With a duration of 2 and a delay of 1 a pulse starts every 3 seconds, and the frame is
    // invisible for the last of them.
    if (_loop && Time().Now() >= _pulseStart + _duration + _loopDelay)
        _pulseStart = Time().Now();

    const auto elapsed = static_cast<float>(Time().Now() - _pulseStart);
    // The sine is mapped from -1..1 to 0..1, so a pulse starts at half alpha.
    if (elapsed < _duration)
        _canvasGroup->SetAlpha((std::sin(elapsed * _frequency) + 1) / 2);
    else if (_loop)
        _canvasGroup->SetAlpha(0);
    else
        Hide();
}

} // namespace ember::ui
