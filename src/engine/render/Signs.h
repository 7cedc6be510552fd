#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ember::inline engine::signs {

// Folds values into a sign of 64 bits that tells, but for chance, when any of them differs: what keeps a part of a
// picture from one frame to the next signs all that drew it.
inline std::uint64_t Mix(std::uint64_t sign, std::uint64_t value) {
    std::uint64_t z = sign ^ (value + 0x9E3779B97F4A7C15ull + (sign << 6) + (sign >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

template <typename T>
std::uint64_t MixBytes(std::uint64_t sign, const T& value) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    std::uint32_t words[sizeof(T) / sizeof(std::uint32_t)];
    std::memcpy(words, &value, sizeof(T));
    for (std::size_t i = 0; i + 1 < std::size(words); i += 2)
        sign = Mix(sign, std::uint64_t{words[i]} << 32 | words[i + 1]);
    if (std::size(words) % 2)
        sign = Mix(sign, words[std::size(words) - 1]);
    return sign;
}

// A texture's revision is unlike any other texture's, so it signs what the texture holds.
inline std::uint64_t Of(const Texture* texture) {
    return texture ? Mix(std::bit_cast<std::uintptr_t>(texture), texture->Revision()) : 0;
}

// Values as a material or a property block holds them. A picture drawn into keeps its revision, so its owner must
// say when it changes.
inline std::uint64_t Of(std::uint64_t sign, std::span<const std::pair<ShaderId, ShaderValue>> values) {
    for (const auto& [id, value] : values) {
        sign = MixBytes(sign, id);
        sign = std::visit(
            [&]<typename T>(const T& held) {
                if constexpr (std::is_same_v<T, std::shared_ptr<const Texture>>)
                    return Mix(sign, Of(held.get()));
                else
                    return MixBytes(sign, held);
            },
            value);
    }
    return sign;
}

// A material's values and keywords.
inline std::uint64_t Of(std::uint64_t sign, const Material& material) {
    sign = Of(Mix(sign, std::bit_cast<std::uintptr_t>(&material)), material.Values());
    for (const ShaderId& keyword : material.Keywords())
        sign = MixBytes(sign, keyword);
    return sign;
}

} // namespace ember::inline engine::signs
