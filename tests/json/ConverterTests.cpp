/*
 * Checks each JSON converter by attaching it to a one-field record and passing a value through it,
 * so that a case shows only the text of the value itself. Field does the wrapping and unwrapping:
 * Read puts the value's text into an object, Write cuts it out again, and Rewrite chains the two
 * to show which spelling an accepted input settles into. Need, Crate and Platform supply an enum,
 * a record with a key and a type that converts to and from text. Refusals are matched on part of
 * the message, and entries that are dropped with a report are checked through the captured log.
 */
#include "base/OrderedMap.h"
#include "engine/Math.h"
#include "session/requirements/LogicRequirements.h"
#include "session/requirements/Requirement.h"
#include "support/LogCapture.h"
#include "json/JsonHelper.h"
#include "json/PolymorphicConverters.h"
#include "json/ValueConverters.h"

#include <gmock/gmock.h>

namespace ember::test {
namespace {

using namespace JsonHelper;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are single bits, so they combine: 5 is 1 + 4, Warmth and Rest. In 9 the 8 has no
// name, which makes it the case for a number that cannot be spelled out.
enum class Need { Warmth = 1, Food = 2, Rest = 4 };
DESCRIBE_ENUM(Need, Warmth, Food, Rest);

struct Crate {
    std::string label;
    DESCRIBE(Crate, void, label);

    // JsonConverterMappedList files each crate under this key, so two crates with one label cannot
    // share a list.
    std::string Key() const { return label; }
};

struct Platform {
    int number = 0;
    DESCRIBE(Platform, void, number);

    std::string ToString() const { return "P" + std::to_string(number); }
    // The first character is dropped unchecked and leading zeros are lost, so "P02" becomes 2 and
    // is written as "P2". Empty text throws, as substr starts past its end.
    static Platform FromString(std::string_view text) { return {std::stoi(std::string(text.substr(1)))}; }
    bool operator==(const Platform&) const = default;

    struct Hash {
        size_t operator()(const Platform& platform) const { return static_cast<size_t>(platform.number); }
    };
};

// A record of one field, to which the converter is attached.
template <class T, class Class, auto... Arguments>
struct Field {
    T v{};
    DESCRIBE(Field, void, SavedAs("v", v, Converter<Class, Arguments...>()));

