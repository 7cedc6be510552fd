#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Image;
class Slider;
class Text;
} // namespace ember::inline engine

namespace ember::ui {

// A bar with an optional percentage, which can ease towards the value that it is given.
class ProgressBar : public Component {
public:
    void Initialize(bool lerp) { _doLerp = lerp; }
    void SetProgress(float value);
    // True a little before an easing bar has quite arrived.
    bool LerpComplete() const;

protected:
    virtual float Shown() const = 0;
    virtual void SetShown(float value) = 0;

private:
    void OnUpdate() override;
    void Show(float value);

    Handle<Text> _progressText;
    DESCRIBE(ProgressBar, Component, _progressText);

    float _targetValue = 0;
    bool _doLerp = false;
};

class ProgressBarSliced : public ProgressBar {
private:
    float Shown() const override;
    void SetShown(float value) override;

    Handle<Slider> _progressFill;
    DESCRIBE(ProgressBarSliced, ProgressBar, _progressFill);
};

class ProgressBarFilled : public ProgressBar {
private:
    float Shown() const override;
    void SetShown(float value) override;

    Handle<Image> _progressFill;
    DESCRIBE(ProgressBarFilled, ProgressBar, _progressFill);
};

} // namespace ember::ui
