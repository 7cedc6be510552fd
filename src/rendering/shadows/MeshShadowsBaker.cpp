/*
 * Turns meshes into shadow meshes at run time and gives scene objects the casters that show them.
 * AddCaster decides for one object whether its shadow is generated as it moves or baked once;
 * AddCasters calls it for a whole tree, and SceneryShadows for a few objects in each frame. Bake
 * names the wanted meshes by source, pose and settings, and generates only those the container
 * lacks. To do so it selects the faces that cast, drops the solids hidden from the light, splits
 * the rest into sheets and extrudes them. It then registers the placement, which must happen
 * before the caster looks its shadow up.
 */
#include "rendering/shadows/MeshShadowsBaker.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowsContainer.h"
#include "rendering/shadows/MeshShadowsManager.h"
#include "rendering/shadows/MeshVolumeShadowsGenerator.h"
#include "rendering/shadows/TrianglesVisibilityChecker.h"
#include "rendering/shadows/WeldedMesh.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace ember::rendering {
namespace {

namespace Generator = MeshVolumeShadowsGenerator;
using Settings = MeshShadowCaster::Settings;
using VolumeMode = MeshShadowCaster::ShadowVolumeMode;

// Heights in the world.
constexpr float PlaneHeight = 0.04f;   // Just over the streets.
constexpr float LowestCasting = 0.16f; // The ground, floors and puddles stay below this, and cast nothing.

// A pixel is 0.08 units wide: a solid that shows less of itself to the sun is not missed.
constexpr int CheckerResolution = 256;

// Kept as an engine service, so that all bakes use one checker.
struct Workshop {
    TrianglesVisibilityChecker Checker{CheckerResolution};
};

// Rounded as the placement's key is, so that it can be a part of a name.
std::string PoseOf(const SceneObject& object) {
    // X and z are left out because the mesh is baked in the object's own space under a light of
    // one direction: crates at (3, 0, 5) and (10, 0, 2) share a shadow. Height stays in, since the
    // automatic extrusion depends on it.
    return MeshShadowCaster::TransformKey::Of({0, object.Position().y, 0}, object.Rotation(), object.WorldScale())
        .ToString();
}

// Holds the settings that shape the mesh. A new setting that changes the geometry must be added
// here, or casters that differ in it would be given the same mesh. The mesh override needs no
// place, as the caster's id already tells the source mesh.
std::string NameOf(const Settings& settings) {
    return fmt::format("{} {} {} {} {} {} {}", settings.AutoExtrusion, settings.SyncExtrusion, settings.PlaneExtrusion,
                       settings.VolumeExtrusion, EnumName(settings.ShadowVolumeMode), settings.CullBackFaces,
                       settings.GenerateCap);
}

// The faces that cast, each wound towards the light.
WeldedMesh CastingFaces(const MeshData& source, const SceneObject& object, Vec3 light, const Settings& settings) {
    // Without culling both sides cast, whatever the mode says.
    const bool both = settings.ShadowVolumeMode == VolumeMode::IgnoreNormals || !settings.CullBackFaces;
    const Mat4& toWorld = object.LocalToWorld();
    const auto stands = [&](Vec3 point) { return TransformPoint(toWorld, point).y > LowestCasting; };

    WeldedMesh faces;
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return At(source.positions, source.indices[i + k]); };
        const Vec3 a = corner(0);
        const Vec3 b = corner(1);
        const Vec3 c = corner(2);
        const bool lit = FacesLight(a, b, c, light);
        // Normal skips the faces that are not lit, FlipNormals those that are.
        if (!both && lit == (settings.ShadowVolumeMode == VolumeMode::FlipNormals))
            continue;
        // With automatic extrusion, a face is left out when all its corners lie at or below the
        // casting height; one corner above it is enough to keep the face. A face turned from the
        // light has its last two corners swapped, a, c, b, so that it is wound like a lit one.
        if (!settings.AutoExtrusion || stands(a) || stands(b) || stands(c))
            faces.Indices.insert(faces.Indices.end(),
                                 {faces.AddVertex(a), faces.AddVertex(lit ? b : c), faces.AddVertex(lit ? c : b)});
    }
    return faces;
}

