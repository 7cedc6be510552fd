#pragma once

#include "base/OrderedMap.h"
#include "foundation/Pool.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

// Scratch containers that keep their memory between uses, so that per-frame work allocates nothing:
//
//     ListScope<Hit> hits;
//     CastRay(ray, *hits);
namespace ember::inline foundation {

template <class T>
using ListScope = PooledScope<std::vector<T>>;
template <class T>
using StackScope = ListScope<T>;
template <class Key, class Value>
using DictionaryScope = PooledScope<OrderedMap<Key, Value>>;
template <class T>
using HashSetScope = PooledScope<OrderedSet<T>>;
using StringBuilderScope = PooledScope<std::string>;

// Measures real time, for profiling. A new one is stopped at zero.
class Stopwatch {
public:
    void Start();
    void Stop();
    bool IsRunning() const { return _isRunning; }
    double ElapsedSeconds() const;

private:
    double _earlierSeconds = 0;
    double _startedAt = 0;
    bool _isRunning = false;
};

struct ResetStopwatch {
    void operator()(Stopwatch& stopwatch) const { stopwatch = {}; }
};
using StopwatchScope = PooledScope<Stopwatch, ResetStopwatch>;

// Arrays in power-of-two sizes. Four of each size from 8 to 32768 are made at once; those up to 262144 are kept once
// returned, and larger ones are not kept. Main thread only.
template <class T>
class ArrayPoolUtils {
public:
    static constexpr int MaxBuckets = 16;
    static constexpr int DefaultSize = 4;

    static std::vector<T> Pop(int size) {
        const size_t length = CalculateSize(size);
        Bucket* bucket = FindBucket(length);
        if (!bucket || bucket->empty())
            return std::vector<T>(length);
        std::vector<T> array = std::move(bucket->back());
        bucket->pop_back();
        return array;
    }

    static void Push(std::vector<T> array, bool clear = true) {
        Bucket* bucket = FindBucket(array.size());
        if (!bucket)
            return;
        if (clear)
            std::ranges::fill(array, T{});
        bucket->push_back(std::move(array));
    }

private:
    using Bucket = std::vector<std::vector<T>>;
    static constexpr int SmallestLength = 8;
    static constexpr int FilledBuckets = 13;

    static size_t CalculateSize(int size) { return std::bit_ceil(static_cast<size_t>(std::max(size, SmallestLength))); }

    static int CalculateIndex(size_t length) {
        return std::has_single_bit(length) ? std::countr_zero(length) - std::countr_zero(size_t{SmallestLength}) : -1;
    }

    static Bucket* FindBucket(size_t length) {
        static std::array<Bucket, MaxBuckets> buckets = [] {
            std::array<Bucket, MaxBuckets> filled;
            for (int i = 0; i < FilledBuckets; ++i)
                filled[i].assign(DefaultSize, std::vector<T>(SmallestLength << i));
            return filled;
        }();
        const int index = CalculateIndex(length);
        return index >= 0 && index < MaxBuckets ? &buckets[index] : nullptr;
    }
};

// A zeroed array of at least the given length.
template <class T>
class ArrayScope {
public:
    explicit ArrayScope(int length) : _array(ArrayPoolUtils<T>::Pop(length)), _length(length) {}
    ArrayScope(ArrayScope&&) noexcept = default;
    ~ArrayScope() { ArrayPoolUtils<T>::Push(std::move(_array)); }

    std::span<T> Value() { return _array; }
    // As requested; the array may be longer.
    int Length() const { return _length; }

private:
    std::vector<T> _array;
    int _length;
};

} // namespace ember::inline foundation
