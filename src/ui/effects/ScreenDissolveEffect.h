#pragma once

#include "engine/canvas/Graphic.h"
#include "ui/effects/MaterialCopy.h"

namespace ember::ui {

// How a square pattern lies on a rectangle: stretched, or kept square with its side that of the rectangle's shorter
// side (`Fill`) or longer side (`Fit`).
enum class AspectRatioControl { Stretch, Fill, Fit };
DESCRIBE_ENUM(AspectRatioControl, Stretch, Fill, Fit);

// A sheet whose material grows over it, as the frost does over the city. The shader is given "_Progress", and in
// "_UVRect" the pattern's coordinates at the bottom left and the top right. The sheet is drawn in pieces that say, in
// the canvas's work keywords, how many of its edges lie near enough for the material's pattern along them to show:
// "CANVAS_PICTURES" for those near one edge, and "CANVAS_BOXES" as well for those near two (its corners).
class ScreenDissolveEffect final : public Graphic {
public:
    // For an animation to drive. At zero nothing is drawn.
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    std::shared_ptr<const Material> MaterialForRendering() override;

private:
    void PopulateMesh(CanvasMesh& mesh) override;
    Vec4 UvRect(Vec2 size) const;

    float _progress = 0;
    AspectRatioControl _aspectRatioControl = AspectRatioControl::Fit;
    // How far in from the edges the material can draw at full progress, in the pattern's coordinates, so that only a
    // frame of the sheet is drawn and the middle costs nothing; 0 draws the whole sheet.
    float _edgeReach = 0;
    // How far in from each edge the material's pattern along that edge reaches, in the pattern's coordinates; 0 lets
    // it reach anywhere.
    float _edgeDepth = 0;
    DESCRIBE(ScreenDissolveEffect, Graphic, _progress, _aspectRatioControl, _edgeReach, _edgeDepth);

    MaterialCopy _materialCopy;
};

} // namespace ember::ui
