/*
 * Shows one line of text through a single tween sequence. The object is active only from Show
 * until the fade-out completes, 1.55 seconds with the default times.
 */
#include "city/screens/main/SimpleTextNotificationPanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"
#include "localization/LocalizedText.h"

namespace ember::city {

void SimpleTextNotificationPanel::Initialize() {
    _canvasGroup->Owner().SetActive(false);
}

void SimpleTextNotificationPanel::Show(const localization::LocaleData& localeData) {
    _text->Initialize(localeData);
    _canvasGroup->Owner().SetActive(true);
    // Left running, the old sequence would reach its OnComplete and hide the new text.
    _sequence.Kill();
    _sequence = Sequence(this)
                    .Append(TweenAlpha(_canvasGroup, 1, _appearSec))
                    .AppendInterval(_idleSec)
                    .Append(TweenAlpha(_canvasGroup, 0, _disappearSec))
                    .OnComplete({this, [this] { _canvasGroup->Owner().SetActive(false); }});
}

} // namespace ember::city
