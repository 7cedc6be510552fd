/*
 * Pins down the exact results of the text, logging, encoding, enumeration, XML and zip helpers,
 * mostly with tables of input and expected output. The tests share no state, and each calls the
 * helpers directly without an engine. Several rows record where similar helpers differ, such as
 * strict and lenient number reading or exact and caseless enumeration names, so a change to one
 * helper should be checked against its neighbours here.
 */
#include "foundation/CommonUtils.h"
#include "foundation/CryptoUtils.h"
#include "foundation/EnumUtils.h"
#include "foundation/GameLogger.h"
#include "foundation/RandomUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/XmlUtils.h"
#include "foundation/ZipUtils.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using namespace CommonUtils;
using namespace StringExtensions;
using testing::ElementsAre;
using testing::ThrowsMessage;

// Declared in a different order from the values, which shows that stepping goes by value. Slow and
// Fast are separate bits, so they can also serve as flags.
enum class Pace { Back = -1, Fast = 4, Slow = 1 };
DESCRIBE_ENUM(Pace, Back, Fast, Slow);

TEST(Text, ParsesValuesOrSaysWhatItCouldNot) {
    EXPECT_TRUE(GetBool(" TRUE "));
    EXPECT_EQ(GetInt(" +12 "), 12);
    // NaN reads as zero here, while GetIntSafe below counts it as a failure and returns its
    // fallback.
    EXPECT_EQ(GetLong("NaN"), 0);
    // A comma serves as the decimal point and a trailing minus negates.
    EXPECT_EQ(GetFloat("1,5-"), -1.5f);
    // The last text is one past the largest 32-bit integer, so overflow gives the fallback too.
    for (const char* text : {"", "NaN", "+-1", "1 2", "2147483648"})
        EXPECT_EQ(GetIntSafe(text, 7), 7) << text;
    EXPECT_EQ(GetFloatSafe("1e3", 7), 7);
    EXPECT_THAT([] { GetInt("abc"); }, ThrowsMessage<Error>("Can't parse: abc to int!"));
    // The message shows the text after its comma became a point; two points then make it
    // unreadable.
    EXPECT_THAT([] { GetFloat("1,000.5"); }, ThrowsMessage<Error>("Can't parse: 1.000.5 to float!"));
}

TEST(Text, TheLoggerWritesFinishedTextsAndHasNoPlainLine) {
    test::LogCapture log;
    // A text passed alone is not treated as a format, so braces without an argument come through
    // unchanged.
    GameLogger::LogError("{0} stays");
    GameLogger::LogWarning("{1} too");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("{0} stays"));
    EXPECT_THAT(log.Warnings(), ElementsAre("{1} too"));
    EXPECT_THROW(GameLogger::Log("plain"), InvalidOperationError);
}

TEST(Text, ReadsVersions) {
    EXPECT_EQ(GetVersion(" 0.2.10\n").ToString(), "0.2.10");
    // An absent part sorts below a zero one, and parts compare as numbers, so 10 follows 9.
    EXPECT_LT(GetVersion("0.2"), GetVersion("0.2.0"));
    EXPECT_LT(GetVersion("0.9.9"), GetVersion("0.10"));
    // Two to four parts are accepted; an empty, negative or overflowing part is refused.
    for (const char* text : {"", "1", "1.", "1.-2", "1.2.3.4.5", "1.99999999999"})
        EXPECT_THROW(GetVersion(text), InvalidDataError) << text;

    using enum ExtractPPVersionFailureReason;
    // In the first row the three-part number under another key is passed over, but in the second a
    // four-part number ahead of the client version is taken. The third has a malformed version and
    // a four-part one with no closing quote, and neither matches.
    const struct {
        const char* json;
        std::optional<Version> version;
        ExtractPPVersionFailureReason reason;
    } cases[] = {
        {R"({"Install": "9.9.9", "CurrentClientVersion":  "1.2.3"})", Version{1, 2, 3}, None},
        {R"({"Host": "10.0.0.1", "CurrentClientVersion": "1.2.3"})", Version{10, 0, 0, 1}, None},
        {R"({"CurrentClientVersion": "1..3", "a": "1.2.3.4)", {}, CantFindMatch},
        {"", {}, EmptyInput},
    };
    for (const auto& [json, version, reason] : cases) {
        // Left unset, so the call must write a reason on success as well.
        ExtractPPVersionFailureReason actual;
        EXPECT_EQ(ExtractPPVersion(json, actual), version) << json;
        EXPECT_EQ(actual, reason);
    }
    EXPECT_EQ(ExtractGDVersion(R"({"Key":"MinClientVersion","Value":"4.5.6"})"), (Version{4, 5, 6}));
}

