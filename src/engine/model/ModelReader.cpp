/*
 * Turns the JSON text of a model, and of the models it includes, into a flat list of nodes with
 * meshes. AddFile, AddEntry and AddContents call one another down the tree and pass a Context by
 * value, so what an entry changes reaches its contents but not its siblings. Vertices gather in
 * _parts under the index of their node until Finish makes meshes of them. The palette is read
 * first, since entries look up its colours. Variation comes from hashed seeds, so the same text
 * gives the same model.
 */
#include "engine/model/ModelReader.h"

#include "engine/model/ModelFields.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <map>

namespace ember::inline engine {
namespace {

// Nesting multiplies, so the total needs a limit: a repeat of 256 inside another already asks for
// more than 65,536 entries.
constexpr int MaxEntries = 50'000;
constexpr size_t MaxVertices = 1'000'000;

using ColorNames = std::map<std::string, Vec3, std::less<>>;

struct Paint {
    Vec3 color{1, 0, 1};
    std::optional<Vec3> top;
    std::optional<Vec3> mottle;
    Vec4 glow{0}; // As the lit shader takes it.
    float vary = 0.02f;
};

// What an entry hands down to its contents.
struct Context {
    int node = 0;
    // From the space of the current entry to that of `node`, not to the model's.
    Mat4 toNode{1};
    // Kept beside the matrix, which does not tell which axes were mirrored; AddNode has to undo
    // exactly those.
    Vec3 flips{1}; // -1 on each mirrored axis.
    Paint paint;
    const ColorNames* colors;
    uint32_t seed = 0;
};

// One of the places where an entry stands.
struct Placement {
    Mat4 transform;
    Vec3 flips{1};
};

// A later shape is most often laid over an earlier one: a patch on the ground, a plank on a wall. Drawn first, it
// leaves in the depth what the earlier one need not shade, which software GL then turns away ahead of the shader.
// A model is drawn opaque, or in one colour over something as a highlight, so the order changes nothing else but which
// of two faces at the very same depth shows.
void DrawLastShapeFirst(std::vector<uint32_t>& indices) {
    std::vector<uint32_t> reversed;
    reversed.reserve(indices.size());
    // Whole triangles change places while their corners keep their order, and so their winding: 0
    // 1 2 3 4 5 becomes 3 4 5 0 1 2.
    for (size_t end = indices.size(); end >= 3; end -= 3)
        reversed.insert(reversed.end(), indices.begin() + static_cast<std::ptrdiff_t>(end - 3),
                        indices.begin() + static_cast<std::ptrdiff_t>(end));
    indices = std::move(reversed);
}

// Gives copies and children seeds of their own: 1 and 2 for the first two under seed 0, 31338 and
// 31339 under seed 1.
uint32_t Derive(uint32_t seed, size_t index) {
    return seed * 31'337 + static_cast<uint32_t>(index) + 1;
}

Mat4 Translation(Vec3 offset) {
    return glm::translate(Mat4(1), offset);
}

Mat4 Scaling(Vec3 scale) {
    return glm::scale(Mat4(1), scale);
}

Mat4 Rotation(Vec3 degrees) {
    return glm::mat4_cast(FromEuler(degrees));
}

// A lone number turns about the vertical.
Vec3 ParseAngles(const JsonValue& json) {
    // Triple spreads a lone 90 to (90, 90, 90), and the mask leaves (0, 90, 0).
    return ModelFields::Triple(json) * (json.IsNumber() ? Vec3(0, 1, 0) : Vec3(1));
}

// A part near zero is refused, because AddNode normalises axes of the matrix. A negative one
// passes, and AddFaces corrects the winding by the determinant.
Vec3 ParseScale(const JsonValue& json) {
    const Vec3 scale = ModelFields::Triple(json);
    if (glm::any(glm::lessThan(glm::abs(scale), Vec3(1e-4f))))
        throw InvalidDataError("cannot be zero");
    return scale;
}

Layer ParseLayer(const JsonValue& json) {
    Layer layer{};
    if (!TryParseEnum(json.AsString(), layer))
        throw InvalidDataError("there is no layer \"{}\"", json.AsString());
    return layer;
}

// The first element decides: [1, 0, 2] is one place, [[1, 0, 2], [3, 0, 2]] are two.
std::vector<Vec3> ParsePlaces(const JsonValue& json) {
    if (json.AsArray().empty() || !json.AsArray().front().IsArray())
        return {ModelFields::Triple(json)};
    std::vector<Vec3> places;
    for (const JsonValue& element : json.AsArray())
        places.push_back(ModelFields::Triple(element));
    return places;
}

std::vector<Mat4> Scatter(ModelFields& fields, int count, uint32_t seed) {
    const Vec2 radii = fields.Require("within", ModelFields::Pair);
    std::vector<Mat4> places;
    for (int i = 0; i < count; ++i) {
        // Mixing the squares gives equal areas equal shares: with radii 0 and 10, a hash of 0.25
        // gives the root of 25, so about a quarter of the copies falls within 5. Radius and angle
        // use separate hash indices.
        const float radius = std::sqrt(glm::mix(radii.x * radii.x, radii.y * radii.y, Shapes::Hash(seed, 2 * i)));
        // Golden-angle steps spread the copies evenly; the jolt hides the pattern.
        const float angle = 2.39996f * static_cast<float>(i) + Shapes::Hash(seed, 2 * i + 1);
        places.push_back(Translation(radius * Vec3(std::sin(angle), 0, std::cos(angle))));
    }
    return places;
}

// Each axis doubles the list, earlier mirror images included, so "xz" makes four placements of
// one. The flip comes last and thus mirrors across the surrounding origin, not the copy's own.
void Mirror(ModelFields& fields, std::vector<Placement>& placements) {
    const std::string axes = fields.Text("mirror").value_or("");
    if (axes.size() > 3 || axes.find_first_not_of("xyz") != std::string::npos)
        fields.Fail("mirror", "expected axes, such as \"x\" or \"xz\"");
    for (const char axis : axes) {
        Vec3 flip(1);
        flip[axis - 'x'] = -1;
        for (size_t i = 0, count = placements.size(); i < count; ++i)
            placements.push_back({Scaling(flip) * placements[i].transform, flip * placements[i].flips});
    }
}

// Gives one placement for each mix of place, repeat and scatter offset, before mirroring. Members
// such as "step" are asked for even where they have no effect, so that they do not count as
// unread.
std::vector<Placement> ReadPlacements(ModelFields& fields, uint32_t seed) {
    const std::vector<Vec3> places = fields.Read("at", ParsePlaces).value_or(std::vector{Vec3(0)});
    const Mat4 pose = Rotation(fields.Read("rotate", ParseAngles).value_or(Vec3(0))) *
                      Scaling(fields.Read("scale", ParseScale).value_or(Vec3(1)));
    const int repeat = fields.Count("repeat", 1, 1, 256);
    const Vec3 step = fields.Read("step", ModelFields::Triple).value_or(Vec3(0));
    const Vec3 turn = fields.Read("turn", ParseAngles).value_or(Vec3(0));
    const int scattered = fields.Count("scatter", 0, 0, 1024);
    const std::vector<Mat4> offsets = scattered ? Scatter(fields, scattered, seed) : std::vector{Mat4(1)};
    const float jitter = std::clamp(fields.Number("jitter", scattered ? 0.25f : 0), 0.f, 0.9f);

    std::vector<Placement> placements;
    // Draws a random turn about the vertical and a random size. Its index is the current length of
    // the list, so it must run before the placement is added. The inverted seed sets its draws
    // apart from Scatter's. A jitter of 0.25 gives sizes from 0.75 to 1.25, and the limit of 0.9
    // keeps them above zero.
    const auto jolt = [&] {
        const auto index = static_cast<uint32_t>(2 * placements.size());
        return jitter == 0 ? Mat4(1)
                           : Rotation({0, 360 * Shapes::Hash(~seed, index), 0}) *
                                 Scaling(Vec3(1 + jitter * (2 * Shapes::Hash(~seed, index + 1) - 1)));
    };
    for (const Vec3& place : places) {
        for (int i = 0; i < repeat; ++i) {
            const auto times = static_cast<float>(i);
            // The product works from right to left: pose, jolt, offset, place, and last the turn
            // about the surrounding origin. With "at" [2, 0, 0], "turn" 90 and "repeat" 4, the
            // copies stand in a ring of radius 2.
            for (const Mat4& offset : offsets)
                placements.push_back(
                    {Rotation(turn * times) * Translation(place + step * times) * offset * jolt() * pose});
        }
    }
    Mirror(fields, placements);
    return placements;
}

// Centre and normal are in model space, so the mottling, with its fixed seed, runs on across
// neighbouring shapes and nodes. The normal must have unit length: 0.5 then means a tilt of 60
// degrees from level.
Vec3 FaceColor(const Paint& paint, Vec3 center, Vec3 normal, float chance) {
    Vec3 color = paint.top && normal.y > 0.5f ? *paint.top : paint.color;
    if (paint.mottle)
        color = glm::mix(color, *paint.mottle,
                         glm::smoothstep(-0.2f, 1.f, Shapes::Noise(7, Vec2(center.x, center.z) / 4.f)));
    return color * (1 + paint.vary * (2 * chance - 1));
}

// Walls darken towards the ground, which seats a model in the snow at no cost.
float ContactShade(float height, Vec3 normal) {
    return normal.y > 0.5f ? 1 : glm::mix(0.82f, 1.f, glm::clamp(height, 0.f, 1.f));
}

// Good for one Read, since Finish moves the gathered model out. The source is held by reference
// and must outlive the reader.
class ModelReader {
public:
    explicit ModelReader(const ModelSource& source) : _source(source) {}

