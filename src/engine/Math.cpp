/*
 * Computes on plain values and keeps no state except the type descriptions at the end, each built
 * on first use. Directions pass through Normalized, which answers zero for a vector too short to
 * have one, and callers such as AngleAxis and LookRotation test for that zero. The float and angle
 * forms of SmoothDamp run through the vector form and share its overshoot check. The content
 * readers at the end turn JSON into vectors and, by way of FromEuler, rotations.
 */
#include "engine/Math.h"

#include "base/JsonValue.h"
#include "base/TypeOf.h"

#include <glm/gtc/noise.hpp>
#include <glm/gtc/quaternion.hpp>

#include <charconv>

namespace ember::inline engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so ending early means a stray
    // one. Eight digits just fill the 32 bits, so nothing overflows.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        return std::nullopt;
    // Without alpha the colour is opaque: "#FF8000" becomes 0xFF8000FF.
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

// False means the value is no string and leaves the colour untouched, so a caller may try another
// form. A string that is no colour throws instead.
bool Color::ReadContent(const JsonValue& json) {
    if (!json.IsString())
        return false;
    const std::optional<Color> color = FromHex(json.AsString());
    if (!color)
        throw InvalidDataError("\"{}\" is no colour: write #RRGGBB or #RRGGBBAA", json.AsString());
    *this = *color;
    return true;
}

bool Rect::Overlaps(const Rect& other) const {
    return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
}

// Raising the upper corner to at least `min` keeps the size from going negative. Spans 0 to 2 and
// 5 to 6 give a start of 5 and a width of 0.
Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

bool Bounds::Contains(Vec3 point) const {
    // Clamping returns an inside point unchanged, so exact comparison is right here, and points on
    // the faces count as inside.
    return ClosestPoint(point) == point;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return glm::min(glm::max(point, Min()), Max());
}

void Bounds::Encapsulate(Vec3 point) {
    *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// Each axis of the matrix adds its absolute share of the size, which spares transforming eight
// corners. A size of (2, 4, 6) turned 90 degrees about y becomes (6, 4, 2).
Bounds Bounds::Transformed(const Mat4& matrix) const {
    return {TransformPoint(matrix, center), glm::abs(Vec3(matrix[0])) * size.x + glm::abs(Vec3(matrix[1])) * size.y +
                                                glm::abs(Vec3(matrix[2])) * size.z};
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
    const Vec3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

// From height 5 straight down onto the plane y = 0, `approach` is -1 and the signed distance 5,
// which gives 5. Either side of the plane can be hit.
std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (std::abs(approach) < 1e-8f)
        return std::nullopt;
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

float InverseLerp(float from, float to, float value) {
    // The limits may run downwards: from 10 to 0, the value 2.5 gives 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude. The tiny floor is there for zeros,
    // since 0 against 0 would fail a strict comparison with 0.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), FloatEpsilon * 8);
}

float Repeat(float value, float length) {
    // Rounding down wraps negatives upwards, so -30 in 360 gives 330. The clamp catches results
    // that rounding pushes past either end.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the turn is 340, which becomes -20.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = glm::distance(current, target);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

// From 0 towards 10 at rest, with `smoothTime` 1 and `deltaTime` 0.5, `decay` is about 0.37, the
// result about 2.64 and the new velocity about 7.36. The caller must keep `velocity` between
// calls.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The exact step of a critically damped spring, pulled from no further than the speed limit allows.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + offset * stiffness) * deltaTime;
    const Vec3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * stiffness) * decay;
    // A positive product means the step went past the target, so it stops there and drops its
    // speed.
    if (glm::dot(target - current, next - target) <= 0)
        return next;
    velocity = Vec3(0);
    return target;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 along(velocity, 0, 0);
    const Vec3 next = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), along, smoothTime, deltaTime, maxSpeed);
    velocity = along.x;
    return next.x;
}

// The result is not wrapped: from 350 towards 10 it heads for 370.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 Normalized(Vec2 vector) {
    return Vec2(Normalized(Vec3(vector, 0)));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3(0);
}

Vec3 ClampLength(Vec3 vector, float maxLength) {
    const float length = glm::length(vector);
    return length > maxLength && length > 0 ? vector * (maxLength / length) : vector;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * DegreesToRadians, unit);
}

// Each factor turns about one axis, and the rightmost acts first. ToEuler relies on this order, so
// the two must change together.
Quat FromEuler(Vec3 degrees) {
    const Vec3 s = glm::sin(degrees * (DegreesToRadians / 2));
    const Vec3 c = glm::cos(degrees * (DegreesToRadians / 2));
    return Quat(c.y, 0, s.y, 0) * Quat(c.x, s.x, 0, 0) * Quat(c.z, 0, 0, s.z);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The cosine of the pitch, never negative, so pitch comes out between -90 and 90 before
    // wrapping turns -30 into 330.
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 radians(std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y));
    if (level < 1e-4f) // Looking straight up or down, yaw and roll are one turn.
        radians = {radians.x, std::atan2(-m[0].z, m[0].x), 0};
    const auto wrap = [](float angle) { return std::fmod(angle * RadiansToDegrees + 360, 360.f); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // `up` lies along `forward`, so any perpendicular axis must do. Right serves unless `forward`
    // is nearly along it, where the remainder would be too short.
    if (x == Vec3(0))
        x = std::abs(z.x) < 0.9f ? Normalized(Axis::Right - z * z.x) : Normalized(glm::cross(Axis::Up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

// The conjugate is the inverse only for a rotation of length 1.
Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float Angle(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit of
    // 1 keeps rounding from making acos return NaN.
    return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.f)) * RadiansToDegrees;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

// Scaling the rotation's columns makes a point scale first, then turn, then move.
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0), Vec4(position, 1)};
}

float PerlinNoise(float x, float y) {
    return 0.5f + 0.5f * glm::perlin(Vec2(x, y));
}

} // namespace ember::inline engine

namespace ember::inline base {
namespace {

// In content one number stands for all of a vector's components.
template <class Vector, class... Fields>
RecordType DescribeVector(std::string_view name, std::string_view fieldNames, Fields... fields) {
    RecordType type = DescribeForeign<Vector>(name, fieldNames, fields...);
    // The number 2 fills a Vec3 as (2, 2, 2). For anything else it returns false and leaves the
    // value alone.
    type.readContent = [](void* value, const JsonValue& json) {
        if (json.IsNumber())
            *static_cast<Vector*>(value) = Vector(json.AsFloat());
        return json.IsNumber();
    };
    return type;
}

// In content a rotation is its three Euler angles.
RecordType DescribeRotation() {
    RecordType type = DescribeForeign<Quat>("Quaternion", "x, y, z, w", &Quat::x, &Quat::y, &Quat::z, &Quat::w);
    type.readContent = [](void* value, const JsonValue& json) {
        const JsonValue::Elements& angles = json.AsArray();
        if (angles.size() != 3)
            throw InvalidDataError("a rotation is three angles");
        *static_cast<Quat*>(value) = FromEuler({angles[0].AsFloat(), angles[1].AsFloat(), angles[2].AsFloat()});
        return true;
    };
    return type;
}

} // namespace

template <>
const TypeInfo& TypeOf<Vec2>() {
    static const RecordType type = DescribeVector<Vec2>("Vector2", "x, y", &Vec2::x, &Vec2::y);
    return type;
}

template <>
const TypeInfo& TypeOf<Vec3>() {
    static const RecordType type = DescribeVector<Vec3>("Vector3", "x, y, z", &Vec3::x, &Vec3::y, &Vec3::z);
    return type;
}

template <>
const TypeInfo& TypeOf<Vec4>() {
    static const RecordType type =
        DescribeVector<Vec4>("Vector4", "x, y, z, w", &Vec4::x, &Vec4::y, &Vec4::z, &Vec4::w);
    return type;
}

// Described without DescribeVector, so it has no single-number form.
template <>
const TypeInfo& TypeOf<Vec2Int>() {
    static const RecordType type = DescribeForeign<Vec2Int>("Vector2Int", "x, y", &Vec2Int::x, &Vec2Int::y);
    return type;
}

template <>
const TypeInfo& TypeOf<Quat>() {
    static const RecordType type = DescribeRotation();
    return type;
}

} // namespace ember::inline base
