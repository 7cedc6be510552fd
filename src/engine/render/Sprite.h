#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

namespace ember::inline engine {

// A ".svg" or ".png" file, which fills the whole of a texture of its own. An SVG's root element may have
// data-border="24" or "left bottom right top" for nine-slicing, and data-wrap="repeat".
class Sprite final : public Asset {
public:
    Sprite();
    Sprite(std::shared_ptr<const Texture> texture, Vec2 size, Vec4 border = Vec4(0));
    Sprite(const Sprite&) = delete;
    ~Sprite() override;

    // A drawing is rasterised when this is first called, to more pixels than its size if that is small, unless it
    // was begun ahead; then this waits for it.
    const std::shared_ptr<const Texture>& GetTexture() const;
    // Begins rasterising the drawing on the worker threads, with its mipmaps, for a first `GetTexture` that is to come.
    // An engine set up to rasterise ahead begins each drawing as it loads.
    void RasterizeAhead() const;
    // In the file's own units: an SVG's width and height, a PNG's pixels.
    Vec2 Size() const { return _size; }
    // Left, bottom, right and top, in the units of the size.
    Vec4 Border() const { return _border; }

private:
    void Import(std::string_view bytes, std::string_view extension) override;
    void ImportSvg(std::string_view text);
    std::shared_ptr<Texture> Draw() const;
    DESCRIBE(Sprite, Asset);

    mutable std::shared_ptr<const Texture> _texture;
    std::string _drawing;
    Vec2 _size{0};
    Vec4 _border{0};
    TextureWrap _wrap = TextureWrap::Clamp;
    // Last, so that the work ends before the drawing that it reads goes.
    struct Rasterizing;
    mutable std::unique_ptr<Rasterizing> _rasterizing;
};

} // namespace ember::inline engine
