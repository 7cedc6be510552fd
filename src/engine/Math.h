#pragma once

#include "base/Describe.h"
#include "base/Numeric.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>

namespace ember::inline base {
class JsonValue;
}

// Space is left-handed: x right, y up, z forward. Angles are in degrees. Vectors start as zero, the rest as identity.
namespace ember::inline engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float Pi = 3.14159265358979f;
constexpr float DegreesToRadians = Pi / 180;
constexpr float RadiansToDegrees = 180 / Pi;
// The smallest positive float.
constexpr float FloatEpsilon = std::numeric_limits<float>::denorm_min();

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
} // namespace Axis

// The components are as authored: sRGB, with straight alpha. Content writes "#RRGGBB" or "#RRGGBBAA".
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    DESCRIBE(Color, void, r, g, b, a);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static std::optional<Color> FromHex(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    bool ReadContent(const JsonValue& json);

    bool operator==(const Color&) const = default;
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

// From its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    DESCRIBE(Rect, void, x, y, width, height);

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Overlaps(const Rect& other) const;
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 size;
    DESCRIBE(Bounds, void, center, size);

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    bool Contains(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    // The bounds of this box after `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    // Of length 1.
    Vec3 direction;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal);

    float SignedDistance(Vec3 point) const { return glm::dot(normal, point) + distance; }
    // How far along the ray the plane lies; nothing when it is parallel or behind.
    std::optional<float> Raycast(const Ray& ray) const;
};

// NaN gives 0, so that 0/0 never reaches a bar or a cast.
constexpr float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

// Unlike `std::clamp` it accepts limits that cross: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
// `value` wrapped into [0, length].
float Repeat(float value, float length);
// The shortest turn, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

// A critically damped approach that takes about `smoothTime`.
constexpr float Unlimited = std::numeric_limits<float>::infinity();
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Unlimited);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Unlimited);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Unlimited);

// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec3 ClampLength(Vec3 vector, float maxLength);
inline float SquaredLength(Vec2 vector) {
    return glm::dot(vector, vector);
}
inline float SquaredLength(Vec3 vector) {
    return glm::dot(vector, vector);
}

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// No rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat Inverse(Quat rotation);
Quat Slerp(Quat from, Quat to, float t);
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix[0]) * point.x + Vec3(matrix[1]) * point.y + Vec3(matrix[2]) * point.z + Vec3(matrix[3]);
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return Vec3(matrix[0]) * vector.x + Vec3(matrix[1]) * vector.y + Vec3(matrix[2]) * vector.z;
}

// Smooth noise, about 0 to 1.
float PerlinNoise(float x, float y = 0);

} // namespace ember::inline engine

// The vectors' descriptions stand here, since their own library has none.
namespace ember::inline base {

struct TypeInfo;
template <class T>
const TypeInfo& TypeOf();

template <>
const TypeInfo& TypeOf<Vec2>();
template <>
const TypeInfo& TypeOf<Vec3>();
template <>
const TypeInfo& TypeOf<Vec4>();
template <>
const TypeInfo& TypeOf<Vec2Int>();
template <>
const TypeInfo& TypeOf<Quat>();

} // namespace ember::inline base
