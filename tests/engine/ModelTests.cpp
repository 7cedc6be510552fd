/*
 * Checks models written as JSON, from the text to the objects built from it. The first tests read
 * a model in memory through Build and measure its mesh by volume, closed edges, normals and
 * triangle order, or check its colours and error messages. The ModelInstanceTest cases add models
 * and templates as content, instantiate them in a scene and look at the nodes, bones and renderers
 * that come out.
 */
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/model/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

namespace ember::test {
namespace {

using testing::HasSubstr;

// Reads a model without touching the disk: the callback serves json as "Main", part as "Part" and
// a small palette. Any other name throws, which is how the error test gets its "no such file".
ModelData Build(const std::string& json, const std::string& part = "{}") {
    return ReadModel("Main", [&](const std::string& key) -> std::string {
        if (key == PaletteKey)
            return R"({"colors": {"red": "#FF0000", "blue": "#0000FF"}})";
        if (key != "Main" && key != "Part")
            throw Error("no such file");
        return key == "Main" ? json : part;
    });
}

// Negative when the faces point inwards.
float Volume(const MeshData& mesh) {
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. The corners
    // (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6. Parts outside the shape cancel out only if the
    // mesh is closed, so the result means little without IsClosed.
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.positions[mesh.indices[i + k]]; };
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

// Every edge is walked as often one way as the other.
bool IsClosed(const MeshData& mesh) {
    // Edges are keyed by the positions of their ends, not by index, so faces that meet with
    // separate vertices still match. The positions must be exactly equal for that. The last corner
    // of a triangle leads back to its first: index 5 is followed by 3.
    std::map<std::array<float, 6>, int> balance;
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i % 3 == 2 ? i - 2 : i + 1]];
        ++balance[{a.x, a.y, a.z, b.x, b.y, b.z}];
        --balance[{b.x, b.y, b.z, a.x, a.y, a.z}];
    }
    return std::all_of(balance.begin(), balance.end(), [](const auto& edge) { return edge.second == 0; });
}

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

TEST(ModelShapes, AreClosedFaceOutwardsAndHaveTheirSize) {
    // The volumes are worked out by hand. A taper of 0 makes a pyramid: 1 * 3 * 1 / 3 = 1.
    // Mirroring in x and z makes four boxes of volume 2, so 8, and the negative scale must not
    // turn them inside out. Four sides on radius 1 give a base of area 2, so the cylinder has 2 *
    // 2 = 4. The first beam is 5 long: 0.25 * 5 = 1.25. The two L outlines run in opposite
    // directions and must both face outwards.
    const struct {
        const char* json;
        float volume;
        float tolerance = 1e-3f;
    } cases[] = {
        {R"({"box": [1, 2, 3], "rotate": [10, 20, 30]})", 6},
        {R"({"box": [1, 3, 1], "taper": 0})", 1},
        {R"({"box": 1, "at": [2, 0, 0], "mirror": "xz", "scale": [-1, 2, 1]})", 8},
        {R"({"gable": [2, 1, 3]})", 3},
        {R"({"wedge": [2, 1, 3], "axis": "z"})", 3},
        {R"({"cylinder": [1, 2], "sides": 4, "axis": "x"})", 4},
        {R"({"cone": [1, 3], "sides": 4})", 2},
        {R"({"sphere": 1, "sides": 32})", 4.19f, 0.1f},
        {R"({"dome": 1, "sides": 32})", 2.09f, 0.05f},
        {R"({"lathe": [[1, 0], [1, 1], [0, 4]], "sides": 4})", 4},
        {R"({"beam": 0.5, "from": [1, 1, 1], "to": [1, 4, 5]})", 1.25f},
        {R"({"beam": 0.5, "from": [0, 4, 0], "to": [0, 0, 0]})", 1},
        {R"({"extrude": [[0, 0], [1, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "depth": 2})", 6},
        {R"({"extrude": [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [0, 0]], "depth": 2, "axis": "x"})", 6},
        {R"({"extrude": [[0, 0], [2, 0], [0, 2]], "depth": 1, "axis": "z"})", 2},
        {R"({"rock": 2, "rough": 0.4, "repeat": 50})", 150, 60},
    };
    for (const auto& [json, volume, tolerance] : cases) {
        const ModelData model = Build(json);
        EXPECT_NEAR(Volume(model.nodes[0].mesh->Data()), volume, tolerance) << json;
        EXPECT_TRUE(IsClosed(model.nodes[0].mesh->Data())) << json;
    }
}

