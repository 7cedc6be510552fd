#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/render/Mesh.h"
#include "ui/effects/MaterialCopy.h"

#include <array>
#include <optional>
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
// The sheet changes only while its progress moves or its place on the target does, so it keeps what its material works
// out for each pixel in a picture of its own, the size of the pixels that it covers, and draws that anew only then.
// Each frame the same pieces lay that picture over the target, one texel to a pixel, blended as the material is.
class ScreenDissolveEffect final : public Graphic {
public:
    // For an animation to drive. At zero nothing is drawn.
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    std::shared_ptr<const Material> MaterialForRendering() override;
    // Its kept picture is drawn anew whenever its progress, its place or its material change.
    bool LooksAsItsValues() const override { return true; }
    void RecordOwnTarget(CommandBuffer& commands, const Mat4& toClip,
                         const std::shared_ptr<RenderTexture>& target) override;
    // The picture that the sheet keeps, once it has been drawn.
    const std::shared_ptr<RenderTexture>& Kept() const { return _kept; }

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
    void OnFieldsChanged() override;
    // Nothing is drawn at zero, and the kept picture is not held.
    void LetGoWhenClear();
    // Records the sheet's colour drawn into `picture`, made or resized to the pixels that it covers.
    void DrawPicture(CommandBuffer& commands, const std::shared_ptr<Material>& material, const Mat4& toClip,
                     const std::shared_ptr<RenderTexture>& target, Vec2 origin, Vec2 extent,
                     std::shared_ptr<RenderTexture>& picture);
    Vec4 UvRect(Vec2 size) const;

    float _progress = 0;
    // What the material was last given.
    float _lastProgress = 0;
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

    // What the kept picture was drawn for: it is drawn again when any of it changes.
    struct KeptFor {
        float progress;
        Rect rect;
        Mat4 toClip;
        Vec4 pixels; // the first pixel covered and how many, on the target
        std::shared_ptr<const Material> material;
        bool operator==(const KeptFor&) const = default;
    };
    std::optional<KeptFor> _keptFor;
    std::shared_ptr<RenderTexture> _kept;
    std::shared_ptr<RenderTexture> _afresh; // drawn in place of the kept picture to check it, while that is done
    std::shared_ptr<Mesh> _pieces;          // the mesh's pieces, to draw the kept picture with
};

} // namespace ember::ui
