/*
 * Keeps pixels in memory for the device to copy. EditPixels is the one way to write them: it
 * stamps a new revision, by which a change can be noticed, and drops the mip levels made from the
 * old pixels. MakeMipLevels feeds each result of NextMipLevel into the next call, and
 * TakeMipLevels hands the levels over. The order is therefore edit, make, take.
 */
#include "engine/render/Texture.h"

#include "base/Error.h"
#include "engine/render/Picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace ember::inline engine {
namespace {

size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::R8: return 1;
    case TextureFormat::R16: return 2;
    // Two channels of 32-bit floats; the single-channel float formats fall under the default of
    // four bytes.
    case TextureFormat::Rg16Float: return 8;
    default: return 4;
    }
}

std::shared_ptr<const Texture> Plain(Picture::Pixel color) {
    Picture picture(1, 1);
    picture.At(0, 0) = color;
    return Texture::FromPicture(picture, TextureFilter::Point);
}

// Where GL's linear filter reads the level above for one pixel of the next, along one side: two texels and the weight
// of the second.
struct Tap {
    int first;
    int second;
    float weight;
};

std::vector<Tap> TapsAlong(int from, int to) {
    std::vector<Tap> taps(to);
    for (int at = 0; at < to; ++at) {
        // Maps the centre of a target pixel to the source: from 5 to 2, pixel 0 lands at 0.75 and
        // reads texels 0 and 1 with weight 0.75. Clamping repeats the edge texel where a side has
        // no second one.
        const float center = (static_cast<float>(at) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
        const float first = std::floor(center);
        const int index = static_cast<int>(first);
        taps[at] = {std::clamp(index, 0, from - 1), std::clamp(index + 1, 0, from - 1), center - first};
    }
    return taps;
}

// One count for every texture, so that a texture made where another was freed does not take its revision.
std::uint64_t NextRevision() {
    // Atomic, since textures are also made on worker threads.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

Texture::Texture(const TextureDescription& description) : _description(description), _revision(NextRevision()) {
    if (Width() < 1 || Height() < 1)
        throw ArgumentError("A texture cannot be {}x{}.", Width(), Height());
}

std::shared_ptr<Texture> Texture::FromPicture(const Picture& picture, TextureFilter filter, TextureWrap wrap) {
    auto texture = std::make_shared<Texture>(
        TextureDescription{.width = picture.width, .height = picture.height, .filter = filter, .wrap = wrap});
    const std::span<uint8_t> pixels = texture->EditPixels();
    // Copies as many bytes as the texture holds, so the picture must have width times height RGBA
    // pixels.
    std::memcpy(pixels.data(), picture.pixels.data(), pixels.size());
    return texture;
}

const std::shared_ptr<const Texture>& Texture::White() {
    static const auto white = Plain({255, 255, 255, 255});
    return white;
}

const std::shared_ptr<const Texture>& Texture::Black() {
    // Alpha is zero as well, so this is clear black.
    static const auto black = Plain({0, 0, 0, 0});
    return black;
}

std::span<uint8_t> Texture::EditPixels() {
    _revision = NextRevision();
    _mipLevels.clear();
    // The size is the same on each call, so only the first fills the pixels with zeros and a later
    // one keeps what is there.
    _pixels.resize(BytesPerPixel(_description.format) * Width() * Height());
    return _pixels;
}

std::vector<std::uint8_t> NextMipLevel(std::span<const std::uint8_t> pixels, int width, int height) {
    constexpr int Channels = 4;
    const int nextWidth = std::max(width / 2, 1);
    const int nextHeight = std::max(height / 2, 1);
    std::vector<std::uint8_t> next(static_cast<size_t>(nextWidth) * nextHeight * Channels);
    // When both sides halve exactly, the linear filter's weights are all one half, which integers
    // can do. A side of 1 counts as odd and takes the general way below.
    if (width % 2 == 0 && height % 2 == 0) { // the common case, in which each pixel is the mean of four
        const size_t row = static_cast<size_t>(width) * Channels;
        std::uint8_t* out = next.data();
        for (int y = 0; y < nextHeight; ++y) {
            const std::uint8_t* low = pixels.data() + row * 2 * y;
            for (int x = 0; x < nextWidth * Channels; ++x) {
                // Byte 5 of an output row is channel 1 of pixel 1, so it starts from source byte 5
                // / 4 * 4 * 2 + 1 = 9, channel 1 of pixel 2. Adding 2 before the division rounds
                // to nearest.
                const size_t left = x / Channels * Channels * 2 + x % Channels;
                *out++ = static_cast<std::uint8_t>(
                    (low[left] + low[left + Channels] + low[row + left] + low[row + left + Channels] + 2) / 4);
            }
        }
        return next;
    }
    const std::vector<Tap> columns = TapsAlong(width, nextWidth);
    const std::vector<Tap> rows = TapsAlong(height, nextHeight);
    const auto at = [&](int x, int y, int channel) {
        return static_cast<float>(pixels[(static_cast<size_t>(y) * width + x) * Channels + channel]);
    };
    std::uint8_t* out = next.data();
    for (const Tap& row : rows) {
        for (const Tap& column : columns) {
            for (int channel = 0; channel < Channels; ++channel) {
                const float low = std::lerp(at(column.first, row.first, channel), at(column.second, row.first, channel),
                                            column.weight);
                const float high = std::lerp(at(column.first, row.second, channel),
                                             at(column.second, row.second, channel), column.weight);
                // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, so adding a half rounds it
                *out++ = static_cast<std::uint8_t>(std::lerp(low, high, row.weight) + 0.5f);
            }
        }
    }
    return next;
}

void Texture::MakeMipLevels() {
    _mipLevels.clear();
    if (_description.format != TextureFormat::Rgba8 || _pixels.empty())
        return;
    for (int width = Width(), height = Height(); width > 1 || height > 1;) {
        // A 4x2 texture gets levels of 2x1 and 1x1. The new level is finished before push_back may
        // move the vector, so the span over its last element stays valid while it is read.
        _mipLevels.push_back(NextMipLevel(
            _mipLevels.empty() ? std::span<const std::uint8_t>(_pixels) : _mipLevels.back(), width, height));
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

std::vector<std::vector<std::uint8_t>> Texture::TakeMipLevels() const {
    // Leaves the list empty, so a second call returns nothing until levels are made again.
    return std::exchange(_mipLevels, {});
}

RenderTexture::RenderTexture(const TextureDescription& description) : Texture(description) {
    if (description.depthStencil) {
        _depth = std::make_shared<Texture>(TextureDescription{.width = Width(),
                                                              .height = Height(),
                                                              .format = TextureFormat::Depth24Stencil8,
                                                              .filter = TextureFilter::Point});
    }
}

} // namespace ember::inline engine