    ModelData Read(const std::string& key) {
        _model.nodes.emplace_back();
        _parts.emplace_back();
        ModelFields palette(Document(PaletteKey), std::string(PaletteKey) + ".model:");
        _palette = ReadColors(palette, {});
        const ColorNames none;
        AddFile(key, {.colors = &none});
        return Finish(key);
    }

private:
    // What is gathered for each node.
    struct Part {
        Mat4 toModel{1};
        int bone = -1;
        MeshData mesh;
    };

    // Parses a document on first use and keeps it. The references stay valid while further
    // documents load, because a std::map does not move its elements; the entries still open up the
    // recursion rely on that.
    const JsonValue& Document(const std::string& key) {
        if (!_documents.contains(key)) {
            const std::string text = _source(key);
            try {
                _documents[key] = JsonValue::Parse(text);
            } catch (const Error& error) {
                throw InvalidDataError("{}.model: {}", key, error.what());
            }
        }
        return _documents[key];
    }

    // "#RRGGBB" or a name, and perhaps "*0.8" to darken or lighten it.
    Vec3 ParseColor(const JsonValue& json, const ColorNames& names) const {
        const std::string_view text = json.AsString();
        const std::string_view name = text.substr(0, text.find('*'));
        float factor = 1;
        if (name.size() < text.size()) {
            const auto [end, error] = std::from_chars(text.begin() + name.size() + 1, text.end(), factor);
            if (error != std::errc() || end != text.end())
                throw InvalidDataError("expected a number after the star in \"{}\"", text);
        }
        if (const std::optional<Color> color = Color::FromHex(name))
            return Vec3(color->ToVec4()) * factor;
        for (const ColorNames* scope : {&names, &_palette}) {
            if (const auto found = scope->find(name); found != scope->end())
                return found->second * factor;
        }
        throw InvalidDataError("there is no colour \"{}\"", name);
    }

    // A name given further out is kept, so that whoever includes a model can recolour it.
    ColorNames ReadColors(ModelFields& fields, ColorNames names) const {
        fields.Read("colors", [&](const JsonValue& json) {
            // emplace does not overwrite, so an outer "roof" stays. A colour read after it, such
            // as "roof*0.5", then builds on the outer one too, as ParseColor sees the merged
            // names.
            for (const JsonMember& member : json.AsObject())
                names.emplace(member.name, ParseColor(member.value, names));
            return true;
        });
        return names;
    }

    void ReadPaint(ModelFields& fields, const ColorNames& names, Paint& paint) const {
        const auto color = [&](const JsonValue& json) { return ParseColor(json, names); };
        // Read wraps this in a second optional. The outer one is empty when the member is absent,
        // which keeps the inherited colour; the inner one is empty for null, which removes it.
        const auto colorOrNone = [&](const JsonValue& json) {
            return json.IsNull() ? std::nullopt : std::optional(color(json));
        };
        paint.color = fields.Read("color", color).value_or(paint.color);
        paint.top = fields.Read("top", colorOrNone).value_or(paint.top);
        paint.mottle = fields.Read("mottle", colorOrNone).value_or(paint.mottle);
        paint.vary = fields.Number("vary", paint.vary);
        if (const auto glow = fields.Read("glow", color))
            paint.glow = Vec4(*glow, 0);
        if (const auto fire = fields.Read("fire", color))
            paint.glow = Vec4(*fire, 1);
    }

    // _including is the chain of open files. AddContents searches it for cycles, and its front is
    // the model first asked for.
    void AddFile(const std::string& key, const Context& context) {
        _including.push_back(key);
        AddEntry(Document(key), key + ".model:", context);
        _including.pop_back();
    }