    static std::string Write(T value) {
        const std::string text = SerializeToStringNoFormatting(Field{std::move(value)});
        // The prefix {"v": is five characters and the closing brace one more. From {"v":9}, seven
        // characters long, this takes one character at index 5, the 9.
        return text.substr(5, text.size() - 6);
    }
    // Positions in error messages count the five characters of the wrapper too: "food" with its
    // quotes is six long, so its error stands at position 11.
    static T Read(const std::string& json) { return Deserialize<Field>(R"({"v":)" + json + "}").v; }
    static std::string Rewrite(const std::string& json) { return Write(Read(json)); }
    static void ExpectRefused(const std::string& json, const std::string& reason) {
        EXPECT_THAT([&] { Read(json); }, ThrowsMessage<JsonException>(HasSubstr(reason))) << json;
    }
};

TEST(Converters, EnumAsNumber) {
    using Number = Field<Need, JsonConverterEnumInt>;
    EXPECT_EQ(Number::Rewrite("9"), "9");
    EXPECT_EQ(Number::Rewrite(R"(" Food , Rest")"), "6");
    Number::ExpectRefused(R"("food")", "Error converting value food to type 'Need'. Path 'v', line 1, position 11.");
    Number::ExpectRefused("null", "Cannot convert null value to Need.");
    Number::ExpectRefused("1.5", "Unexpected token Float when parsing enum.");
    EXPECT_EQ((Field<std::optional<Need>, JsonConverterEnumInt>::Read("null")), std::nullopt);
}

TEST(Converters, EnumAsName) {
    using Name = Field<std::optional<Need>, JsonConverterEnumString, Need::Rest>;
    // The converter's extra argument, Rest, stands in for both an unknown name and null. An
    // unnamed number such as 9 is no failure and stays a number, in quotes.
    for (const auto& [read, written] : {std::pair("2", R"("Food")"),
                                        {"5", R"("Warmth, Rest")"},
                                        {"9", R"("9")"},
                                        {R"("Luck")", R"("Rest")"},
                                        {"null", R"("Rest")"}})
        EXPECT_EQ(Name::Rewrite(read), written);
    EXPECT_EQ((Field<std::optional<Need>, JsonConverterEnumString>::Read(R"("Luck")")), std::nullopt);
}

TEST(Converters, ShellNotation) {
    EXPECT_EQ((Field<Need, JsonConverterMongo, true>::Write(Need::Rest)), "NumberInt(4)");
    EXPECT_EQ((Field<int64_t, JsonConverterMongo, true>::Rewrite("-7")), "NumberLong(-7)");
    EXPECT_EQ((Field<int, JsonConverterMongo, false>::Write(7)), "7");
}

TEST(Converters, TimeSpan) {
    using Span = Field<int64_t, JsonConverterTimeSpan>;
    // A tick is 100 nanoseconds, so 15,000,000 of them are 1.5 seconds, and minus 26 hours is one
    // day and two hours. INT64_MIN has no positive counterpart, so the writer cannot simply negate
    // it.
    for (const auto& [ticks, text] : {std::pair<int64_t, std::string>(0, R"("00:00:00")"),
                                      {15'000'000, R"("00:00:01.5000000")"},
                                      {-26 * 36'000'000'000, R"("-1.02:00:00")"},
                                      {INT64_MIN, R"("-10675199.02:48:05.4775808")"}}) {
        EXPECT_EQ(Span::Write(ticks), text);
        EXPECT_EQ(Span::Read(text), ticks);
    }
    EXPECT_EQ(Span::Rewrite(R"("3")"), R"("3.00:00:00")");
    EXPECT_EQ(Span::Rewrite(R"("2:30")"), R"("02:30:00")");
    // An hour must stay below 24, and the last text has valid parts but exceeds the largest span,
    // which ends within the third hour of day 10675199.
    for (const char* text : {R"("")", R"("24:00")", R"("1.5")", R"("10675199.23:00")"})
        Span::ExpectRefused(text, "Error parsing TimeSpan string");
}

TEST(Converters, DateTime) {
    using Date = Field<int64_t, JsonConverterDateTime>;
    EXPECT_EQ(Date::Write(1'767'268'800'000), R"("2026-01-01T12:00:00Z")");
    // A negative time must borrow from the second before: -1 is 999 milliseconds into the last
    // second of 1969.
    EXPECT_EQ(Date::Write(-1), R"("1969-12-31T23:59:59.999Z")");
    // The offset is subtracted, 15:30 less 3:30 being 12:00, and .25 adds 250 milliseconds.
    EXPECT_EQ(Date::Read(R"("2026-01-01T15:30:00.25+03:30")"), 1'767'268'800'250);
}

TEST(Converters, VectorsAndVersions) {
    using Flat = Field<Vec2, JsonConverterVector2>;
    // 0.0625 and 0.1875 are exact in binary, so they are true ties and go to the even digit.
    // 0.0005f lies slightly above its tie and goes up.
    EXPECT_EQ((Field<Vec3, JsonConverterVector3>::Write({0.0625f, 0.1875f, 0.0005f})), R"("0.062;0.188;0.001")");
    // Commas group thousands, a minus may trail its number, and parts beyond the second are
    // ignored.
    EXPECT_EQ(Flat::Rewrite(R"("1,000.5; 2- ;9")"), R"("1000.5;-2")");
    Flat::ExpectRefused(R"("1")", "Error parsing Vector2 string: 1.");
    Flat::ExpectRefused("{}", "Error parsing Vector2 object");

    using Dotted = Field<Version, JsonConverterVersion>;
    EXPECT_EQ(Dotted::Rewrite(R"("1.2")"), R"("1.2")");
    Dotted::ExpectRefused(R"("1")", "Error parsing Version string: 1.");
    EXPECT_THROW((Field<int, JsonConverterVersion>::Write(1)), JsonException);
}

TEST(Converters, Sets) {
    using Bytes = Field<OrderedSet<uint8_t>, JsonConverterHashSet>;
    EXPECT_EQ(Bytes::Rewrite("[3,1,3]"), "[3,1]");
    EXPECT_EQ(Bytes::Rewrite("null"), "[]");
    Bytes::ExpectRefused("[null]", "Expected a whole number");
    Bytes::ExpectRefused("[256]", "not between 0 and 255");
    // A null is dropped where the elements are strings, while a set of numbers refuses it.
    EXPECT_EQ((Field<OrderedSet<std::string>, JsonConverterHashSet>::Rewrite(R"([null,"a"])")), R"(["a"])");
}

TEST(Converters, Dictionaries) {
    using Numbered = Field<OrderedMap<int, std::unique_ptr<Crate>>, JsonConverterIntDictionary>;
    EXPECT_EQ(Numbered::Rewrite(R"({" +10":{},"-1":{"label":"a"},"5":null})"),
              R"({"10":{"label":""},"-1":{"label":"a"}})");
    Numbered::ExpectRefused(R"({"7":{},"07":{}})", "same key");
    // This is 2 to the power of 32, one step past what 32 bits hold, so it must not wrap round to
    // 0.
    Numbered::ExpectRefused(R"({"4294967296":{}})", "Could not convert");

    using Keyed = Field<OrderedMap<Platform, int, Platform::Hash>, JsonConverterKeyedBy<Platform>>;
    EXPECT_EQ(Keyed::Rewrite(R"({"P02":1})"), R"({"P2":1})");

    LogCapture log;
    using Named = Field<OrderedMap<Need, int>, JsonConverterEnumDictionary>;
    // Names match here whatever their case, unlike in JsonConverterEnumInt, and an unknown one
    // costs only its own entry.
    EXPECT_EQ(Named::Rewrite(R"({"fOOd":1,"Luck":2,"4":3})"), R"({"Food":1,"Rest":3})");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("[JsonConverterEnumDictionary] Unable to parse enum value Luck of type Need"));
}

TEST(Converters, MappedList) {
    using Crates = Field<OrderedMap<std::string, Crate>, JsonConverterMappedList<Crate>>;
    const auto crates = Crates::Read(R"([{"label":"tea"},null,{"label":"coal"}])");
    EXPECT_EQ(crates.at("coal").label, "coal");
    EXPECT_EQ(Crates::Write(crates), R"([{"label":"tea"},{"label":"coal"}])");
    Crates::ExpectRefused(R"([{"label":"tea"},{"label":"tea"}])", "same key");
}

TEST(Converters, PolymorphicPlaces) {
    using Node = std::shared_ptr<session::IRequirement>;
    // The type is named in two ways, and each node must be written back with the one it was read
    // with.
    const std::string tree = R"({"__type":"RequirementAND","AND":[{"__type":"RequirementNOT",)"
                             R"("NOT":{"$type":"RequirementDISABLED, Emberline"}}]})";
    EXPECT_EQ((Field<Node, JsonConverterPolymorphic>::Rewrite(tree)), tree);
    EXPECT_EQ((Field<Node, JsonConverterPolymorphic>::Read(R"({"__type":"Gone"})")), nullptr);
    EXPECT_EQ((Field<OrderedMap<std::string, Node>, JsonConverterPolymorphicDictionary>::Rewrite(
                  R"({"a":{"__type":"Gone"},"b":{"__type":"RequirementSuccess"}})")),
              R"({"b":{"__type":"RequirementSuccess"}})");
    EXPECT_EQ((Field<std::vector<Crate>, JsonConverterPolymorphicList>::Rewrite("[{}]")), R"([{"label":""}])");
}

TEST(Converters, RequirementOperator) {
    using Leaf = session::Requirement<int>;
    EXPECT_EQ(SerializeToStringNoFormatting(Deserialize<Leaf>(R"({"Operator":"<=","Value":3})")),
              R"({"Operator":"<=","Value":3})");
    // An unknown operator is read without complaint but fails the check, even with 3 against 3.
    EXPECT_FALSE(session::RequirementExtensions::Check(Deserialize<Leaf>(R"({"Operator":"=<","Value":3})"), 3));
}

} // namespace
} // namespace ember::test