TEST(Text, ShapesWords) {
    // A run of capitals stays one word in both splitting helpers. The removal pattern ignores
    // case, so its "a" also takes "A". Counters stay whole at 9,999, round 10.05 thousand to
    // 10.1K, and still use K at exactly one million.
    const std::pair<std::string, std::string> cases[] = {
        {ToReadableString("max_HP_value"), "Max Hp Value"},
        {ToReadableString("ёлкаИСнег"), "Ёлка Иснег"},
        {ToReadableString(""), ""},
        {AddSpacesToSentence("myXMLFile"), "my XMLFile"},
        {XmlRemoveInvalidCharacters("я\x01\t"), "я\t"},
        {RemoveSpecialCharacters("A-b_1", "[a_-]"), "b1"},
        {ToCounterView(9999), "9999"},
        {ToCounterView(10'050), "10.1K"},
        {ToCounterView(1'000'000), "1000.0K"},
        {ToCounterView(2'500'000), "2.50M"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // Spaces go before the split, so ": :" becomes a separator, and empty pieces are dropped.
    EXPECT_THAT(SplitNoSpaces("a b::::c: :d", "::"), ElementsAre("ab", "c", "d"));

    std::string forms;
    // The last digit picks the form, except that 11, 14 and 111 take the third: 21 gives "1" and
    // 104 gives "2". Zero and -1 take the third as well.
    for (const int count : {1, 21, 101, 2, 104, 0, 5, 11, 14, 111, -1})
        forms += CasesUtil::GetForm(count, "1", "2", "5");
    EXPECT_EQ(forms, "11122555555");
}

TEST(Text, SortsNaturally) {
    // With equal numbers the one with fewer leading zeros comes first, so "a1" precedes "a01".
    const std::string ascending[] = {" ", "a1", "a01", "file", "file2", "file10", "file19b", "file100", "x9", "xa"};
    for (const auto& a : ascending)
        for (const auto& b : ascending)
            EXPECT_EQ(StringUtils::NaturalCompare(a, b) <=> 0, &a <=> &b) << a << " against " << b;
}

TEST(Text, TextsAreEqualAsTheyReadWithCaseCounting) {
    // Composed and decomposed letters are equal, and soft hyphens, zero-width spaces and
    // byte-order marks are ignored, but case and ordinary spaces count. Malformed UTF-8 matches
    // neither other bad bytes nor a real U+FFFD, and beside it even a zero-width space makes a
    // difference.
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"bridge", "bridge", true},
        {"bridge", "Bridge", false},
        {"bridge", "bridges", false},
        {"caf\u00e9", "cafe\u0301", true},
        {"CAF\u00c9", "CAFE\u0301", true},
        {"caf\u00e9", "CAFE\u0301", false},
        {"caf\u00e9", "cafe", false},
        {"\u0439\u043e\u0434", "\u0438\u0306\u043e\u0434", true},
        {"\u0451\u043b\u043a\u0430", "\u0435\u0308\u043b\u043a\u0430", true},
        {"\u0439", "\u0438", false},
        {"sea\u00adside", "seaside", true},
        {"bridge\u200b", "bridge", true},
        {"\ufeffbridge", "bridge", true},
        {"a b", "ab", false},
        {"\xff", "\xfe", false},
        {"a\xc3", "a\xc2", false},
        {"\xff", "\ufffd", false},
        {"a\xc3\u200b", "a\xc3", false},
        {"\ufffd\u200b", "\ufffd", true},
    };
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(StringUtils::InvariantEquals(a, b), equal) << a << " against " << b;
        EXPECT_EQ(StringUtils::InvariantEquals(b, a), equal) << b << " against " << a;
    }
}

TEST(Text, EncodesAndDigests) {
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"снег", "0YHQvdC10LM="}}) {
        EXPECT_EQ(ToBase64(plain), coded);
        EXPECT_EQ(GetBytesFromBase64(coded), plain);
    }
    // In turn: padding cut short, too much padding, padding in the middle, and characters outside
    // the alphabet.
    for (const char* text : {"Zg=", "Z===", "Z=g=", "Zg!!"})
        EXPECT_THROW(GetBytesFromBase64(text), InvalidDataError) << text;
    EXPECT_EQ(EscapeUrl("a b&я"), "a+b%26%d1%8f");
    // Hex digits of either case are decoded, while a bad or cut-off escape is kept as it stands.
    EXPECT_EQ(UnEscapeUrl("a+b%26%D1%8f%zz%4"), "a b&я%zz%4");
    // The usual CRC-32 check value has its top bit set and would be negative as a signed 32-bit
    // integer, hence the unsigned comparison.
    EXPECT_EQ(static_cast<uint32_t>(GetCrc32("123456789")), 0xCBF43926);
    EXPECT_EQ(CryptoUtils::GetHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    for (const char* guid : {"3F2504E04f8911d39a0c0305e82c3301", "{3F2504E0-4f89-11d3-9a0c-0305e82c3301}",
                             "(3F2504E0-4f89-11d3-9a0c-0305e82c3301)",
                             "{0x3F2504E0, 0x4f89, 0x11d3, {0x9a,0x0c,0x03,0x05,0xe8,0x2c,0x33,0x01}}"})
        EXPECT_TRUE(IsGuid(guid)) << guid;
    // A digit that is not hex, a byte group with two of its eight bytes, and a blank before a
    // dash.
    for (const char* guid : {"3F2504E0-4f89-11d3-9a0c-0305e82c330g", "{0x3F2504E0,0x4f89,0x11d3,{0x9a,0x0c}}",
                             "3F2504E0 -4f89-11d3-9a0c-0305e82c3301"})
        EXPECT_FALSE(IsGuid(guid)) << guid;
}

