/*
 * Spares a command buffer repeated global state, with the value's type choosing the command and
 * the comparison at compile time. A value counts as sent once it is recorded, and one set
 * elsewhere under the same id goes unnoticed.
 */
#pragma once

#include "engine/render/CommandBuffer.h"

namespace ember::rendering {

// A global shader value or keyword that records a command only when it differs from the last one sent.
template <class T>
class CachedProperty {
public:
    explicit CachedProperty(ShaderId id) : _id(id) {}

    void Set(CommandBuffer& cmd, const T& value) {
        if (_value && IsSame(*_value, value))
            return;
        _value = value;
        if constexpr (std::is_same_v<T, bool>)
            cmd.SetKeyword(_id, value);
        else if constexpr (std::is_same_v<T, Color>)
            cmd.SetGlobalColor(_id, value);
        else
            cmd.SetGlobal(_id, value);
    }

private:
    // Squared, so vectors closer than 0.00001 are the same. Small steps still add up, since the
    // comparison is with the last value sent, not the last one offered.
    static bool IsSame(const Vec4& a, const Vec4& b) { return glm::dot(a - b, a - b) < 1e-10f; }
    static bool IsSame(const Color& a, const Color& b) { return IsSame(a.ToVec4(), b.ToVec4()); }
    static bool IsSame(const auto& a, const auto& b) { return a == b; }

    ShaderId _id;
    std::optional<T> _value;
};

using CachedFloatProperty = CachedProperty<float>;
using CachedColorProperty = CachedProperty<Color>;
using CachedVectorProperty = CachedProperty<Vec4>;
using CachedTextureProperty = CachedProperty<std::shared_ptr<const Texture>>;
using CachedShaderKeyword = CachedProperty<bool>;

} // namespace ember::rendering