TEST(ModelShapes, GroundFacesUpAndIsLevelInTheMiddle) {
    const ModelData model = Build(R"({"ground": [60, 40], "cell": [1, 4], "flat": 8, "height": 2})");
    const Mesh& mesh = *model.nodes[0].mesh;
    // Each vertex must be at exactly 0 or more than 8 from the middle. A ground that is flat
    // everywhere would pass this too, hence the height check after the loop.
    for (size_t i = 0; i < mesh.Data().positions.size(); ++i) {
        const Vec3 point = mesh.Data().positions[i];
        ASSERT_GT(mesh.Data().normals[i].y, 0);
        ASSERT_TRUE(point.y == 0 || std::hypot(point.x, point.z) > 8);
    }
    EXPECT_NEAR(mesh.GetBounds().size.x, 60, 1e-3f);
    EXPECT_GT(mesh.GetBounds().size.y, 1);
}

// So that what lies on top is drawn first, and the depth turns away what it hides.
TEST(ModelShapes, TheLastShapeIsDrawnFirst) {
    const ModelData model = Build(R"({"shapes": [{"box": 1}, {"box": 1, "at": [0, 3, 0]}]})");
    const MeshData& mesh = model.nodes[0].mesh->Data();
    // Takes the height of a triangle's first corner. The boxes stand on their origin, so the first
    // spans 0 to 1 and the second 3 to 4.
    const auto height = [&](size_t triangle) { return mesh.positions[mesh.indices[3 * triangle]].y; };
    EXPECT_GT(height(0), 2.4f);
    EXPECT_LT(height(mesh.indices.size() / 3 - 1), 1.1f);
}

TEST(ModelFormat, TheOutermostColourWins) {
    // The part's own red is used only while the including file gives no "coat" of its own. The
    // factor halves red, green and blue but leaves alpha at 1.
    const std::string part = R"({"colors": {"coat": "red"}, "patch": 1, "color": "coat*0.5", "vary": 0})";
    const auto color = [&](const char* json) { return Build(json, part).nodes[0].mesh->Data().colors[0]; };
    EXPECT_EQ(color(R"({"include": "Part"})"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(color(R"({"include": "Part", "colors": {"coat": "blue"}})"), (Color{0, 0, 0.5f, 1}));
}

TEST(ModelFormat, MistakesNameFileFieldAndReason) {
    // Each message is matched as a substring. Shapes are counted from zero, so the faulty second
    // one is shapes[1]. The three outline points lie on one line and enclose no area, and the
    // nested repeats multiply to 256 * 256 = 65536.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes": [{}, {"box": 1, "sides": 5}]})", "Main.model: shapes[1].sides: is unknown"},
        {R"({"box": [1, 2]})", "box: expected a list of 3 numbers"},
        {R"({"box": 1, "color": "teal"})", "color: there is no colour \"teal\""},
        {R"({"beam": 1, "from": [0, 0, 0]})", "to: is missing"},
        {R"({"extrude": [[0, 0], [1, 1], [2, 2]], "depth": 1})", "extrude: the outline"},
        {R"({"node": "A", "scale": 0})", "scale: cannot be zero"},
        {R"({"node": "A", "layer": "Attic"})", "layer: there is no layer"},
        {R"({"include": "Gone"})", "Main.model: include: no such file"},
        {R"({"include": "Part"})", "Part.model: include: Main includes itself"},
        {R"({"bone": "B", "repeat": 32})", "bone: a model can have 31 bones"},
        {R"({"repeat": 256, "shapes": [{"repeat": 256}]})", "too large"},
        {R"({"box": )", "Main.model: "},
    };
    // Part always includes Main here, but it is read only when Main includes it, which closes the
    // circle that one case expects.
    for (const auto& [json, message] : cases)
        EXPECT_THAT([&] { Build(json, R"({"include": "Main"})"); }, testing::ThrowsMessage<Error>(HasSubstr(message)));
}

class ModelInstanceTest : public EngineTest {};

TEST_F(ModelInstanceTest, MirroredNodesAreRenamedAndHoldMirroredShapes) {
    AddContent("Wings.model", R"({"shapes": [
        {"node": "WingL", "at": [-2, 0, 0], "rotate": 90, "scale": 2, "mirror": "x", "shapes": [{"box": 1, "at": [1, 0, 2]}]},
        {"node": "Bed", "repeat": 2, "step": [0, 0, 3], "active": false}]})");
    const Handle<SceneObject> object = SceneObject::Create("Wings");
    Assets().Load<Model>("Wings").BuildOn(*object);

    // The box's centre (1, 0.5, 2) is scaled to (2, 1, 4), turned by 90 degrees about y to (4, 1,
    // -2) and moved by -2 in x, giving (2, 1, -2) for WingL. WingR has the same with x negated.
    const auto center = [&](const char* name) {
        return object->Find(name)->GetComponent<MeshRenderer>()->WorldBounds().center;
    };
    EXPECT_THAT(center("WingL"), IsNear(Vec3(2, 1, -2)));
    EXPECT_THAT(center("WingR"), IsNear(Vec3(-2, 1, -2)));
    EXPECT_THAT(object->Find("WingR")->Forward(), IsNear(Vec3(-1, 0, 0)));
    EXPECT_THAT(object->Find("Bed2")->Position(), IsNear(Vec3(0, 0, 3)));
    EXPECT_FALSE(object->Find("Bed2")->IsActiveSelf());
}