TEST(Values, RoundToMultiplesOnBothSidesOfZero) {
    EXPECT_EQ(RoundToCeilRemValue(2.5f, 1), 3);
    // A remainder this small counts as none; otherwise the result would be 3.
    EXPECT_EQ(RoundToCeilRemValue(2.00005f, 1), 2);
    // Up means towards positive infinity, so -2.5 gives -2, and rounding down gives -3.
    EXPECT_EQ(RoundToCeilRemValue(-2.5f, 1), -2);
    EXPECT_EQ(RoundToFloorRemValue(-2.5f, 1), -3);
    EXPECT_EQ(RoundToFloorRemValue(-4, 2), -4);
}

TEST(Values, EnumerationsGoRoundAndAreReadByName) {
    // Steps in order of value, -1, 1, 4, and from the last back to the first.
    EXPECT_EQ(EnumUtils::NextEnumValue(Pace::Slow), Pace::Fast);
    EXPECT_EQ(EnumUtils::NextEnumValue(Pace::Fast), Pace::Back);
    EXPECT_EQ(EnumUtils::NextEnumValue(Pace::Back), Pace::Slow);
    EXPECT_EQ(EnumUtils::GetEnumFromString<Pace>("fAST"), Pace::Fast);
    // Unlike GetEnumFromString, this one minds case and returns nothing instead of throwing.
    EXPECT_EQ(EnumUtils::FromString<Pace>("fast"), std::nullopt);
    EXPECT_THROW(EnumUtils::GetEnumFromString<Pace>("still"), ArgumentError);

    Pace both = FlagsUtils::Create({Pace::Slow, Pace::Fast});
    // The value comes first and the flags sought second: Slow is 1 and lacks the 4 in 1 | 4 = 5.
    EXPECT_FALSE(FlagsUtils::IsFlagSet(Pace::Slow, both));
    FlagsUtils::Unset(both, Pace::Slow);
    EXPECT_EQ(both, Pace::Fast);
}

TEST(Documents, XmlReadsFallBackToZero) {
    using namespace XmlUtils;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<a x="1.5e3" y="NaN" z="2,5" on="True"><b><n>4<i>2</i></n></b><n>7</n></a>)"));
    const pugi::xml_node root = document.first_child();
    // The search goes into b before reaching the root's own n, and joins nested text: "4" and "2"
    // give 42, not 7.
    EXPECT_EQ(GetChildNodeInt(root, "n"), 42);
    EXPECT_EQ(GetChildNodeString({}, "n"), std::nullopt);
    EXPECT_TRUE(GetAttributeBool(root, "on"));
    // An integer attribute that cannot be read gives zero, though the same "2,5" reads as 2.5 for
    // a float.
    EXPECT_EQ(GetAttributeInt(root, "z"), 0);
    for (const auto& [key, value] : {std::pair{"x", 1500.f}, {"y", 0}, {"z", 2.5f}, {"absent", 0}})
        EXPECT_EQ(GetAttributeFloat(root, key), value);

    VersionXml(Version{1, 4, 2}).AppendTo(root);
    EXPECT_EQ(VersionXml(GetChildNode(root, "Version")).Value(), "1.4.2");
}

TEST(Documents, ZipArchivesRoundTripAndDamageIsReported) {
    // The explicit length keeps the zero byte and what follows it, so the round trip covers binary
    // content.
    const std::string first(100'000, 'a'), second("b\0b", 3);
    ZipFile archive = ZipUtils::ReadZipFile(ZipUtils::CreateZip("first", first));
    // Content comes before the name here, the reverse of CreateZip.
    std::string bytes = ZipUtils::AddFileToZip(archive, second, "second");
    EXPECT_LT(bytes.size(), 1000u);
    // Unzip returns the first entry, even with two in the archive.
    EXPECT_EQ(ZipUtils::Unzip(bytes), first);
    EXPECT_TRUE(ZipUtils::HasFileOfName(ZipUtils::ReadZipFile(bytes), "second"));
    // The seed makes the draw land on the second entry; a change to how HashRandom draws may call
    // for another.
    HashRandom high(1238107203);
    EXPECT_EQ(ZipUtils::UnzipRandomFile(bytes, high), second);

    // Past the 30-byte local header and the five-byte name. The cut to 50 bytes below also loses
    // the directory at the archive's end.
    bytes[60] ^= 0x55;
    for (const std::string& damaged : {bytes, bytes.substr(0, 50), std::string()})
        EXPECT_THROW(ZipUtils::Unzip(damaged), InvalidDataError);
}

} // namespace
} // namespace ember
