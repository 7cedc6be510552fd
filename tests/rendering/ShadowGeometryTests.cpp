/*
 * Tests how shadow volumes are built from small meshes whose outlines can be counted by hand.
 * Builders make cubes and sheets, which are swept along a light either by the buffers of the
 * shadow job or by the generator, and the resulting corners and indices are checked. The job gives
 * six vertices for every outline edge, and the tests for closed outlines and for the swept ends
 * rely on that layout. The last two tests cover which triangles the light sees and how finished
 * meshes are stored and found.
 */
#include "rendering/shadows/MeshShadowsContainer.h"
#include "rendering/shadows/MeshVolumeShadowsGenerator.h"
#include "rendering/shadows/ShadowJobs.h"
#include "rendering/shadows/TrianglesVisibilityChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ember::rendering {
namespace {

namespace Generator = MeshVolumeShadowsGenerator;
using TransformKey = MeshShadowCaster::TransformKey;

// No component is zero, so no face of a cube is edge-on to the light: three faces are lit, three
// are not, and the outline between them has 6 edges.
const Vec3 Slanting = glm::normalize(Vec3(-1, -2, -1.5f));

MeshData Cube(Vec3 corner) {
    MeshData cube{.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                              1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3}};
    // The bits of the index are the corner's x, y and z, so corner 5 is (1, 0, 1). The index list
    // above depends on this numbering.
    for (int i = 0; i < 8; ++i)
        cube.positions.push_back(corner + Vec3(i & 1, i >> 1 & 1, i >> 2));
    return cube;
}

// Facing up.
MeshData Sheet(Vec3 corner, float size) {
    return {.positions = {corner, corner + Vec3(0, 0, size), corner + Vec3(size, 0, 0)}, .indices = {0, 1, 2}};
}

MeshData Joined(std::initializer_list<MeshData> meshes) {
    MeshData all;
    for (const MeshData& mesh : meshes)
        AppendGeometry(all, mesh);
    return all;
}

std::vector<Vec3> Swept(const MeshData& mesh, Vec3 light = Slanting, std::optional<float> planeY = {}) {
    ShadowBuffers buffers(std::make_shared<ShadowTopology>(mesh), 0);
    buffers.LightDirection = light;
    buffers.Extrusion = 6;
    // The plane is given by its normal and an offset of opposite sign to its height: a height of
    // -0.5 becomes an offset of 0.5.
    if (planeY)
        buffers.Floor = Plane{Axis::Up, -*planeY};
    buffers.Run();
    return buffers.VerticesBuffer;
}

// A volume leaks unless as many of its outline's edges leave each point as arrive there.
bool IsOutlineClosed(const std::vector<Vec3>& quads) {
    // Vertex 0 of every six is where an outline edge starts and vertex 2 is where it ends. Zero
    // and -0 compare as equal in the map, so they count as one point. An empty list passes, so
    // callers check the size themselves.
    std::map<std::array<float, 3>, int> balance;
    for (size_t i = 0; i < quads.size(); i += 6) {
        ++balance[{quads[i].x, quads[i].y, quads[i].z}];
        --balance[{quads[i + 2].x, quads[i + 2].y, quads[i + 2].z}];
    }
    return std::ranges::all_of(balance, [](const auto& point) { return point.second == 0; });
}

TEST(ShadowJobs, SolidsHaveClosedOutlinesEvenWhereTheyTouch) {
    EXPECT_EQ(Swept(Cube({})).size(), 6 * 6u);
    // The second cube shares a face, then an edge in two different directions, and finally lies
    // exactly on the first, where every edge belongs to four or more triangles.
    for (const Vec3& offset : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, -1), Vec3(0, 0, 0)}) {
        const std::vector<Vec3> quads = Swept(Joined({Cube({}), Cube(offset)}));
        EXPECT_FALSE(quads.empty());
        EXPECT_TRUE(IsOutlineClosed(quads)) << offset.x << offset.y << offset.z;
    }
}

// Each triangle with corners of its own, as a model's merged shapes have them. Every other one writes its zeros as -0.
MeshData Soup(const MeshData& mesh) {
    MeshData soup;
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        Vec3 corner = mesh.positions[mesh.indices[i]];
        // The mix picks the negated value just for components equal to zero. Neighbouring
        // triangles then hold corners that compare as equal but differ in their bits, so joining
        // them by raw bits would tear the cube apart.
        if (i / 3 % 2 == 1)
            corner = glm::mix(corner, -corner, glm::equal(corner, Vec3(0)));
        soup.positions.push_back(corner);
        soup.indices.push_back(static_cast<uint32_t>(i));
    }
    return soup;
}

