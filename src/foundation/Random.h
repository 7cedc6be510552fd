#pragma once

#include <cstdint>

namespace ember::inline foundation {

// A seeded source of random numbers that counts its draws.
class IRandom {
public:
    virtual ~IRandom() = default;

    virtual uint32_t GetSeed() const = 0;
    virtual void SetSeed(uint32_t seed) = 0;
    // The number of draws made.
    virtual uint32_t GetCycle() const = 0;
    // Starts the seed's sequence again.
    virtual void Reset() = 0;

    virtual double NextDouble() = 0;
    virtual int NextRange(int min, int max) = 0;
    virtual float NextRange(float min, float max) = 0;
};

// The game's usual source. Ranges include min and exclude max. SetSeed does not restart the count of draws.
// Prizes are drawn from seeds in the save, so a change of algorithm changes what a player is about to win.
class PlatformRandom final : public IRandom {
public:
    explicit PlatformRandom(int32_t seed) : _state(static_cast<uint32_t>(seed)), _seed(static_cast<uint32_t>(seed)) {}

    uint32_t GetSeed() const override { return _seed; }
    void SetSeed(uint32_t seed) override { _state = _seed = seed; }
    uint32_t GetCycle() const override { return _cycle; }
    void Reset() override;

    double NextDouble() override;
    int NextRange(int min, int max) override;
    float NextRange(float min, float max) override;
    int64_t NextInt64() { return static_cast<int64_t>(NextBits()); }

private:
    uint64_t NextBits();

    uint64_t _state;
    uint32_t _seed;
    uint32_t _cycle = 0;
};

namespace JenkinsHash {

// Mixes the whole value in `length` times.
uint32_t HashBytes(int length, uint32_t value);

inline uint32_t Hash(uint32_t value) {
    return HashBytes(sizeof value, value);
}

} // namespace JenkinsHash

// Feeds each output back through a hash. A draw can be exactly 1, and seed 0 gives zeros for ever.
class HashRandom final : public IRandom {
public:
    explicit HashRandom(uint32_t seed) : _seed(seed), _next(seed) {}

    uint32_t GetSeed() const override { return _seed; }
    void SetSeed(uint32_t seed) override { *this = HashRandom(seed); }
    uint32_t GetCycle() const override { return _cycle; }
    void Reset() override { SetSeed(_seed); }

    double NextDouble() override;
    int NextRange(int min, int max) override;
    float NextRange(float min, float max) override;

private:
    uint32_t _seed;
    uint32_t _next;
    uint32_t _cycle = 0;
};

// The running engine's own generator, seeded from its clock, for draws that need not be repeated.
namespace Random {

PlatformRandom& Generator();

// From 0 to 1.
float Value();
// From min up to, but not including, max.
int Range(int min, int max);
// Between the two, in either order.
float Range(float from, float to);

} // namespace Random

} // namespace ember::inline foundation