// Drops the solids that stand wholly in the shade of others. One that is partly lit stays whole, which gives it a
// shorter outline than its lit faces alone would have, and leaves no gap where the checker missed a sliver.
void DropHiddenSolids(WeldedMesh& faces, Vec3 scale, Vec3 light) {
    // A forest over the vertices: each points towards the root that stands for its solid, and
    // starts as its own root.
    std::vector<uint32_t> parents(faces.Vertices.size());
    std::iota(parents.begin(), parents.end(), 0);
    const auto solidOf = [&](uint32_t vertex) {
        // Each step also hangs the vertex on its grandparent, which keeps later walks short.
        while (parents[vertex] != vertex)
            vertex = parents[vertex] = parents[parents[vertex]];
        return vertex;
    };
    // Joins each corner with the first of its triangle; for index 7 that is index 6. Triangles (0,
    // 1, 2) and (2, 3, 4) thus become one solid through vertex 2, while (5, 6, 7) stays another.
    for (size_t i = 0; i < faces.Indices.size(); ++i) {
        const uint32_t solid = solidOf(faces.Indices[i - i % 3]);
        parents[solidOf(faces.Indices[i])] = solid;
    }

    // The light is stretched by the same scale that is passed for the vertices, so that its
    // direction still fits the stretched shape.
    const auto visible = Engine::Service<Workshop>().Checker.Check(faces.Vertices, faces.Indices, scale, light * scale,
                                                                   Generator::ClusterSize, false);
    // Marked at the root, so one visible triangle keeps its whole solid.
    std::vector<uint8_t> seen(parents.size());
    for (size_t triangle = 0; triangle < visible.size(); ++triangle)
        seen[solidOf(faces.Indices[3 * triangle])] |= visible[triangle];
    // All corners of a triangle share a root, so they go or stay together and the indices remain
    // in threes. The vertices are left in place, which keeps the numbering valid.
    std::erase_if(faces.Indices, [&](uint32_t vertex) { return !seen[solidOf(vertex)]; });
}

// Where solids touch, several faces meet at an edge, and the generator would leave a gap in the volume there. So the
// faces are dealt into sheets in which no two run along an edge the same way. Most meshes make just one.
std::vector<MeshData> SplitIntoSheets(const WeldedMesh& faces) {
    std::vector<MeshData> sheets;
    std::vector<std::unordered_set<uint64_t>> taken;
    for (size_t triangle = 0; triangle < faces.TriangleCount(); ++triangle) {
        const auto corners = std::span(faces.Indices).subspan(3 * triangle, 3);
        const std::array edges{GetDirectedEdgeKey(corners[0], corners[1]), GetDirectedEdgeKey(corners[1], corners[2]),
                               GetDirectedEdgeKey(corners[2], corners[0])};
        // Takes the first sheet in which all three edges are free. Neighbours on a closed surface
        // run along their common edge in opposite ways and fit together; a second triangle that
        // also runs from 4 to 7 goes to the next sheet.
        size_t sheet = 0;
        while (sheet < sheets.size() &&
               std::ranges::any_of(edges, [&](uint64_t e) { return taken[sheet].contains(e); }))
            ++sheet;
        if (sheet == sheets.size()) {
            // Each sheet has a copy of all the vertices, so the corners need no new numbers.
            sheets.push_back({.positions = faces.Vertices});
            taken.emplace_back();
        }
        taken[sheet].insert(edges.begin(), edges.end());
        sheets[sheet].indices.insert(sheets[sheet].indices.end(), corners.begin(), corners.end());
    }
    return sheets;
}

void BakeMeshes(MeshShadowsContainer& container, const MeshShadowsContainer::ShadowCasterInfo& info, const Mesh& source,
                const SceneObject& object) {
    const Settings& settings = info.Settings;
    const Mat4 toLocal = object.WorldToLocal();
    // The light is brought into the object's space, where the faces are, and normalized because
    // scale changes its length. Culling is on whatever the caster's setting, since CastingFaces
    // has already applied that and wound the faces to the light.
    const Generator::Lighting lighting{
        .Light = Normalized(TransformVector(toLocal, MeshShadowsManager::GetLightDirection())), .CullBackFaces = true};
    const auto extrusion = [&](float authored, float groundHeight) {
        // Converts a height in the world to the object's units. An origin 3 above the ground, on
        // an object scaled by 2, gives 3 * 0.5 = 1.5. An authored extrusion is used as it is.
        const float unitsUp = glm::length(TransformVector(toLocal, Axis::Up));
        return settings.AutoExtrusion ? (object.Position().y - groundHeight) * unitsUp : authored;
    };

    WeldedMesh faces = CastingFaces(source.Data(), object, lighting.Light, settings);
    DropHiddenSolids(faces, glm::abs(object.WorldScale()), lighting.Light);
    const std::vector<MeshData> sheets = SplitIntoSheets(faces);

    const auto add = [&](const std::string& key, auto generate, float depth) {
        // An empty key means that this kind is not wanted. The other kind may have been baked
        // before, as one missing mesh is enough to come here.
        if (key.empty() || container.FindShadowMesh(key))
            return;
        const Generator::Shape shape{
            .Transform = object.LocalToWorld(), .Extrusion = depth, .GenerateCap = settings.GenerateCap};
        MeshData shadow;
        for (const MeshData& sheet : sheets)
            AppendGeometry(shadow, generate(sheet, lighting, shape));
        // Stored even when no face casts, because Bake reads the bounds of each key it has named.
        container.AddShadowMesh(key, shadow);
    };
    add(info.VolumeShadowKey, Generator::Generate, extrusion(settings.VolumeExtrusion, MeshShadowsManager::Floor()));
    add(info.PlaneShadowKey, Generator::GenerateFlat,
        extrusion(settings.SyncExtrusion ? settings.VolumeExtrusion : settings.PlaneExtrusion, PlaneHeight));
}

float TopOf(const MeshRenderer& renderer) {
    return renderer.WorldBounds().Max().y;
}

