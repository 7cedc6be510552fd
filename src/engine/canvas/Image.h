#pragma once

#include "engine/canvas/Graphic.h"

namespace ember::inline engine {

class Sprite;

enum class FillMethod {
    Horizontal, // from the left
    Vertical,   // from the bottom
    Radial,     // clockwise from the top
};
DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial);

enum class RoundedSide { All, Top, Bottom, Left, Right };
DESCRIBE_ENUM(RoundedSide, All, Top, Bottom, Left, Right);

// A sprite, or without one a panel of plain colour. Either can have rounded corners, a border and a shadow, which are
// computed for each pixel and need no picture. A sprite that has a border of its own is nine-sliced.
class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    // Shown in place of the sprite while there is one.
    void SetOverrideSprite(const Sprite* sprite);
    const Sprite* DisplayedSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    // The part that is drawn, 0 to 1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

protected:
    void PopulateMesh(CanvasMesh& mesh) override;

private:
    Rect PictureRect();
    bool IsSector() const { return _fillMethod == FillMethod::Radial && _fillAmount < 1; }
    Color Faded(Color color) const;
    RoundedBox BoxOf(const Rect& rect, float stroke, float softness) const;
    Rect CoverOf(const Rect& rect, float softness) const;
    std::optional<Rect> OpaqueMiddle(const Rect& rect) const;
    void AddShape(CanvasMesh& mesh, const Rect& rect, Color color, float stroke, float softness,
                  std::optional<Rect> hiddenBy = {}) const;
    void AddBody(CanvasMesh& mesh, const Rect& rect, Vec2 shown) const;

    const Sprite* _sprite = nullptr;
    bool _preserveAspect = true;
    float _radius = 0; // at most half the shorter side is used, so a large one makes a pill or a disc
    RoundedSide _rounded = RoundedSide::All;
    float _ring = 0;  // above zero, the panel is hollow and this thick
    float _shade = 0; // how much darker the bottom is than the top, 0 to 1
    float _borderWidth = 0;
    Color _borderColor{1, 1, 1, 1};
    float _shadowBlur = 0;
    Vec2 _shadowOffset{0};
    Color _shadowColor{0, 0, 0, 0};
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    DESCRIBE(Image, Graphic, _sprite, _preserveAspect, _radius, _rounded, _ring, _shade, _borderWidth, _borderColor,
             _shadowBlur, _shadowOffset, _shadowColor, _fillMethod, _fillAmount);

    const Sprite* _overrideSprite = nullptr;
};

} // namespace ember::inline engine
