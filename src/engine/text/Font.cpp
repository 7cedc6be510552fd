/*
 * Finds installed fonts through fontconfig and turns a character's FreeType outline into straight
 * edges. The files for both weights are looked up once, when the first Font is made, and each Font
 * then opens its own library and face. Shape loads a glyph in font units and has FreeType drive a
 * Pen, which scales the points to ems and flattens the curves.
 */
#include "engine/text/Font.h"

#include "base/Error.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>

namespace ember::inline engine {
namespace {

constexpr int EdgesPerCurve = 8;

struct FontFiles {
    std::string regular;
    std::string bold;
};

// Gives an empty path when nothing matches. Both substitutions must come before FcFontMatch, which
// expects a completed pattern.
std::string Match(FcConfig* config, const char* name) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);

    std::string path;
    FcResult result{};
    if (FcPattern* found = FcFontMatch(config, wanted, &result)) {
        // The string belongs to `found`, so it is copied into `path` before that pattern is
        // destroyed.
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    return path;
}

FontFiles FindInstalledFiles() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    // Both paths stay empty without a configuration, and the Font constructor then throws when it
    // cannot open the file.
    if (!config)
        return {};
    // Light letters on dark panels look thinner than they are, so the regular weight is the family's medium.
    FontFiles files{.regular = Match(config, "Inter,sans-serif:medium"),
                    .bold = Match(config, "Inter,sans-serif:bold")};
    FcConfigDestroy(config);
    return files;
}

// Turns FreeType's lines and curves into a shape's edges.
struct Pen {
    GlyphShape& shape;
    float emsPerUnit;
    Vec2 position{};

    Vec2 Point(const FT_Vector* point) const { return Vec2(point->x, point->y) * emsPerUnit; }

    void LineTo(Vec2 to) {
        // Edges of no length are dropped, so a curve may give fewer than EdgesPerCurve edges.
        if (to != position)
            shape.edges.push_back({position, to});
        position = to;
    }

    void CurveTo(Vec2 first, Vec2 second, Vec2 to) {
        const Vec2 from = position;
        for (int i = 1; i < EdgesPerCurve; ++i) {
            const float t = static_cast<float>(i) / EdgesPerCurve;
            const float u = 1 - t;
            // The cubic Bézier formula: at i = 4, t is 0.5 and the four points weigh 0.125, 0.375,
            // 0.375 and 0.125.
            LineTo(u * u * u * from + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * to);
        }
        LineTo(to);
    }
};

constexpr FT_Outline_Funcs PenStrokes{
    .move_to =
        [](const FT_Vector* to, void* user) {
            // Starts a contour without an edge. FreeType itself draws the closing line, and goes
            // on as long as the strokes return 0.
            Pen& pen = *static_cast<Pen*>(user);
            pen.position = pen.Point(to);
            return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            pen.LineTo(pen.Point(to));
            return 0;
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            // Raises a quadratic curve to the same curve as a cubic. On one axis, from 0 with
            // control 3 to 6, the new control points are 2 and 4.
            const Vec2 pull = 2.0f * pen.Point(control);
            pen.CurveTo((pen.position + pull) / 3.0f, (pen.Point(to) + pull) / 3.0f, pen.Point(to));
            return 0;
        },
    .cubic_to =
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            pen.CurveTo(pen.Point(first), pen.Point(second), pen.Point(to));
            return 0;
        },
};

} // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;

    // Frees the face along with the library. It also runs when the Font constructor throws, as
    // `_face` is complete by then.
    ~Face() { FT_Done_FreeType(library); }
};

Font::Font(bool bold) : _face(std::make_unique<Face>()) {
    static const FontFiles installed = FindInstalledFiles();
    const std::string& path = bold ? installed.bold : installed.regular;
    if (FT_Init_FreeType(&_face->library) != 0 || FT_New_Face(_face->library, path.c_str(), 0, &_face->outlines) != 0 ||
        !FT_IS_SCALABLE(_face->outlines))
        throw Error("No usable font was found: install the font Inter");
}

// Defined here because unique_ptr needs the whole Face type to delete it.
Font::~Font() = default;

GlyphShape Font::Shape(char32_t character) {
    GlyphShape shape;
    const FT_Face face = _face->outlines;
    // Unscaled loading gives font units, hence the division by units_per_EM: at 2048 units an
    // advance of 1024 becomes 0.5 ems. A failed load gives no edges and no advance.
    if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE) != 0)
        return shape;

    Pen pen{shape, 1.0f / face->units_per_EM};
    FT_Outline_Decompose(&face->glyph->outline, &PenStrokes, &pen);
    shape.advance = static_cast<float>(face->glyph->advance.x) * pen.emsPerUnit;
    return shape;
}

} // namespace ember::inline engine
