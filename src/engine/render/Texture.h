#pragma once

#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ember::inline engine {

struct Picture;

enum class TextureFormat { Rgba8, R8, R16, R16Float, R32Float, Rg16Float, Depth24Stencil8 };
enum class TextureFilter { Point, Bilinear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

struct TextureDescription {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    // These two are for render textures only.
    bool depthStencil = false;
    int samples = 1;

    bool operator==(const TextureDescription&) const = default;
};

// Pixels that shaders sample, with (0, 0) at the bottom left. Held by shared_ptr; the device copies them again when
// the texture is used after a change. A sampler that is given no texture reads white.
class Texture {
public:
    explicit Texture(const TextureDescription& description);
    virtual ~Texture() = default;

    static std::shared_ptr<Texture> FromPicture(const Picture& picture, TextureFilter filter = TextureFilter::Bilinear,
                                                TextureWrap wrap = TextureWrap::Clamp);
    static const std::shared_ptr<const Texture>& White();
    static const std::shared_ptr<const Texture>& Black();

    const TextureDescription& Description() const { return _description; }
    int Width() const { return _description.width; }
    int Height() const { return _description.height; }

    // Rows from the bottom, tightly packed; the float formats take 32-bit floats. Empty until first edited.
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    // All the pixels, zero at first. Call it again for each change: the span is not to be kept.
    std::span<std::uint8_t> EditPixels();
    // Changes with every edit, and is no other texture's.
    std::uint64_t Revision() const { return _revision; }

    // The levels below the pixels of an RGBA texture, each half the one above, made ahead of its first use (on the
    // worker threads, say) so that the device need not make them. The device takes them once; an edit drops them.
    void MakeMipLevels();
    std::vector<std::vector<std::uint8_t>> TakeMipLevels() const;

private:
    TextureDescription _description;
    std::vector<std::uint8_t> _pixels;
    mutable std::vector<std::vector<std::uint8_t>> _mipLevels;
    std::uint64_t _revision;
};

// The next level of an RGBA picture's mipmaps, half as wide and high (at least one pixel), each pixel read from the
// level above as GL's linear filter reads it.
std::vector<std::uint8_t> NextMipLevel(std::span<const std::uint8_t> pixels, int width, int height);

// A texture that cameras and passes draw into. A multisampled one is resolved before it is sampled.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const TextureDescription& description);

    // Null without DepthStencil. It must not be sampled while this is the target, but by a draw that neither tests nor
    // writes depth or stencil on a device that `SamplesDepthOfTarget`.
    const std::shared_ptr<const Texture>& Depth() const { return _depth; }

    // How many draws and clears have written its stencil: what a pass keeps there from one frame to the next holds
    // only while nothing else has written it since.
    std::uint64_t StencilWrites() const { return _stencilWrites; }
    void CountStencilWrite() { ++_stencilWrites; }

private:
    std::shared_ptr<const Texture> _depth;
    std::uint64_t _stencilWrites = 0;
};

} // namespace ember::inline engine
