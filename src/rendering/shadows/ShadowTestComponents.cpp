/*
 * Runs the shadow volume generator and the visibility checkers by hand, for inspection and timing.
 * One component builds a volume from one or two meshes, keeps the intermediate results, and
 * submits the volume on each late update. The other runs a chosen checker on a mesh and stores the
 * mean times as text. Both reach the checkers through the same engine services, so a setting left
 * on a checker would carry over to the next user.
 */
#include "rendering/shadows/ShadowTestComponents.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "foundation/Scopes.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshShadowsMaterials.h"
#include "rendering/shadows/TrianglesVisibilityChecker.h"
#include "rendering/shadows/WeldedMesh.h"

namespace ember::rendering {
namespace {

constexpr int Resolution = 1024;
constexpr int BenchmarkRuns = 64;
constexpr float TestExtrusion = 10;

// The checkers need a resolution to be constructed. This wrapper supplies it and so can itself be
// built without arguments.
template <class T>
struct SharedChecker {
    T Checker{Resolution};
};

template <class T>
ITrianglesVisibilityChecker& Shared() {
    return Engine::Service<SharedChecker<T>>().Checker;
}

Vec3 LocalLightDirection(const SceneObject& object) {
    // Scale in the object's transform changes the length of the direction: an object twice the
    // size halves it. Hence the normalizing.
    return Normalized(TransformVector(object.WorldToLocal(), MeshShadowsManager::GetLightDirection()));
}

} // namespace

void TestMeshShadows::GenerateShadowVolume() {
    namespace Generator = MeshVolumeShadowsGenerator;
    MeshData mesh;
    AppendGeometry(mesh, Required(_sourceMeshFilter->GetMesh().get()).Data());
    if (_sourceMeshFilter2)
        AppendGeometry(mesh, Required(_sourceMeshFilter2->GetMesh().get()).Data());

    Generator::Lighting lighting{.Light = LocalLightDirection(Owner()),
                                 .CullBackFaces = CullBackFaces,
                                 .VisibilityChecker = &Shared<TrianglesVisibilityChecker>(),
                                 .WorldScale = Owner().WorldScale()};
    // Made before the checker may be dropped, so this list is tested for visibility even when
    // CheckVisibility is off.
    VisibleTriangles = Generator::GenerateVisibleTriangles(mesh, lighting);
    if (!CheckVisibility)
        lighting.VisibilityChecker = nullptr;

    auto edges = Generator::GenerateEdges(mesh, lighting);
    FrontEdges = std::move(edges.Front);
    BackEdges = std::move(edges.Back);
    // Works from the mesh and the lighting again, so it does not matter that the edges have been
    // moved away.
    auto contours = Generator::GenerateContours(mesh, lighting);
    FrontContours = std::move(contours.Front);
    BackContours = std::move(contours.Back);

    const Generator::Shape shape{
        .Transform = Owner().LocalToWorld(), .Extrusion = TestExtrusion, .UseGroups = UseGroups};
    ShadowVolumeMesh = std::make_shared<Mesh>(Owner().Name(), Generator::Generate(mesh, lighting, shape));
}

void TestMeshShadows::OnLateUpdate() {
    using namespace MeshShadowsMaterials;
    // Nothing is drawn until a volume has been generated. The volume keeps the light direction of
    // that moment, so it has to be generated again after the object turns or the light changes.
    if (!ShadowVolumeMesh)
        return;
    const Mat4& toWorld = Owner().LocalToWorld();
    if (ShadowVolumeMaterial)
        MeshShadowsManager::SubmitVolume(
            {ShadowVolumeMesh, SharedFrom(ShadowVolumeMaterial), toWorld, Owner().GetLayer()});
    MeshShadowsManager::SubmitVolume({ShadowVolumeMesh, GetVolumeShadowMaterial(ShadowCasterType::Outdoor), toWorld});
}

void TestTrianglesVisibility::Generate() {
    if (!HasMesh())
        return;
    // Has to come first, since the picture shows the checker's last view.
    Measure(1);
    _result = Checker().CreateVisualization();
}

void TestTrianglesVisibility::Benchmark() {
    if (!HasMesh())
        return;
    Measure(1); // Warms the caches.
    // Overwrites the timings that the first call stored.
    Measure(BenchmarkRuns);
}

ITrianglesVisibilityChecker& TestTrianglesVisibility::Checker() const {
    return _algorithm == Algorithm::Scanline ? Shared<TrianglesVisibilityChecker>()
                                             : Shared<TrianglesVisibilityCheckerOld>();
}

void TestTrianglesVisibility::Measure(int runs) {
    ITrianglesVisibilityChecker& checker = Checker();
    checker.SetShowOverdraw(_showTiles);
    const MeshData& mesh = _meshFilter->GetMesh()->Data();
    const Vec3 light = LocalLightDirection(_meshFilter->Owner());

    ITrianglesVisibilityChecker::Times sum;
    Stopwatch watch;
    watch.Start();
    for (int run = 0; run < runs; ++run) {
        checker.Test(mesh.positions, mesh.indices, Owner().WorldScale(), light, false);
        // The checker keeps the times of its last Test alone, so they are added up before the next
        // run replaces them.
        const ITrianglesVisibilityChecker::Times& times = checker.GetTimes();
        sum.TransformVertices += times.TransformVertices;
        sum.Clear += times.Clear;
        sum.Binning += times.Binning;
        sum.Rasterization += times.Rasterization;
        sum.ComputeResult += times.ComputeResult;
    }
    // 128 ms over 64 runs reads as 2.00ms.
    const auto mean = [runs](double milliseconds) { return fmt::format("{:.2f}ms", milliseconds / runs); };
    // Spans the whole loop, including the preparation of the vertices that no phase counts, so it
    // can exceed the sum of the phases.
    const double total = watch.ElapsedSeconds() * 1000;
    (_algorithm == Algorithm::Scanline ? _newTimings : _oldTimings) = {
        mean(total),       mean(sum.TransformVertices), mean(sum.Clear),
        mean(sum.Binning), mean(sum.Rasterization),     mean(sum.ComputeResult)};
    checker.SetShowOverdraw(false); // TestMeshShadows shares the checker.
}

} // namespace ember::rendering
