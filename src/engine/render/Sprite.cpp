/*
 * Turns SVG or PNG bytes into a texture. A PNG is decoded at import, while an SVG is only parsed,
 * measured and kept as text for Draw to rasterize. Draw runs either on a job begun by
 * RasterizeAhead or inside the first GetTexture, and both ways end with the result in _texture.
 * The job reads the sprite's size, wrap and text, so these have to be in place before it is
 * scheduled.
 */
#include "engine/render/Sprite.h"

#include "base/Error.h"
#include "base/Format.h"
#include "engine/Engine.h"
#include "engine/jobs/Job.h"
#include "engine/render/Picture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <sstream>

namespace ember::inline engine {
namespace {

// Enough for an icon to fill a large button on a dense display.
constexpr float MinRasterSide = 256;
constexpr float MaxSide = 4096;

// Stops at the first thing that is no number, such as "px".
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (size_t at = 0; (at = text.find_first_not_of(" ,", at)) != text.npos;) {
        float number = 0;
        const auto [end, error] = std::from_chars(text.begin() + at, text.end(), number);
        if (error != std::errc())
            break;
        numbers.push_back(number);
        at = end - text.begin();
    }
    return numbers;
}

Vec2 SizeOf(const pugi::xml_node& svg) {
    const std::vector<float> width = Numbers(svg.attribute("width").value());
    const std::vector<float> height = Numbers(svg.attribute("height").value());
    const std::vector<float> box = Numbers(svg.attribute("viewBox").value());
    // Width and height count only as a pair; otherwise a view box of "0 0 32 16" gives 32 by 16.
    // Zero means that neither was usable.
    if (!width.empty() && !height.empty())
        return {width[0], height[0]};
    return box.size() == 4 ? Vec2(box[2], box[3]) : Vec2(0);
}

// Gives clear pixels the colour of a neighbour, so that filtering brings no black into the edges.
void BleedColors(Picture& picture) {
    std::vector<uint8_t> colored(picture.pixels.size());
    const auto sweep = [&](ptrdiff_t index, ptrdiff_t step) {
        for (const ptrdiff_t count = std::ssize(colored); index >= 0 && index < count; index += step) {
            Picture::Pixel& pixel = picture.pixels[index];
            // The flag marks a pixel whose colour may be passed on: one that is not clear, or one
            // that has already taken a colour. So a colour travels through a whole run of clear
            // pixels, whose alpha stays zero.
            colored[index] |= pixel[3] != 0;
            for (const ptrdiff_t before : {index - step, index - step * picture.width}) {
                if (!colored[index] && before >= 0 && before < count && colored[before]) {
                    std::copy_n(picture.pixels[before].begin(), 3, pixel.begin());
                    colored[index] = true;
                }
            }
        }
    };
    // The first sweep looks back to the previous pixel and row, the second to the next ones, which
    // reaches clear pixels that come before the first coloured one.
    sweep(0, 1);
    sweep(std::ssize(colored) - 1, -1);
}

// A drawing this large is rasterized in bands of about this many rows, side by side on the worker threads.
constexpr int BandedPixels = 1 << 20;
constexpr int BandRows = 64;

// The drawing as seen through a strip of its view box, from `top` to `top + rows` of `height` rows, drawn on that
// many rows at the same scale. Empty when the drawing has no usable view box.
std::string BandOf(std::string_view text, int width, int height, int top, int rows) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return {};
    pugi::xml_node svg = document.child("svg");
    std::vector<float> box = Numbers(svg.attribute("viewBox").value());
    if (box.size() != 4) {
        const Vec2 size = SizeOf(svg);
        box = {0, 0, size.x, size.y};
    }
    if (!(box[2] > 0 && box[3] > 0))
        return {};
    // A view box 100 high on 2048 rows has 100 / 2048 units per row, so a band of 64 rows from row
    // 64 starts 3.125 units down and is 3.125 high.
    const double unitsPerRow = static_cast<double>(box[3]) / height;
    const auto set = [&](const char* name, const std::string& value) {
        (svg.attribute(name) ? svg.attribute(name) : svg.append_attribute(name)).set_value(value.c_str());
    };
    set("width", FormatValue(width));
    set("height", FormatValue(rows));
    set("viewBox", fmt::format("{} {} {} {}", box[0], box[1] + top * unitsPerRow, box[2], rows * unitsPerRow));
    set("preserveAspectRatio", "none");
    std::ostringstream band;
    document.save(band, "", pugi::format_raw);
    return std::move(band).str();
}

