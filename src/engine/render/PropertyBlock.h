#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace ember::inline engine {

class Texture;

// The name of a uniform or a keyword, as a hash that the compiler can work out:
//     constexpr ShaderId MainTexId = "_MainTex";
class ShaderId {
public:
    constexpr ShaderId() = default;
    constexpr ShaderId(const char* name) : ShaderId(std::string_view(name)) {}
    constexpr explicit ShaderId(std::string_view name) {
        for (const char letter : name)
            _hash = (_hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
    }

    constexpr auto operator<=>(const ShaderId&) const = default;

private:
    std::uint64_t _hash = 0xcbf29ce484222325;
};

using ShaderValue = std::variant<float, Vec4, Mat4, std::shared_ptr<const Texture>>;

// Values for a shader's uniforms. A draw looks in its renderer's block, then in its material, then in the shader's
// defaults, then in the globals. Colours are stored as vectors and integers as floats.
class PropertyBlock {
public:
    void Set(ShaderId id, ShaderValue value);
    void SetFloat(ShaderId id, float value) { Set(id, value); }
    void SetVector(ShaderId id, Vec4 value) { Set(id, value); }
    void SetColor(ShaderId id, Color value) { Set(id, value.ToVec4()); }
    void SetMatrix(ShaderId id, const Mat4& value) { Set(id, value); }
    void SetTexture(ShaderId id, std::shared_ptr<const Texture> value) { Set(id, std::move(value)); }

    // What is not set, or is of another kind, reads as zero.
    float GetFloat(ShaderId id) const { return Get<float>(id); }
    Vec4 GetVector(ShaderId id) const { return Get<Vec4>(id); }
    Color GetColor(ShaderId id) const;
    Mat4 GetMatrix(ShaderId id) const { return Get<Mat4>(id); }
    std::shared_ptr<const Texture> GetTexture(ShaderId id) const { return Get<std::shared_ptr<const Texture>>(id); }

    const ShaderValue* Find(ShaderId id) const;
    std::span<const std::pair<ShaderId, ShaderValue>> Values() const { return _values; }
    void Remove(ShaderId id);
    void Clear() { _values.clear(); }
    bool IsEmpty() const { return _values.empty(); }

private:
    template <class T>
    T Get(ShaderId id) const {
        const T* value = std::get_if<T>(Find(id));
        return value ? *value : T{};
    }

    std::vector<std::pair<ShaderId, ShaderValue>> _values;
};

// What a material, and the globals, give to a shader: values, and the keywords that select its variant.
class ShaderInputs : public PropertyBlock {
public:
    void SetKeyword(ShaderId keyword, bool enabled);
    bool IsKeywordEnabled(ShaderId keyword) const;
    std::span<const ShaderId> Keywords() const { return _keywords; }

private:
    std::vector<ShaderId> _keywords;
};

} // namespace ember::inline engine