TEST(ShadowJobs, CornersMeetWhateverTheSignOfTheirZeros) {
    const std::vector<Vec3> quads = Swept(Soup(Cube({})));
    EXPECT_EQ(quads.size(), 6 * 6u);
    EXPECT_TRUE(IsOutlineClosed(quads));
}

// Every second and fourth corner of a quad is swept.
TEST(ShadowJobs, SweepsDownToAPlaneAlongTheLight) {
    const auto far = [](const std::vector<Vec3>& quads) {
        std::vector<Vec3> points;
        for (size_t i = 0; i < quads.size(); i += 6)
            points.insert(points.end(), {quads[i + 1], quads[i + 3]});
        return points;
    };
    // The ends land on the plane although the extrusion in Swept is 6, so the floor decides where
    // a sweep stops.
    const std::vector<Vec3> onPlane = Swept(Cube({0, 1, 0}), Slanting, -0.5f);
    ASSERT_EQ(onPlane.size(), 6 * 6u);
    EXPECT_TRUE(std::ranges::all_of(far(onPlane), [](Vec3 p) { return std::abs(p.y + 0.5f) < 1e-5f; }));

    // Light that never comes down leaves the quads flat on the outline, and the volume casts nothing.
    const std::vector<Vec3> level = Swept(Cube({0, 1, 0}), glm::normalize(Vec3(1, 0, 0.5f)), -0.5f);
    ASSERT_FALSE(level.empty());
    for (size_t i = 0; i < level.size(); i += 6)
        EXPECT_TRUE(level[i + 1] == level[i] && level[i + 3] == level[i + 2]);
}

TEST(ShadowJobs, LooseTrianglesStopAtTheLastQuadThatFits) {
    // A lone triangle has three outline edges, which would need 18 vertices. Room for 12 takes two
    // whole quads, and the third is dropped rather than written in part.
    EXPECT_EQ(Swept(Sheet({}, 1)).size(), 12u);
}

TEST(VolumeGenerator, SweepsTheOutlineToThePlane) {
    const MeshData cube = Cube({0, 1, 0});
    const Generator::Lighting front{.Light = Slanting, .CullBackFaces = true};
    const MeshData volume = Generator::Generate(cube, front, {.Extrusion = 2});
    EXPECT_EQ(volume.indices.size(), 6 * 6u);
    // An extrusion of 2 puts the plane at y = -2, two below the ground, and each of the 6 outline
    // corners has one shadow there.
    EXPECT_EQ(std::ranges::count_if(volume.positions, [](Vec3 p) { return std::abs(p.y + 2) < 1e-4f; }), 6);

    // The cap adds the 6 lit triangles of the cube. Without culling, the next line, the faces
    // turned away are swept too and the count doubles to 72.
    EXPECT_EQ(Generator::Generate(cube, front, {.GenerateCap = true}).indices.size(), 6 * 6u + 6 * 3u);
    EXPECT_EQ(Generator::Generate(cube, {.Light = Slanting}, {}).indices.size(), 2 * 6 * 6u);
    EXPECT_TRUE(Generator::Generate(cube, {.Light = Axis::Right}, {}).indices.empty());

    const auto contours = Generator::GenerateContours(cube, front);
    ASSERT_EQ(contours.Front.size(), 1u);
    EXPECT_EQ(contours.Front[0].size(), 6u);
    EXPECT_TRUE(contours.Back.empty());

    // Two sheets that touch at one corner have one outline that passes twice through it: two loops.
    const MeshData bowTie = Joined({Sheet({0, 0, 0}, 1), Sheet({-1, 0, 0}, 1)});
    const auto loops = Generator::GenerateContours(bowTie, front).Front;
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].size() + loops[1].size(), 6u);
}

