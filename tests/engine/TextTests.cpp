/*
 * Follows text from bytes to vertices: decoding, markup, the glyph atlas, line breaking, and the
 * Text component on a canvas. The first tests call the parsers, GlyphAtlas and TextLayout
 * directly. Those of TextTest show a label from JSON, most of them through ShowLabel, then change
 * it by its setters and read its quads, measures or mesh. Positions and limits in a text count
 * characters, not bytes, which the Cyrillic samples would reveal.
 */
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"
#include "support/CanvasTest.h"

#include <gmock/gmock.h>

namespace ember::test {
namespace {

using testing::ElementsAre;

std::u32string Codes(std::span<const RichCharacter> characters) {
    std::u32string codes;
    for (const RichCharacter& character : characters)
        codes += character.code;
    return codes;
}

TEST(Utf8, MalformedBytesAreReplacedOneByOneAndTextsAreCutBetweenCharacters) {
    // One bad byte yields one U+FFFD and decoding resumes at the next byte, so the z after a lone
    // D0 survives. C0 can only begin an overlong form and ED A0 a surrogate; UTF-8 allows neither,
    // so their bytes are replaced one at a time.
    const std::pair<std::string_view, std::u32string> cases[] = {
        {"aЖ€\xF0\x9F\x94\xA5", U"aЖ€\U0001F525"},
        {"\xD0", U"\uFFFD"},
        {"\xD0z", U"\uFFFDz"},
        {"\xC0\xBC", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xFF", U"\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Codes(ParsePlainText(bytes)), expected);
    EXPECT_EQ(Utf8::Prefix("Уголь", 2), "Уг");
    EXPECT_EQ(Utf8::Prefix("Уголь", 9), "Уголь");
}

TEST(RichText, TagsLastUntilClosedAndNeedNotNest) {
    const auto text = ParseRichText("a<color=#FF0000>b<size=50%>c</color>d</size><alpha=#00>e</color>f");
    // The second closing color tag has nothing left to close, yet it vanishes from the text and
    // leaves alpha alone. The letter d has lost its tint but keeps half size, so a tag is closed
    // by its kind and not by nesting.
    ASSERT_EQ(Codes(text), U"abcdef");
    EXPECT_FALSE(text[0].tint);
    EXPECT_EQ(text[2].tint, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(text[3].tint);
    EXPECT_EQ(text[3].scale, 0.5f);
    EXPECT_EQ(text[4].scale, 1);
    EXPECT_EQ(text[5].alpha, 0);
}

TEST(RichText, WhatIsNoTagStaysText) {
    for (const char* text : {"1 < 2 > 0", "<", "<>", "<color=red>", "<size=>", "<size=5>", "<alpha=#>", "</x>"})
        EXPECT_EQ(Codes(ParseRichText(text)), Codes(ParsePlainText(text))) << text;
}

TEST(GlyphAtlas, TheFieldIsInsideOnTheRingOfAnOAndOutsideInItsHole) {
    GlyphAtlas atlas;
    atlas.Get(U'Ж', false);
    const Glyph& glyph = atlas.Get(U'О', true);
    std::vector<uint8_t> pixels(GlyphAtlas::Width * GlyphAtlas::Height);
    atlas.DrawPending(pixels);

    const Vec2Int low(glyph.uvMin * Vec2(GlyphAtlas::Width, GlyphAtlas::Height));
    const Vec2Int high(glyph.uvMax * Vec2(GlyphAtlas::Width, GlyphAtlas::Height));
    const uint8_t* middleRow = &pixels[(low.y + high.y) / 2 * GlyphAtlas::Width];
    int crossings = 0;
    // Above 127 is inside the letter. The middle row of an O goes into the ring, out to the hole,
    // in again and out: 4 crossings. Neighbouring pixels may differ by the slope of the field, 128
    // spread over MarginPixels, plus 1 for rounding.
    for (int x = low.x + 1; x < high.x; ++x) {
        crossings += (middleRow[x] > 127) != (middleRow[x - 1] > 127);
        EXPECT_LE(std::abs(middleRow[x] - middleRow[x - 1]), 128 / GlyphAtlas::MarginPixels + 1);
    }
    EXPECT_EQ(crossings, 4);
    EXPECT_LT(middleRow[low.x], 16);
}

TEST(TextLayout, BreaksAtSpacesHyphensAndLineFeedsAndSplitsOnlyOverlongWords) {
    GlyphAtlas atlas;
    const auto measure = [&](std::string_view text) { return TextLayout(ParsePlainText(text), atlas, false); };
    const auto lines = [&](std::string_view text, std::string_view asWideAs) {
        std::vector<std::string> result;
        // The width comes from a sample text, so no case depends on a number of pixels. Line ends
        // count characters while substr takes bytes, hence the size of the prefix up to the line's
        // begin.
        for (const TextLayout::Line& line : measure(text).Break(40, measure(asWideAs).Break(40).size.x).lines)
            result.emplace_back(Utf8::Prefix(text, line.end).substr(Utf8::Prefix(text, line.begin).size()));
        return result;
    };
    // The trailing space stays on its line without counting against the width.
    EXPECT_THAT(lines("тёплый дом у реки", "тёплый дом"), ElementsAre("тёплый дом ", "у реки"));
    EXPECT_THAT(lines("snow-bound", "snow-bou"), ElementsAre("snow-", "bound"));
    // A hyphen that leads a number is no place to break, or "at -" would have fitted on the first
    // line.
    EXPECT_THAT(lines("at -40", "at -4"), ElementsAre("at ", "-40"));
    EXPECT_THAT(lines("a\n\nb", "aaaa"), ElementsAre("a\n", "\n", "b"));
    EXPECT_THAT(lines("ooooo", "oo"), ElementsAre("oo", "oo", "o"));
    // A width of nothing still takes one character a line, so breaking moves on.
    EXPECT_THAT(lines("ab", ""), ElementsAre("a", "b"));
}

class TextTest : public CanvasTest {
protected:
    Text& ShowLabel(std::string_view fields) {
        Show(fmt::format(R"({{"name": "Label", "RectTransform": {{"size": [400, 100]}}, "Text": {{{}}}}})", fields));
        return Get<Text>("Label");
    }

    // Of the letters themselves, without the margins of their quads.
    static Rect Ink(Text& label) {
        Vec2 low(Unlimited), high(-Unlimited);
        for (const TextQuad& quad : label.Quads()) {
            low = glm::min(low, quad.corners[0]);
            high = glm::max(high, quad.corners[2]);
        }
        const float margin = GlyphAtlas::MarginEms * label.FontSize();
        return Rect::FromCorners(low + margin, high - margin);
    }
};

TEST_F(TextTest, IsAlignedInItsRectangle) {
    Text& label = ShowLabel(R"("text": "HUH ", "fontSize": 40)");
    EXPECT_NEAR(Ink(label).Center().y, 0, 1);
    EXPECT_NEAR(Ink(label).x, -200, 5);
    label.SetAlign(TextAlign::Right);
    // The label is 400 wide about x 0, so its edges lie at -200 and 200. The space after the last
    // H must not push it away from the right one.
    EXPECT_NEAR(Ink(label).Max().x, 200, 5);
    label.SetText("<align=center>HUH");
    EXPECT_NEAR(Ink(label).Center().x, 0, 1);
}

TEST_F(TextTest, ShrinksToFitRatherThanSplitAWord) {
    Text& label = ShowLabel(R"("text": "Электростанция", "fontSize": 80, "minFontSize": 20)");
    ASSERT_GT(label.PreferredWidth(), 500);
    // Equal baselines mean one line; a last quad that ends near the edge at 200 means the size
    // shrank no further than needed.
    EXPECT_EQ(label.Quads().front().baseline, label.Quads().back().baseline);
    EXPECT_NEAR(label.Quads().back().corners[2].x, 200, 12);
}

TEST_F(TextTest, AColumnFollowsTheHeightOfTheWrappedText) {
    Show(R"({"name": "Column", "RectTransform": {"size": [300, 900]}, "Column": {},
              "children": [{"name": "Label", "Text": {"text": "Coal", "fontSize": 40}}]})");
    Step();
    const float oneLine = RectOf("Label").Size().y;
    Get<Text>("Label").SetText("Coal keeps the furnace alive");
    Step();
    EXPECT_GT(oneLine, 40);
    EXPECT_FLOAT_EQ(RectOf("Label").Size().y, 2 * oneLine);
}

TEST_F(TextTest, TheVisibleLimitCountsSpacesButNoMarkup) {
    Text& label = ShowLabel(R"("text": "a <b>ж</b>c")");
    EXPECT_EQ(label.CharacterCount(), 4);
    // Limit 2 admits the a and the space, which has no quad, so 1 quad is left; 99 admits all 4
    // characters and 3 quads.
    for (const auto [limit, quads] : {std::pair{0, 0u}, {2, 1u}, {3, 2u}, {99, 3u}}) {
        label.SetMaxVisibleCharacters(limit);
        EXPECT_EQ(label.GetMesh().vertices.size(), 4 * quads);
    }
}

TEST_F(TextTest, ThemeStylesColourLettersWhichFadeWithTheLabelAndItsOutline) {
    Text& label = ShowLabel(R"("text": "a<style=\"Highlight Bad\">b</style>", "color": "#0000FF", "outline": 0.05)");
    label.SetAlpha(0.5f);
    const std::vector<CanvasVertex>& vertices = label.GetMesh().vertices;
    // Two letters, each with an outline and a face of 4 vertices, make 16. Outlines come first, at
    // 0 to 7, so that the faces from 8 on are drawn over them; their lower edge value lets them
    // reach further out.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_LT(vertices[0].edge, vertices[8].edge);
    EXPECT_EQ(vertices[0].color.a, 0.5f);
    EXPECT_EQ(vertices[8].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(vertices[12].color, Color::FromHex("#F0655A")->WithAlpha(0.5f));

    label.SetText("<style=\"Missing\">a</style>");
    EXPECT_EQ(label.CharacterCount(), 1);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("Missing")));
}

TEST_F(TextTest, ALabelSetAgainMeasuresAndPlacesAsItDidBefore) {
    Text& label = ShowLabel(R"("text": "Wood", "fontSize": 40)");
    const auto measures = [&] {
        return std::tuple(label.PreferredWidth(), label.PreferredHeight(), label.CharacterCount(), Ink(label));
    };
    const auto first = measures();
    label.SetText("Coal keeps the furnace<br>alive through the night");
    // Measuring here also makes the label work out the long text, so a leftover of it would show
    // in the last check.
    ASSERT_NE(measures(), first);
    label.SetText("Wood");
    EXPECT_EQ(measures(), first);
}

TEST_F(TextTest, AnEqualTextOrANewColourPlacesNothingAgain) {
    Text& label = ShowLabel(R"("text": "12")");
    label.GetMesh();
    int placings = 0;
    label.QuadsPlaced += [&](std::span<TextQuad>) { ++placings; };
    label.SetText("12");
    label.SetAlpha(0.3f);
    label.GetMesh();
    EXPECT_EQ(placings, 0);
    label.SetText("13");
    label.GetMesh();
    EXPECT_EQ(placings, 1);
}

} // namespace
} // namespace ember::test
