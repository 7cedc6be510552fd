#pragma once

#include "engine/canvas/Graphic.h"
#include "ui/effects/MaterialCopy.h"

#include <array>
#include <vector>

namespace ember::ui {

// How a square pattern lies on a rectangle: stretched, or kept square with its side that of the rectangle's shorter
// side (`Fill`) or longer side (`Fit`).
enum class AspectRatioControl { Stretch, Fill, Fit };
DESCRIBE_ENUM(AspectRatioControl, Stretch, Fill, Fit);

// A sheet whose material grows over it, as the frost does over the city. The shader is given "_Progress", and in
// "_UVRect" the pattern's coordinates at the bottom left and the top right. The sheet is drawn in pieces, each within
// a quarter of it, that say in the canvas's work keywords how many of its edges lie near enough for the material's
// pattern along them to show: "CANVAS_PICTURES" for those near one edge, and "CANVAS_BOXES" as well for those near two
// (its corners).
class ScreenDissolveEffect final : public Graphic {
public:
    // For an animation to drive. At zero nothing is drawn.
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    std::shared_ptr<const Material> MaterialForRendering() override;

private:
    // Four corners, as distances from the sheet's edges in the pattern's units, and how many edges' pattern it reads.
    struct Piece {
        std::array<Vec2, 4> corners;
        int edges;
    };
    // The pieces of a quarter of the sheet, `half` of the pattern's units across, where the material reaches `reach`
    // in from an edge and its pattern `depth`.
    static std::vector<Piece> QuarterPieces(Vec2 half, float reach, float depth);

    void PopulateMesh(CanvasMesh& mesh) override;
    Vec4 UvRect(Vec2 size) const;

    float _progress = 0;
    AspectRatioControl _aspectRatioControl = AspectRatioControl::Fit;
    // How far in from an edge the material can draw at full progress, in the pattern's coordinates, away from the
    // corners: toward a corner it reaches further, to where the distances x and y from the two edges meet
    // x * y / sqrt(x^2 + y^2) = reach, sqrt(2) times as far on the diagonal. Only that part of the sheet is drawn, so
    // that the middle costs nothing; 0 draws the whole sheet.
    float _edgeReach = 0;
    // How far in from each edge the material's pattern along that edge reaches, in the pattern's coordinates; 0 lets
    // it reach anywhere.
    float _edgeDepth = 0;
    DESCRIBE(ScreenDissolveEffect, Graphic, _progress, _aspectRatioControl, _edgeReach, _edgeDepth);

    MaterialCopy _materialCopy;
};

} // namespace ember::ui