bool WantsCaster(const MeshRenderer& renderer) {
    return renderer.GetMesh() && renderer.GetMaterial() && renderer.GetMaterial()->Queue() <= RenderQueue::LastOpaque &&
           TopOf(renderer) > LowestCasting && !renderer.GetComponent<BaseDynamicMeshShadowCaster>();
}

// The search goes up through all parents, so an animator above `root` can be found too; it does
// not count.
bool IsAnimated(const SceneObject& object, const SceneObject& root) {
    const Handle<Animator> animator = object.GetComponentInParent<Animator>(Inactive::Include);
    return animator && animator->Owner().IsChildOf(root);
}

void AddCaster(SceneObject& object, const SceneObject& root) {
    const Handle<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
    if (!MeshShadowsManager::Container() || !renderer || !WantsCaster(*renderer))
        return;

    Handle<MeshShadowCaster> caster = object.GetComponent<MeshShadowCaster>();
    // A caster that is already there wins over both dynamic kinds, so authored content can ask for
    // a baked shadow on a skinned or animated mesh.
    if (!caster && renderer.As<SkinnedMeshRenderer>()) {
        object.AddComponent<SkinnedMeshShadowCaster>();
        return;
    }
    if (!caster && IsAnimated(object, root)) {
        object.AddComponent<DynamicMeshShadowCaster>()->SetSweepToFloor(true);
        return;
    }

    if (!caster)
        caster = object.AddComponent<MeshShadowCaster>();
    // Must come before Bake, which copies the settings into the container; the lookup later hands
    // that copy back to the caster.
    if (Settings settings = caster->BakeSettings(); !settings.LockSettings) {
        settings.ForceUseDefaultLayer = true;
        caster->SetBakeSettings(settings);
        caster->FollowObject();
    }
    // A caster with an id is not baked again, only looked up.
    if (caster->Id().empty())
        MeshShadowsBaker::Bake(*caster);
    caster->ForceInitialize();
}

} // namespace

void MeshShadowsBaker::AddCasters(SceneObject& root) {
    for (const Handle<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>(Inactive::Include))
        AddCaster(renderer->Owner(), root);
}

void MeshShadowsBaker::Bake(MeshShadowCaster& caster) {
    MeshShadowsContainer* container = MeshShadowsManager::Container();
    const std::shared_ptr<const Mesh> source = caster.SourceMesh();
    if (!container || !source)
        return;
    const SceneObject& object = caster.Owner();
    const Settings& settings = caster.BakeSettings();

    // Names repeat from model to model, so the mesh is told by its address too.
    caster.SetId(fmt::format("{}@{}", source->Name(), static_cast<const void*>(source.get())));
    // The id comes first in the name, so it must be set by now. The name tells the pose only,
    // while the placement below also holds x and z: two crates that stand alike in different spots
    // make two entries that name one mesh.
    const std::string name = fmt::format("{} {} {}", caster.Id(), PoseOf(object), NameOf(settings));
    MeshShadowsContainer::ShadowCasterInfo info{
        .Settings = settings,
        .TransformKey = MeshShadowCaster::TransformKey::Of(object),
        .PlaneShadowKey = settings.UsePlaneShadows && container->SupportPlaneShadows() ? name + " plane" : "",
        .VolumeShadowKey = settings.UseVolumeShadows && container->SupportVolumeShadows() ? name + " volume" : "",
        .Key = caster.Id()};

    const auto isMissing = [&](const std::string& key) { return !key.empty() && !container->FindShadowMesh(key); };
    if (isMissing(info.PlaneShadowKey) || isMissing(info.VolumeShadowKey))
        BakeMeshes(*container, info, *source, object);

    // Each key that is not empty has its mesh by now. The bounds are worked out for each
    // placement, as a shared mesh may stand in many.
    const auto worldBounds = [&](const std::string& key) {
        return key.empty() ? Bounds{} : container->FindShadowMesh(key)->LocalBounds.Transformed(object.LocalToWorld());
    };
    info.PlaneShadowWorldBounds = worldBounds(info.PlaneShadowKey);
    info.VolumeShadowWorldBounds = worldBounds(info.VolumeShadowKey);
    container->AddShadowCaster(std::move(info));
}

void SceneryShadows::OnCreated() {
    const SceneObject& scene = Owner().GetScene()->Root();
    for (const Handle<MeshRenderer>& renderer : scene.GetComponentsInChildren<MeshRenderer>(Inactive::Include))
        _waiting.emplace_back(&renderer->Owner());
    // Objects are taken from the back, so reversing the list handles them in the order they were
    // found.
    std::ranges::reverse(_waiting);
}

void SceneryShadows::OnUpdate() {
    for (int i = 0; i < _meshesPerFrame && !_waiting.empty(); ++i) {
        const Handle<SceneObject> object = _waiting.back();
        _waiting.pop_back();
        // The object may have been destroyed while it waited. It still counts towards this frame's
        // share.
        if (object)
            AddCaster(*object, Owner().GetScene()->Root());
    }
}

} // namespace ember::rendering