// Each band parses the whole drawing, but draws only its own rows.
Picture Rasterize(std::string_view text, Vec2Int pixels) {
    const int bands = pixels.x * pixels.y >= BandedPixels ? std::max(pixels.y / BandRows, 1) : 1;
    if (bands == 1)
        return RasterizeSvg(text, pixels.x, pixels.y);
    Picture picture(pixels.x, pixels.y);
    // Atomic because bands run at the same time. A single strip that comes out empty or in the
    // wrong size sends the whole drawing through one plain pass instead.
    std::atomic<bool> whole = true;
    ParallelFor(bands, 1, [&](size_t band) {
        // Dividing the running product makes each band start where the one before ends: 1100 rows
        // in 17 bands give rows 0 to 64, then 64 to 129.
        const int top = static_cast<int>(band) * pixels.y / bands;
        const int rows = static_cast<int>(band + 1) * pixels.y / bands - top;
        const std::string drawing = BandOf(text, pixels.x, pixels.y, top, rows);
        const Picture strip = drawing.empty() ? Picture() : RasterizeSvg(drawing, pixels.x, rows);
        if (strip.width != pixels.x || strip.height != rows) {
            whole = false;
            return;
        }
        // The picture's rows run from the bottom and the drawing's from the top, so the first 64
        // of 1100 rows go to row 1036. Bands write separate rows and need no lock.
        std::memcpy(&picture.At(0, pixels.y - top - rows), strip.pixels.data(),
                    strip.pixels.size() * sizeof(Picture::Pixel));
    });
    return whole ? picture : RasterizeSvg(text, pixels.x, pixels.y);
}

std::shared_ptr<Texture> ToTexture(Picture picture, TextureWrap wrap) {
    BleedColors(picture);
    return Texture::FromPicture(picture, TextureFilter::Mipmapped, wrap);
}

} // namespace

// The work is destroyed first, and so has ended before the texture that it writes goes.
struct Sprite::Rasterizing {
    std::shared_ptr<const Texture> texture;
    Job job{Job::Threads::All};
};

Sprite::Sprite() = default;

Sprite::Sprite(std::shared_ptr<const Texture> texture, Vec2 size, Vec4 border)
    : _texture(std::move(texture)), _size(size), _border(border) {}

// Defined here, where Rasterizing is a complete type, which the unique_ptr needs to delete it.
Sprite::~Sprite() = default;

const std::shared_ptr<const Texture>& Sprite::GetTexture() const {
    if (_rasterizing) {
        // Taking the work out first leaves _rasterizing null, so the wait happens once. If no
        // texture came of it, the drawing is made below, on this thread.
        const std::unique_ptr<Rasterizing> rasterizing = std::move(_rasterizing);
        rasterizing->job.Complete();
        _texture = std::move(rasterizing->texture);
    }
    if (!_texture && !_drawing.empty())
        _texture = Draw();
    return _texture;
}

void Sprite::RasterizeAhead() const {
    if (_texture || _drawing.empty() || _rasterizing)
        return;
    _rasterizing = std::make_unique<Rasterizing>();
    // The job writes to the Rasterizing object, whose address survives the move in GetTexture, and
    // leaves _texture alone.
    _rasterizing->job.Schedule([this, rasterizing = _rasterizing.get()] {
        const std::shared_ptr<Texture> texture = Draw();
        texture->MakeMipLevels();
        rasterizing->texture = texture;
    });
}

std::shared_ptr<Texture> Sprite::Draw() const {
    // Scales by a whole factor until the longer side has at least MinRasterSide pixels: 100x50
    // becomes 300x150, while 300x200 keeps its size. The added half rounds to nearest, since the
    // conversion to int cuts off.
    const Vec2Int pixels(_size * std::ceil(MinRasterSide / std::max(_size.x, _size.y)) + 0.5f);
    return ToTexture(Rasterize(_drawing, pixels), _wrap);
}

void Sprite::Import(std::string_view bytes, std::string_view extension) {
    if (extension == ".svg")
        return ImportSvg(bytes);
    _texture = ToTexture(DecodePng(bytes), _wrap);
    _size = {_texture->Width(), _texture->Height()};
}

void Sprite::ImportSvg(std::string_view text) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size()); !result)
        throw InvalidDataError("byte {}: {}", result.offset, result.description());
    const pugi::xml_node svg = document.child("svg");

    _size = SizeOf(svg);
    // Written as a negated test so that NaN is refused too, as is the zero size of a document with
    // no svg root.
    if (!(_size.x >= 1 && _size.y >= 1 && _size.x <= MaxSide && _size.y <= MaxSide))
        throw InvalidDataError("svg: needs a width and height, or a viewBox, from 1 to {}", MaxSide);
    if (const pugi::xml_attribute attribute = svg.attribute("data-border")) {
        const std::vector<float> sides = Numbers(attribute.value());
        if (sides.size() != 1 && sides.size() != 4)
            throw InvalidDataError("data-border: expected one number or four");
        _border = sides.size() == 1 ? Vec4(sides[0]) : Vec4(sides[0], sides[1], sides[2], sides[3]);
        // Left and right must fit in the width, bottom and top in the height: a border of 24 fits
        // a picture 48 wide, but not one 40 wide.
        if (!(_border.x + _border.z <= _size.x && _border.y + _border.w <= _size.y))
            throw InvalidDataError("data-border: is wider than the picture");
    }
    if (std::string_view(svg.attribute("data-wrap").value()) == "repeat")
        _wrap = TextureWrap::Repeat;
    // Kept only once the checks have passed, and before RasterizeAhead, which does nothing while
    // the drawing is empty.
    _drawing = text;
    if (Engine::Exists() && Engine::Current().RasterizesAhead())
        RasterizeAhead();
}

} // namespace ember::inline engine