    void AddEntry(const JsonValue& json, const std::string& path, Context outer) {
        ModelFields fields(json, path);
        ColorNames colors;
        if (json.Find("colors")) {
            // The map must live until this call ends, as the contexts handed down point at it.
            colors = ReadColors(fields, *outer.colors);
            outer.colors = &colors;
        }
        ReadPaint(fields, *outer.colors, outer.paint);
        if (json.Find("seed"))
            outer.seed = fields.Count("seed", 0, 0, INT32_MAX);

        const std::vector<Placement> placements = ReadPlacements(fields, outer.seed);
        for (size_t i = 0; i < placements.size(); ++i) {
            if (++_entries > MaxEntries || _vertices > MaxVertices)
                throw InvalidDataError("{}.model: the model is too large", _including.front());
            Context context = outer;
            context.toNode = outer.toNode * placements[i].transform;
            context.flips = outer.flips * placements[i].flips;
            context.seed = Derive(outer.seed, i);
            AddContents(fields, context);
        }
        // Has to follow the loop, since AddContents asks for the remaining members.
        fields.RejectUnread();
    }

    // The node or bone comes first, because it changes the node and matrix that the shapes, the
    // included file and the children use. With "node" present, "bone" is not asked for and stays
    // unread.
    void AddContents(ModelFields& fields, Context context) {
        if (const auto name = fields.Text("node"))
            BeginNode(fields, *name, context);
        else if (const auto bone = fields.Text("bone"))
            BeginBone(fields, *bone, context);

        if (const auto faces = ReadShape(fields, context.seed))
            AddFaces(*faces, context);
        if (const auto key = fields.Text("include")) {
            if (std::find(_including.begin(), _including.end(), *key) != _including.end())
                fields.Fail("include", *key + " includes itself");
            // Loading inside Read makes a failure name the place of the include. AddFile stays
            // outside, as errors within the file carry their own path, and it finds the document
            // already parsed.
            fields.Read("include", [&](const JsonValue&) { return &Document(*key); });
            AddFile(*key, context);
        }
        if (const auto shapes = fields.Read("shapes", [](const JsonValue& json) { return &json.AsArray(); })) {
            const uint32_t seed = context.seed;
            for (size_t i = 0; i < (*shapes)->size(); ++i) {
                context.seed = Derive(seed, i);
                AddEntry((**shapes)[i], fields.PathTo(fmt::format("shapes[{}]", i)), context);
            }
        }
    }

    // "ArmL" mirrored is "ArmR"; a second "Bed" beside the first is "Bed2".
    std::string UniqueName(std::string name, const Context& context) const {
        if (context.flips.x < 0 && name.ends_with('L'))
            name.back() = 'R';
        else if (context.flips.x < 0 && name.ends_with('R'))
            name.back() = 'L';
        std::string unique = name;
        const auto taken = [&](const ModelNode& node) { return node.parent == context.node && node.name == unique; };
        for (int number = 2; std::any_of(_model.nodes.begin(), _model.nodes.end(), taken); ++number)
            unique = name + std::to_string(number);
        return unique;
    }

    // The node takes the position and the rotation. Scale and mirroring stay behind, to be built into its shapes.
    void AddNode(const std::string& name, Context& context) {
        // Flipping the same axes again cancels the mirroring, since a quaternion cannot hold a
        // reflection. The cross products then square up axes that uneven scale has skewed, keeping
        // forward as it is.
        const Mat4 unmirrored = context.toNode * Scaling(context.flips);
        const Vec3 forward = glm::normalize(Vec3(unmirrored[2]));
        const Vec3 right = glm::normalize(glm::cross(Vec3(unmirrored[1]), forward));
        const ModelNode node{.name = UniqueName(name, context),
                             .parent = context.node,
                             .position = Vec3(context.toNode[3]),
                             .rotation = glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward))};
        const Mat4 toParent = Translation(node.position) * glm::mat4_cast(node.rotation);
        _parts.push_back({.toModel = _parts[context.node].toModel * toParent});
        _model.nodes.push_back(node);
        context.node = static_cast<int>(_model.nodes.size()) - 1;
        // Holds what the node did not take: after a move by (0, 2, 0) with scale 3, the node has
        // the move and the shapes still get the scale.
        context.toNode = glm::inverse(toParent) * context.toNode;
    }

    void BeginNode(ModelFields& fields, const std::string& name, Context& context) {
        AddNode(name, context);
        ModelNode& node = _model.nodes.back();
        node.active = fields.Flag("active", true);
        node.layer = fields.Read("layer", ParseLayer);
        node.material = fields.Text("material").value_or("");
    }

    void BeginBone(ModelFields& fields, const std::string& name, Context& context) {
        // The first bone brings in the root as bone 0, to which the root's own shapes are
        // weighted. That uses up one of the MaxBones places.
        if (_model.bones.empty())
            _model.bones.push_back(0);
        if (std::ssize(_model.bones) == MeshData::MaxBones)
            fields.Fail("bone", fmt::format("a model can have {} bones", MeshData::MaxBones - 1));
        AddNode(name, context);
        _parts.back().bone = static_cast<int>(_model.bones.size());
        _model.bones.push_back(context.node);
    }

    // On a bone, points go to the root's mesh in model space, weighted to that bone. Elsewhere
    // they go to the node's own mesh in the node's space, and meshToModel serves to colour and
    // shade both kinds alike.
    void AddFaces(const Shapes::Faces& faces, const Context& context) {
        const Part& part = _parts[context.node];
        const bool onBone = part.bone >= 0;
        const Mat4 toModel = part.toModel * context.toNode;
        const Mat4 toMesh = onBone ? toModel : context.toNode;
        const Mat4 meshToModel = onBone ? Mat4(1) : part.toModel;
        MeshData& mesh = _parts[onBone ? 0 : context.node].mesh;
        const BoneWeight weight{.bones = {static_cast<uint8_t>(std::max(part.bone, 0))}};

        uint32_t index = 0;
        for (Shapes::Face face : faces) {
            Vec3 center(0);
            for (Vec3& point : face) {
                point = Vec3(toMesh * Vec4(point, 1));
                center += point / static_cast<float>(face.size());
            }
            // Mirroring reverses the winding, which would turn the face inwards.
            if (glm::determinant(toMesh) < 0)
                std::reverse(face.begin(), face.end());
            const Vec3 area = Shapes::NormalOf(face);
            if (glm::dot(area, area) < 1e-20f)
                continue;

            const Vec3 normal = glm::normalize(area);
            const Vec3 facing(meshToModel * Vec4(normal, 0));
            const Vec3 color = FaceColor(context.paint, Vec3(meshToModel * Vec4(center, 1)), facing,
                                         Shapes::Hash(context.seed + 1, index++));
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            for (const Vec3& point : face) {
                const Vec3 shaded = color * ContactShade((meshToModel * Vec4(point, 1)).y, facing);
                mesh.positions.push_back(point);
                mesh.normals.push_back(normal);
                mesh.colors.push_back({shaded.x, shaded.y, shaded.z, 1});
                mesh.uvs[1].push_back(context.paint.glow);
                mesh.boneWeights.push_back(weight);
            }
            // A fan from the first corner, which needs a convex face. A quad whose first vertex is
            // 8 gives 8 9 10 and 8 10 11.
            for (uint32_t corner = 2; corner < face.size(); ++corner)
                mesh.indices.insert(mesh.indices.end(), {first, first + corner - 1, first + corner});
            _vertices += face.size();
        }
    }

    ModelData Finish(const std::string& key) {
        // A bind pose takes model space to bone space. These must be set before the next loop,
        // which drops the weights of meshes that have none.
        for (const int bone : _model.bones)
            _parts[0].mesh.bindPoses.push_back(glm::inverse(_parts[bone].toModel));
        for (size_t i = 0; i < _parts.size(); ++i) {
            MeshData& mesh = _parts[i].mesh;
            if (mesh.bindPoses.empty())
                mesh.boneWeights = {};
            DrawLastShapeFirst(mesh.indices);
            if (!mesh.indices.empty())
                _model.nodes[i].mesh =
                    std::make_shared<Mesh>(i ? key + "#" + _model.nodes[i].name : key, std::move(mesh));
        }
        return std::move(_model);
    }

    const ModelSource& _source;
    std::map<std::string, JsonValue> _documents;
    std::vector<std::string> _including;
    ColorNames _palette;
    ModelData _model;
    // Runs parallel to _model.nodes; AddNode extends both together.
    std::vector<Part> _parts;
    int _entries = 0;
    size_t _vertices = 0;
};

} // namespace

ModelData ReadModel(const std::string& key, const ModelSource& source) {
    return ModelReader(source).Read(key);
}

} // namespace ember::inline engine
