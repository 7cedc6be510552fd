#pragma once

#include "engine/Math.h"

#include <span>

namespace ember::city {

// The times of a spline's keys, which rise. A looped spline's last key repeats its first.
class SplineTimeline {
public:
    int Keyframes() const { return static_cast<int>(_times.size()); }
    float Duration() const { return _to - _from; }
    // 0 for a key that is not there.
    float GetTime(int keyframe) const { return Has(keyframe) ? _times[keyframe] : 0; }

protected:
    // The four keys around a time. Those from across a loop's seam have their times moved by a whole lap.
    struct Span {
        int keys[4];
        float times[4];
        float time;
    };

    explicit SplineTimeline(bool loop) : _loop(loop) {}

    bool Has(int keyframe) const { return keyframe >= 0 && keyframe < Keyframes(); }
    void AddTime(float time);
    // Gives the keys times in proportion to the `steps` between them.
    void SpreadTimes(const std::vector<float>& steps, float duration, float start);
    Span SpanAt(float time) const;

    std::vector<float> _times;

private:
    bool _loop;
    float _from = 0;
    float _to = 0;
};

// A smooth curve that passes through each position at its time.
class CatmullRomSpline final : public SplineTimeline {
public:
    struct Point {
        Vec3 Position;
        float Time = 0;
    };

    // With `linearZ`, z runs straight from key to key.
    CatmullRomSpline(std::span<const Point> points, bool loop, bool linearZ);
    // At an even speed, measured in x and y alone if `is2d`. Repeated points are dropped.
    CatmullRomSpline(std::span<const Vec3> points, bool loop, float duration, float start, bool is2d, bool linearZ);

    // They ignore a key that is not there, and leave the duration as it was.
    void SetPosition(int keyframe, Vec3 position);
    void SetTime(int keyframe, float time);
    void SetKeyframe(int keyframe, Vec3 position, float time);

    Vec3 Get(float time) const;
    // The segment from B to C.
    static Vec3 Get(const Point& a, const Point& b, const Point& c, const Point& d, float time);

private:
    std::vector<Vec3> _positions;
    bool _linearZ;
};

// The same for rotations.
class CatmullRomSplineQ final : public SplineTimeline {
public:
    struct Point {
        Quat Rotation;
        float Time = 0;
    };

    CatmullRomSplineQ(std::span<const Point> points, bool loop);
    // At an even speed of the up axis, so a mere turn about that axis counts as a repeat and is dropped.
    CatmullRomSplineQ(std::span<const Quat> points, bool loop, float duration, float start, bool is2d);

    // All zero when there are no keys.
    Quat Get(float time) const;
    static Quat Get(const Point& a, const Point& b, const Point& c, const Point& d, float time);

private:
    std::vector<Quat> _rotations;
};

} // namespace ember::city
