#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ember::inline engine {
class CanvasGroup;
}

namespace ember::localization {
class LocaleData;
class LocalizedText;
} // namespace ember::localization

namespace ember::city {

// A line of text that fades in, stays a moment and fades out. A new one takes the place of the last.
class SimpleTextNotificationPanel final : public Component {
public:
    void Initialize();
    void Show(const localization::LocaleData& localeData);

private:
    Handle<CanvasGroup> _canvasGroup;
    Handle<localization::LocalizedText> _text;
    float _appearSec = 0.25f;
    float _idleSec = 0.8f;
    float _disappearSec = 0.5f;
    DESCRIBE(SimpleTextNotificationPanel, Component, _canvasGroup, _text, _appearSec, _idleSec, _disappearSec);

    Tween _sequence;
};

} // namespace ember::city
