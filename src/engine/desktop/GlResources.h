#pragma once

#include "engine/render/GraphicsDevice.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ember::inline engine {

// The GL device's copies of the engine's meshes, textures and shaders. Each frees its GL objects when destroyed.

// Owns one GL object.
class GlName {
public:
    using Deleter = void (*)(int count, const unsigned* names);

    GlName() = default;
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName();

    void Generate(void (*generator)(int count, unsigned* names), Deleter deleter);
    operator unsigned() const { return _name; }

private:
    unsigned _name = 0;
    Deleter _deleter = nullptr;
};

class GlMesh {
public:
    // False, with an error logged once, when the mesh's data contradicts itself.
    bool Bind(const Mesh& mesh);

private:
    void Upload(const MeshData& data, unsigned usage);

    GlName _layout;
    GlName _vertices;
    GlName _indices;
    std::uint64_t _revision = 0;
    bool _drawable = false;
};

class GlTexture {
public:
    // Binds to the active texture unit.
    void Bind(const Texture& texture);
    unsigned Name() const { return _texture; }

private:
    GlName _texture;
    std::uint64_t _revision = 0;
};

// Draws into a render texture, through buffers of its own when that is multisampled.
class GlFramebuffer {
public:
    bool IsMade() const { return _resolved != 0; }
    bool IsComplete() const { return _complete; }
    void Make(const TextureDescription& description, unsigned color, unsigned depth);

    unsigned ForDrawing() const { return _multisampled ? _multisampled : _resolved; }
    // The colour alone, so that a draw can sample the depth as it stands; 0 when multisampled or without a depth.
    unsigned ColorOnly() const { return _colorOnly; }
    unsigned Resolved() const { return _resolved; }
    void Resolve(const TextureDescription& description) const;

private:
    GlName _resolved;
    GlName _colorOnly;
    GlName _multisampled;
    GlName _colorSamples;
    GlName _depthSamples;
    bool _complete = false;
};

// One variant of one pass of a shader.
class GlProgram {
public:
    struct Uniform {
        ShaderId id;
        int location;
        unsigned type;
        int textureUnit;
        // The value that the program holds, once it has been given one: software GL does the same work for a value
        // given again as for a new one.
        mutable std::array<float, 16> held{};
        mutable bool isHeld = false;

        // Whether the program's value differs from these floats, which it is then taken to hold.
        bool Changes(std::span<const float> values) const;
    };

    // Logs the compiler's complaints when it fails.
    GlProgram(const Shader& shader, int pass, std::uint32_t keywords, bool skinned);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool IsLinked() const { return _linked; }
    void Use(const Mat4& objectToWorld, std::span<const Mat4> bones) const;
    // All but those that Use sets.
    const std::vector<Uniform>& Uniforms() const { return _uniforms; }

private:
    void FindUniforms();

    unsigned _program;
    bool _linked = false;
    int _objectToWorld = -1;
    Uniform _heldObjectToWorld{};
    int _bones = -1;
    std::vector<Uniform> _uniforms;
};

} // namespace ember::inline engine