// The cap's corners come first, then each outline edge's two corners and their shadows, the far end's first.
TEST(VolumeGenerator, NumbersCornersByCapThenEdge) {
    // The sheet lies at height 1 and the plane at 0, so the corner (0, 1, 0) has its shadow at
    // (0.5, 0, 0).
    const MeshData sheet = Sheet({0, 1, 0}, 1);
    const Vec3 down = glm::normalize(Vec3(0.5f, -1, 0));
    const MeshData volume = Generator::Generate(sheet, {.Light = down}, {.Extrusion = 0, .GenerateCap = true});
    const auto& p = sheet.positions;
    const auto shadow = [&](Vec3 point) { return point + down * (point.y / -down.y); };
    const std::vector<Vec3> corners{p[0], p[1], p[2], shadow(p[1]), shadow(p[0]), shadow(p[2])};
    ASSERT_EQ(volume.positions.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_LT(glm::distance(volume.positions[i], corners[i]), 1e-5f) << i;
    // The first edge adds shadows 3 and 4, the second needs just one more, 5, and the third finds
    // all its corners numbered. One cap triangle and two for each edge make 21 indices.
    EXPECT_EQ(volume.indices, (std::vector<uint32_t>{0, 1, 2, 0, 4, 3, 0, 3, 1, 1, 3, 5, 1, 5, 2, 2, 5, 4, 2, 4, 0}));

    // Light along the ground draws nothing, yet the outline's corners are still numbered.
    const MeshData level = Generator::Generate(sheet, {.Light = Axis::Right}, {});
    EXPECT_TRUE(level.indices.empty());
    EXPECT_EQ(level.positions.size(), 3u);
}

TEST(VisibilityCheckers, SeeOnlyWhatIsNearestToTheLight) {
    MeshData turnedAway = Sheet({10, 3, 0}, 4);
    // Swapping two indices reverses the winding, so this sheet faces down.
    std::swap(turnedAway.indices[0], turnedAway.indices[1]);
    const MeshData mesh = Joined({Sheet({1, 0, 1}, 1), Sheet({0, 2, 0}, 5), Sheet({0, 2, 0}, 5), turnedAway,
                                  Sheet({11, 0, 1}, 1), Sheet({45, 0, 30}, 1)});
    TrianglesVisibilityChecker scanline(128);
    TrianglesVisibilityCheckerOld old(128);
    for (ITrianglesVisibilityChecker* checker : std::array<ITrianglesVisibilityChecker*, 2>{&scanline, &old}) {
        const auto check = [&](float clusterSize, bool cull) {
            return checker->Check(mesh.positions, mesh.indices, Vec3(1), -Axis::Up, clusterSize, cull);
        };
        using Flags = ITrianglesVisibilityChecker::Flags;
        // Of two triangles in the same place the first one wins. The sheet that is turned away
        // hides the small one under it, until culling removes it and flag 4 is set in place of
        // flag 3. A cluster size of 0 marks nothing.
        EXPECT_EQ(check(20, false), (Flags{0, 1, 0, 1, 0, 1}));
        EXPECT_EQ(check(20, true), (Flags{0, 1, 0, 0, 1, 1}));
        EXPECT_EQ(check(0, true), Flags(6));
        // The mesh has 18 positions, so index 99 has to be refused before it is used.
        EXPECT_ANY_THROW(checker->Test(mesh.positions, std::array{0u, 1u, 99u}, Vec3(1), Slanting, false));
    }
}

TEST(ShadowsContainer, FindsSharedMeshesByIdAndPlacement) {
    const TransformKey here = TransformKey::Of({0.015f, -0.015f, 0}, FromEuler({0, 359.97f, 0}), Vec3(1));
    // Positions and scales are kept in hundredths, as hexadecimal: 0.015 becomes 2, -0.015 becomes
    // -2 or FFFFFFFE, and a scale of 1 becomes 64. A turn of 359.97 degrees counts as none.
    EXPECT_EQ(here.ToString(), "(2FFFFFFFE, 64, 0, 6400000064)");
    const TransformKey there = TransformKey::Of({}, FromEuler({0, 90, 0}), Vec3(1));

    MeshShadowsContainer container;
    container.AddShadowMesh("cube", Cube({}));
    // No mesh is stored under "lost". The caster is still found, with a null plane shadow.
    container.AddShadowCaster(
        {.TransformKey = here, .PlaneShadowKey = "lost", .VolumeShadowKey = "cube", .Key = "hut"});
    container.AddShadowCaster({.TransformKey = there, .VolumeShadowKey = "cube", .Key = "hut"});

    const auto shadows = container.GetShadows("hut", here).value().Shadows;
    EXPECT_FALSE(shadows.PlaneShadowMesh);
    EXPECT_EQ(shadows.VolumeShadowMesh->TriangleCount(), 12);
    EXPECT_EQ(shadows.VolumeShadowMesh, container.GetShadows("hut", there).value().Shadows.VolumeShadowMesh);
    EXPECT_FALSE(container.GetShadows("hut", {}));
    // Two casters use the cube, which makes one repeat, and its bytes are counted once: 8
    // positions of 12 bytes and 36 indices of 2.
    EXPECT_EQ(container.GetDetailedStat().Volume.Repeats, 1);
    EXPECT_EQ(container.GetDetailedStat().Volume.Bytes, 8 * 12 + 36 * 2);
}

} // namespace
} // namespace ember::rendering
