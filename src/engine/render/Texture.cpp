#include "engine/render/Texture.h"

#include "base/Error.h"
#include "engine/render/Picture.h"

#include <cstring>

namespace ember::inline engine {
namespace {

size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::R8: return 1;
    case TextureFormat::R16: return 2;
    case TextureFormat::Rg16Float: return 8;
    default: return 4;
    }
}

std::shared_ptr<const Texture> Plain(Picture::Pixel color) {
    Picture picture(1, 1);
    picture.At(0, 0) = color;
    return Texture::FromPicture(picture, TextureFilter::Point);
}

} // namespace

Texture::Texture(const TextureDescription& description) : _description(description) {
    if (Width() < 1 || Height() < 1)
        throw ArgumentError("A texture cannot be {}x{}.", Width(), Height());
}

std::shared_ptr<Texture> Texture::FromPicture(const Picture& picture, TextureFilter filter, TextureWrap wrap) {
    auto texture = std::make_shared<Texture>(
        TextureDescription{.width = picture.width, .height = picture.height, .filter = filter, .wrap = wrap});
    const std::span<uint8_t> pixels = texture->EditPixels();
    std::memcpy(pixels.data(), picture.pixels.data(), pixels.size());
    return texture;
}

const std::shared_ptr<const Texture>& Texture::White() {
    static const auto white = Plain({255, 255, 255, 255});
    return white;
}

const std::shared_ptr<const Texture>& Texture::Black() {
    static const auto black = Plain({0, 0, 0, 0});
    return black;
}

std::span<uint8_t> Texture::EditPixels() {
    ++_revision;
    _pixels.resize(BytesPerPixel(_description.format) * Width() * Height());
    return _pixels;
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