TEST_F(ModelInstanceTest, CopiesShareTheMeshAndHaveTheirOwnBones) {
    AddContent("Person.json", R"({"ModelInstance": {"model": "Models/Samples/Figure"}})");
    const Template& person = Assets().Load<Template>("Person");
    const auto first = person.Instantiate<SkinnedMeshRenderer>();
    const auto second = person.Instantiate<SkinnedMeshRenderer>();

    // The mesh with its bind poses is one object for both copies, while the bones must be each
    // copy's own nodes. Otherwise moving one figure would bend the other.
    EXPECT_EQ(first->GetMesh(), second->GetMesh());
    EXPECT_EQ(first->Bones().size(), first->GetMesh()->Data().bindPoses.size());
    EXPECT_THAT(second->Bones(), testing::Contains(second->Owner().Find("Hips/Chest/ArmR")));
    EXPECT_THAT(second->Bones(), testing::Not(testing::Contains(first->Owner().Find("Hips"))));
}

struct Gloves : Component {
    std::vector<Handle<SceneObject>> Hands;
    DESCRIBE(Gloves, Component, Hands);
};

TEST_F(ModelInstanceTest, HandlesToNodesSurviveASwapOfTheModel) {
    RegisterTypes<Gloves>();
    AddContent("Person.json",
               R"({"ModelInstance": {"model": "Models/Samples/Figure"}, "Gloves": {"hands": ["HandR"]}})");
    // Twin sets the model again on top of Person, so the name "HandR" must resolve to a node of
    // the figure that Twin ends up with.
    AddContent("Twin.json", R"({"include": "Person", "ModelInstance": {"model": "Models/Samples/Figure"}})");
    const Handle<Gloves> gloves = Assets().Load<Template>("Twin").Instantiate<Gloves>();
    EXPECT_EQ(gloves->Hands.at(0), gloves->Owner().FindBelow("HandR"));
}

TEST_F(ModelInstanceTest, AnIncludingTemplateCanSwapTheModel) {
    AddContent("Tower.model", R"({"box": 1, "shapes": [{"node": "Flag", "box": 1}]})");
    AddContent("House.json", R"({"ModelInstance": {"model": "Models/Samples/Hut"}, "children": [{"name": "Own"}]})");
    AddContent("Keep.json",
               R"({"include": "House", "ModelInstance": {"model": "Tower"}, "override": {"Flag": {"active": false}}})");
    const Handle<SceneObject> keep = Assets().Load<Template>("Keep").Instantiate();

    // The two children are Flag from Tower and Own from House, so nothing of the hut is left. The
    // root has one renderer with one box of 12 triangles, which shows that the new mesh replaces
    // the old one.
    EXPECT_EQ(keep->ChildCount(), 2);
    EXPECT_TRUE(keep->Find("Own"));
    EXPECT_FALSE(keep->Find("Flag")->IsActiveSelf());
    ASSERT_EQ(keep->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(keep->GetComponent<MeshRenderer>()->GetMesh()->TriangleCount(), 12);
    // The swap in Keep must leave the included template as it was.
    EXPECT_TRUE(Assets().Load<Template>("House").Instantiate()->Find("Roof"));
}

// A model's nodes are drawn in its turn whichever of the two keys comes first, through a template that includes it,
// and once the order is changed while the game runs.
TEST_F(ModelInstanceTest, NodesTakeTheirModelsOrderHoweverItIsSet) {
    AddContent("Blot.model", R"({"box": 1, "shapes": [{"node": "Ring", "box": 1, "at": [1, 0, 0]}]})");
    AddContent("After.json", R"({"ModelInstance": {"model": "Blot"}, "MeshRenderer": {"sortingOrder": 2}})");
    AddContent("Before.json", R"({"MeshRenderer": {"sortingOrder": 2}, "ModelInstance": {"model": "Blot"}})");
    AddContent("Over.json", R"({"include": "After", "MeshRenderer": {"sortingOrder": 3}})");
    // The last case changes the order on a built object, so the new value has to reach the Ring
    // node through the setter and not through the template.
    const struct {
        const char* name;
        std::optional<int> setWhileRunning;
        int order;
    } cases[] = {{"After", {}, 2}, {"Before", {}, 2}, {"Over", {}, 3}, {"Before", 4, 4}};
    for (const auto& [name, setWhileRunning, order] : cases) {
        const auto root = Assets().Load<Template>(name).Instantiate<MeshRenderer>();
        if (setWhileRunning)
            root->SetSortingOrder(*setWhileRunning);
        EXPECT_EQ(root->SortingOrder(), order) << name;
        EXPECT_EQ(root->Owner().Find("Ring")->GetComponent<MeshRenderer>()->SortingOrder(), order) << name;
    }
}

} // namespace
} // namespace ember::test
