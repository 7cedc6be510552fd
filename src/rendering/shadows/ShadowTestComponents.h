#pragma once

#include "engine/render/Renderer.h"
#include "rendering/shadows/MeshVolumeShadowsGenerator.h"

// For a developer's test scene. Nothing in the game starts them.
namespace ember::rendering {

// Generates the shadow volume of a mesh, keeps the steps on the way, and draws the volume in every frame.
class TestMeshShadows final : public Component {
public:
    using Edge = MeshVolumeShadowsGenerator::Edge;
    using Contour = MeshVolumeShadowsGenerator::Contour;

    // Throws without a source mesh.
    void GenerateShadowVolume();

    bool DisplayEdges = false;
    bool CheckVisibility = true;
    bool CullBackFaces = false;
    bool UseGroups = false;
    const Material* ShadowVolumeMaterial = nullptr; // Shows the volume itself.

    std::vector<Edge> FrontEdges;
    std::vector<Edge> BackEdges;
    std::vector<Contour> FrontContours;
    std::vector<Contour> BackContours;
    std::vector<MeshVolumeShadowsGenerator::Triangle> VisibleTriangles;
    std::shared_ptr<const Mesh> ShadowVolumeMesh;

private:
    void OnLateUpdate() override;

    Handle<MeshRenderer> _sourceMeshFilter;
    Handle<MeshRenderer> _sourceMeshFilter2; // Optional, and taken to be in the same space.
    DESCRIBE(TestMeshShadows, Component, _sourceMeshFilter, _sourceMeshFilter2, DisplayEdges, CheckVisibility,
             CullBackFaces, UseGroups, ShadowVolumeMaterial);
};

// Times either visibility checker on a mesh. Without a mesh it does nothing.
class TestTrianglesVisibility final : public Component {
public:
    enum class Algorithm { Old, Scanline };

    struct Timings {
        std::string FullComputeTime;
        std::string TransformVertices;
        std::string Clear;
        std::string Binning;
        std::string Rasterization;
        std::string PrepareResult;
    };

    // One run, whose picture is kept.
    void Generate();
    // The mean of many runs.
    void Benchmark();

    const std::shared_ptr<Texture>& Result() const { return _result; }
    const Timings& OldTimings() const { return _oldTimings; }
    const Timings& NewTimings() const { return _newTimings; }

private:
    bool HasMesh() const { return _meshFilter && _meshFilter->GetMesh(); }
    ITrianglesVisibilityChecker& Checker() const;
    void Measure(int runs);

    Handle<MeshRenderer> _meshFilter;
    Algorithm _algorithm = Algorithm::Old;
    bool _showTiles = false;
    DESCRIBE(TestTrianglesVisibility, Component, _meshFilter, _algorithm, _showTiles);

    std::shared_ptr<Texture> _result;
    Timings _oldTimings;
    Timings _newTimings;
};

DESCRIBE_ENUM(TestTrianglesVisibility::Algorithm, Old, Scanline);

// Settings for a tool that shows how one triangle is sorted into tiles.
class TestTileRasterizer final : public Component {
public:
    Vec2 TriangleA{1, 1};
    Vec2 TriangleB{2, 2};
    Vec2 TriangleC{1, 3};
    float CanvasSize = 4;
    int TilesPerAxis = 32;
    bool Conservative = false;
    bool DrawHelpers = false;
    DESCRIBE(TestTileRasterizer, Component, TriangleA, TriangleB, TriangleC, CanvasSize, TilesPerAxis, Conservative,
             DrawHelpers);
};

// Settings for a tool that bakes a room by a light of its own.
class MeshShadowsIndoorVolume final : public Component {
public:
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    float VerticalLight() const { return _verticalLight; }
    void SetVerticalLight(float weight) { _verticalLight = weight; }
    Vec3 LightOffset() const { return _lightOffset; }
    void SetLightOffset(Vec3 offset) { _lightOffset = offset; }

private:
    float _verticalLight = 0.5f;
    Vec3 _lightOffset;
    Bounds _bounds{Vec3(0), Vec3(1)};
    DESCRIBE(MeshShadowsIndoorVolume, Component, _verticalLight, _lightOffset, _bounds);
};

} // namespace ember::rendering
