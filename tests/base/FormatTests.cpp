/*
 * Pins down the text that FormatNumber and Format give for numbers, enums and strings. A table
 * takes doubles through standard and custom patterns; single checks cover other widths, refused
 * formats and placeholders.
 */
#include "base/Format.h"

#include "base/Error.h"

#include <gtest/gtest.h>

#include <limits>

namespace ember {
namespace {

enum class Weather { Calm, Storm };
DESCRIBE_ENUM(Weather, Calm, Storm);

TEST(Format, WritesDoubles) {
    // Rounding goes by decimal digits, half away from zero: 2.675 is stored slightly below that
    // value, yet F2 gives 2.68. A value that rounds to zero loses its sign, as -0.001 does under
    // F2.
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "", "0.30000000000000004"},
        {0.1 + 0.2, "G", "0.3"},
        {1e15, "G", "1E+15"},
        {1e14, "G", "100000000000000"},
        {0.0001, "G", "0.0001"},
        {1.5e-7, "G", "1.5E-07"},
        {999999, "G3", "1E+06"},
        {0, "G", "0"},
        {2.675, "F2", "2.68"},
        {0.5, "F0", "1"},
        {0.006, "F1", "0.0"},
        {-0.001, "F2", "0.00"},
        {-1234567.891, "N", "-1,234,567.89"},
        {99.999, "0.##", "100"},
        {1.5, "0.##", "1.5"},
        {0.004, "0.##", "0"},
        {-0.25, "0.0", "-0.3"},
        {3, "0.00", "3.00"},
        {0.12345, "#0.##%", "12.35%"},
        {0, "#0.##%", "0%"},
        {0.5, "#.#", ".5"},
        {7, "+0 s", "+7 s"},
        {-std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
    };
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(FormatNumber(value, format), text) << value << " as " << format;
}

TEST(Format, WritesFloatsAndIntegersAtTheirOwnWidth) {
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(1.005f, "F2"), "1.01");
    EXPECT_EQ(FormatNumber(123456.789f, "G"), "123456.8");
    // The precision of D counts digits and leaves out the sign.
    EXPECT_EQ(FormatNumber(-7, "D2"), "-07");
    EXPECT_EQ(FormatNumber(123, "00"), "123");
    EXPECT_EQ(FormatNumber(0xBEEFu, "X6"), "00BEEF");
    // The lowest int64_t has no positive counterpart, so its sign cannot be split off by negating
    // it in the same type.
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_THROW(FormatNumber(1.5, "D2"), ArgumentError);
    EXPECT_THROW(FormatNumber(1, "what"), ArgumentError);
}

TEST(Format, FillsPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(Format("{1}: {0:0.0}C° {2} {{0}}", -3.26f, "Мороз", Weather::Storm), "Мороз: -3.3C° Storm {0}");
    // A brace group with no matching argument, no number or no end is copied as it stands.
    EXPECT_EQ(Format("{level} {1} {} {0", 5), "{level} {1} {} {0");
    // Text put in for a placeholder is not searched for placeholders again.
    EXPECT_EQ(Format("{0}", "{0}"), "{0}");
}

} // namespace
} // namespace ember
