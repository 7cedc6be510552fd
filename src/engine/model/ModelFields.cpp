/*
 * Turns the fields of a JSON object into the faces of a shape, checking them on the way. ReadShape
 * tries one shape field after another, and the first one present decides the shape; fields such as
 * the sides or the taper are read only by the branches that use them. Take records each name it
 * finds, so that RejectUnread can afterwards complain of those that nothing took.
 */
#include "engine/model/ModelFields.h"

#include <algorithm>
#include <cmath>

namespace ember::inline engine {
namespace {

using Shapes::Faces;

float Finite(const JsonValue& json) {
    const float number = json.AsFloat();
    // Negating the comparison refuses NaN as well, since NaN compares false with everything. The
    // limit itself passes.
    if (!(std::abs(number) <= 1e5f))
        throw InvalidDataError("{} is too large", json.AsDouble());
    return number;
}

template <class Vector>
Vector ParseVector(const JsonValue& json) {
    // A single number fills every component: 2 reads as (2, 2, 2) where three are wanted.
    if (json.IsNumber())
        return Vector(Finite(json));
    if (!json.IsArray() || std::ssize(json.AsArray()) != Vector::length())
        throw InvalidDataError("expected a list of {} numbers", Vector::length());
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = Finite(json.AsArray()[i]);
    return vector;
}

template <class Vector>
Vector Size(const JsonValue& json) {
    const auto size = ParseVector<Vector>(json);
    // One component at or below zero is enough to refuse the size.
    if (glm::any(glm::lessThanEqual(size, Vector(0))))
        throw InvalidDataError("sizes must be above zero");
    return size;
}

int Sides(ModelFields& fields, int otherwise) {
    return fields.Count("sides", otherwise, 3, 64);
}

float Roughness(ModelFields& fields) {
    // Clamped, not refused: 0.9 becomes 0.4, whereas a count out of range fails.
    return std::clamp(fields.Number("rough", 0.2f), 0.f, 0.4f);
}

template <class Function>
void MovePoints(Faces& faces, Function move) {
    for (Shapes::Face& face : faces)
        std::transform(face.begin(), face.end(), face.begin(), move);
}

// The size is a radius and a height. With (2, 5) and a taper of 0.5 the profile runs from (2, 0)
// to (1, 5).
Faces Column(Vec2 size, float taper, int sides) {
    const Vec2 profile[] = {{size.x, 0}, {size.x * taper, size.y}};
    return Shapes::Lathe(profile, sides);
}

// Builds an upright column as long as the distance between the two points, then turns and moves it
// so that its foot lies at "from" and its axis runs to "to".
Faces Beam(ModelFields& fields, float thickness) {
    const Vec3 from = fields.Require("from", ModelFields::Triple);
    const Vec3 span = fields.Require("to", ModelFields::Triple) - from;
    const float length = glm::length(span);
    // Two equal points give no direction, and the division by the length below needs one.
    if (length < 1e-4f)
        fields.Fail("to", "is the same point as \"from\"");
    const int sides = Sides(fields, 4);
    // Thickness is measured between flat sides, while the column wants the radius to its corners.
    // With 4 sides and a thickness of 1 that is 0.5 / cos 45° = 0.707, a square with sides of 1.
    const float radius = thickness / 2 / std::cos(glm::radians(180.f / static_cast<float>(sides)));
    Faces faces = Column({radius, length}, fields.Number("taper", 1), sides);

    const Vec3 along = span / length;
    // The cross product with the up axis vanishes for an upright beam, so one that is nearly
    // upright uses z instead.
    const Vec3 across = glm::normalize(glm::cross(along, std::abs(along.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
    // The columns are perpendicular unit vectors in right-handed order, so the beam is neither
    // stretched nor mirrored.
    const glm::mat3 basis(across, along, glm::cross(across, along));
    MovePoints(faces, [&](Vec3 point) { return from + basis * point; });
    return faces;
}

Faces Ground(ModelFields& fields, Vec2 size, uint32_t seed) {
    const Vec2 cell = fields.Read("cell", Size<Vec2>).value_or(Vec2(2));
    // Bounds the number of cells: with the default cell of 2, neither side may exceed 1024.
    if (std::max(size.x, size.y) > 512 * std::min(cell.x, cell.y))
        fields.Fail("cell", "is too small for a ground of this size");
    return Shapes::Ground({.size = size,
                           .centerCell = cell.x,
                           .edgeCell = cell.y,
                           .height = fields.Number("height", 0.8f),
                           .flatRadius = fields.Number("flat", 0),
                           .seed = seed});
}

// An outline is drawn as it is seen: (x, z) from above, (x, y) from the front, (z, y) from the side.
Faces Extrusion(ModelFields& fields) {
    const float depth = fields.Require("depth", ModelFields::Positive);
    const int axis = fields.Read("axis", ModelFields::Axis).value_or(1);
    return fields.Require("extrude", [&](const JsonValue& json) {
        std::vector<Vec2> outline = ModelFields::Pairs(json);
        if (outline.size() < 3)
            throw InvalidDataError("an outline needs three points");
        Faces faces = Shapes::Extrude(std::move(outline), depth);
        // The outline's second coordinate, held in z, becomes the height, and the depth is
        // centred: with a depth of 2, y 0 goes to x -1 and y 2 to x 1.
        if (axis == 0)
            MovePoints(faces, [&](Vec3 point) { return Vec3(point.y - depth / 2, point.z, point.x); });
        // The depth is reversed here, y 0 going to z = depth / 2, because swapping y and z alone
        // would mirror the shape.
        if (axis == 2)
            MovePoints(faces, [&](Vec3 point) { return Vec3(point.x, point.z, depth / 2 - point.y); });
        return faces;
    });
}

// The shapes that can be centred or laid along an axis.
std::optional<Faces> ReadUpright(ModelFields& fields, uint32_t seed) {
    // With two shape fields present, the first in this order is built and the other stays untaken
    // for RejectUnread to report.
    if (const auto size = fields.Read("box", Size<Vec3>)) {
        return Shapes::Box(*size, fields.Read("taper", ModelFields::Pair).value_or(Vec2(1)),
                           fields.Read("lean", ModelFields::Pair).value_or(Vec2(0)));
    }
    // The taper is a single number here, not a pair as for a box; the second is fixed at 0.
    if (const auto size = fields.Read("gable", Size<Vec3>))
        return Shapes::Box(*size, {fields.Number("taper", 1), 0});
    // The lean is half the depth: a size with z 4 leans by (0, 2).
    if (const auto size = fields.Read("wedge", Size<Vec3>))
        return Shapes::Box(*size, {1, 0}, {0, size->z / 2});
    if (const auto size = fields.Read("cylinder", Size<Vec2>))
        return Column(*size, fields.Number("taper", 1), Sides(fields, 8));
    if (const auto size = fields.Read("cone", Size<Vec2>))
        return Column(*size, 0, Sides(fields, 8));
    if (const auto radius = fields.Read("sphere", ModelFields::Positive))
        return Shapes::Sphere(*radius, Sides(fields, 8));
    if (const auto radius = fields.Read("dome", ModelFields::Positive))
        return Shapes::Dome(*radius, Sides(fields, 8));
    if (const auto profile = fields.Read("lathe", ModelFields::Pairs)) {
        if (profile->size() < 2)
            fields.Fail("lathe", "a profile needs two points");
        return Shapes::Lathe(*profile, Sides(fields, 8));
    }
    if (const auto size = fields.Read("rock", Size<Vec3>))
        return Shapes::Rock(*size, Sides(fields, 5), Roughness(fields), seed);
    return std::nullopt;
}

void Center(Faces& faces) {
    float top = 0;
    for (const Shapes::Face& face : faces) {
        for (const Vec3& point : face)
            top = std::max(top, point.y);
    }
    MovePoints(faces, [top](Vec3 point) { return point - Vec3(0, top / 2, 0); });
}

} // namespace

std::optional<Faces> ReadShape(ModelFields& fields, uint32_t seed) {
    // This shape and the next three return before "center" is read, and only the extrusion among
    // them reads "axis".
    if (const auto thickness = fields.Read("beam", ModelFields::Positive))
        return Beam(fields, *thickness);
    if (const auto size = fields.Read("ground", Size<Vec2>))
        return Ground(fields, *size, seed);
    if (const auto size = fields.Read("patch", Size<Vec2>))
        return Shapes::Patch(*size, Sides(fields, 9), Roughness(fields), seed);
    if (fields.Take("extrude"))
        return Extrusion(fields);

    std::optional<Faces> faces = ReadUpright(fields, seed);
    if (!faces)
        return std::nullopt;
    const int axis = fields.Read("axis", ModelFields::Axis).value_or(1);
    // By default a shape is centred only when it is laid along x or z; an upright one keeps its
    // foot where it was.
    if (fields.Flag("center", axis != 1))
        Center(*faces);
    // Up becomes +x: (0, 3, 0) goes to (3, 0, 0). Negating one coordinate makes this a quarter
    // turn and not a mirroring, here and for z.
    if (axis == 0)
        MovePoints(*faces, [](Vec3 point) { return Vec3(point.y, -point.x, point.z); });
    if (axis == 2)
        MovePoints(*faces, [](Vec3 point) { return Vec3(point.x, -point.z, point.y); });
    return faces;
}

ModelFields::ModelFields(const JsonValue& json, std::string path) : _json(json), _path(std::move(path)) {
    if (!json.IsObject())
        throw InvalidDataError("{}: expected an object, found {}", _path, json.KindName());
}

const JsonValue* ModelFields::Take(std::string_view name) {
    const JsonValue* value = _json.Find(name);
    if (value)
        _read.push_back(name);
    return value;
}

bool ModelFields::Flag(std::string_view name, bool otherwise) {
    return Read(name, [](const JsonValue& json) { return json.AsBool(); }).value_or(otherwise);
}

float ModelFields::Number(std::string_view name, float otherwise) {
    return Read(name, Finite).value_or(otherwise);
}

int ModelFields::Count(std::string_view name, int otherwise, int min, int max) {
    const int64_t count = Read(name, [](const JsonValue& json) { return json.AsInteger(); }).value_or(otherwise);
    // Checked before narrowing, so a number too large for an int fails instead of wrapping. The
    // default is held to the range too.
    if (count < min || count > max)
        Fail(name, fmt::format("must be from {} to {}", min, max));
    return static_cast<int>(count);
}

std::optional<std::string> ModelFields::Text(std::string_view name) {
    return Read(name, [](const JsonValue& json) { return json.AsString(); });
}

std::string ModelFields::PathTo(std::string_view name) const {
    // A path ending in a colon gets a space, any other a dot: "roof:" leads to "roof: sides", and
    // "roof: part" to "roof: part.sides".
    return fmt::format("{}{}{}", _path, _path.ends_with(':') ? " " : ".", name);
}

void ModelFields::Fail(std::string_view name, std::string_view reason) const {
    throw InvalidDataError("{}: {}", PathTo(name), reason);
}

// Call this after all the reading is done, since it compares the object with the names taken so
// far. A member named "note" may stay unread.
void ModelFields::RejectUnread() const {
    for (const JsonMember& member : _json.AsObject()) {
        if (member.name != "note" && std::find(_read.begin(), _read.end(), member.name) == _read.end())
            Fail(member.name, "is unknown, or means nothing here");
    }
}

float ModelFields::Positive(const JsonValue& json) {
    const float number = Finite(json);
    if (number <= 0)
        throw InvalidDataError("must be above zero");
    return number;
}

Vec2 ModelFields::Pair(const JsonValue& json) {
    return ParseVector<Vec2>(json);
}

Vec3 ModelFields::Triple(const JsonValue& json) {
    return ParseVector<Vec3>(json);
}

std::vector<Vec2> ModelFields::Pairs(const JsonValue& json) {
    std::vector<Vec2> pairs;
    // An element may be a lone number, which Pair doubles: [1, [2, 3]] gives (1, 1) and (2, 3).
    for (const JsonValue& element : json.AsArray())
        pairs.push_back(Pair(element));
    return pairs;
}

int ModelFields::Axis(const JsonValue& json) {
    const std::string& name = json.AsString();
    if (name != "x" && name != "y" && name != "z")
        throw InvalidDataError("expected \"x\", \"y\" or \"z\"");
    // The three letters are consecutive, so x, y and z give 0, 1 and 2; the check above keeps out
    // anything else.
    return name[0] - 'x';
}

} // namespace ember::inline engine
