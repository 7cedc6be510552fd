/*
 * Times one marked-up paragraph in Latin and Cyrillic on its way from rich text to layout. One
 * benchmark builds a new glyph atlas on every pass and draws its pending glyphs; the other keeps a
 * single atlas.
 */
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>

namespace ember {
namespace {

constexpr std::string_view Paragraph =
    "The quick brown fox jumps over <b>the lazy dog</b>. 0123456789 "
    "Съешь же ещё этих <color=#F0655A>мягких французских булок</color>, да выпей чаю.";

// What the first screen pays: opening the fonts and drawing some eighty glyphs.
void FirstParagraph(benchmark::State& state) {
    std::vector<uint8_t> pixels(GlyphAtlas::Width * GlyphAtlas::Height);
    for (auto _ : state) {
        GlyphAtlas atlas;
        const TextLayout layout(ParseRichText(Paragraph), atlas, false);
        atlas.DrawPending(pixels);
    }
}
BENCHMARK(FirstParagraph)->Unit(benchmark::kMillisecond);

// The atlas outlives the loop, so passes after the first reuse it.
void SetParagraph(benchmark::State& state) {
    GlyphAtlas atlas;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayout(ParseRichText(Paragraph), atlas, false).Break(38, 900));
}
BENCHMARK(SetParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember
