/*
 * Decodes PNG and SVG data into pictures and writes pictures as PNG, through SDL surfaces. Each
 * direction goes through 32-bit RGBA and turns the rows over, because a Picture counts them from
 * the bottom. Failures in SDL surface as exceptions, and the surfaces and streams free themselves
 * on every path.
 */
#include "engine/render/Picture.h"

#include "base/Error.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace ember::inline engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface)
        throw InvalidDataError(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

// The stream reads the caller's bytes in place, so they must outlive it. SDL gives no stream for a
// length of zero.
Stream Open(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        throw InvalidDataError("the picture is empty");
    return {stream, SDL_RWclose};
}

// A surface's rows run from the top.
std::byte* RowFromBottom(const SDL_Surface& surface, int y) {
    // In a surface 4 rows high, y = 0 is its row 3. The step is the pitch and not the width, as
    // SDL may pad rows.
    return static_cast<std::byte*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

Picture ToPicture(const Surface& decoded) {
    const Surface surface = Checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Picture picture(surface->w, surface->h);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.At(0, y), RowFromBottom(*surface, y), picture.width * sizeof(Picture::Pixel));
    return picture;
}

} // namespace

Picture DecodePng(std::string_view bytes) {
    // The temporary stream lives until the end of the full expression, so it is still open while
    // the image is read.
    return ToPicture(Checked(IMG_LoadPNG_RW(Open(bytes).get())));
}

Picture RasterizeSvg(std::string_view text, int width, int height) {
    return ToPicture(Checked(IMG_LoadSizedSVG_RW(Open(text).get(), width, height)));
}

void SavePng(const Picture& picture, const std::string& path) {
    const Surface surface =
        Checked(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(RowFromBottom(*surface, y), &picture.At(0, y), picture.width * sizeof(Picture::Pixel));
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw FileError("Cannot write {}: {}", path, SDL_GetError());
}

} // namespace ember::inline engine
