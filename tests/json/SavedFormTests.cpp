/*
 * Pins the exact JSON text written for described types, and what comes back when that text, or a
 * partial or broken one, is read. The small structs at the top each stand for one shape of saved
 * class, such as a polymorphic base, a nested class or a type that leaves out zeros. The fixture
 * registers the classes that a tag may name, and its helpers compare a value with its text both
 * ways or hand back the message of a refused read. Tests of damaged input lean on that message, so
 * its wording and position are part of what is pinned.
 */
#include "base/OrderedMap.h"
#include "foundation/BigDouble.h"
#include "foundation/Version.h"
#include "json/JsonHelper.h"
#include "json/PolymorphicConverters.h"
#include "json/UntypedValue.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ember::test {
namespace {

using namespace JsonHelper;
using testing::HasSubstr;

enum class Season { Winter, Thaw };
DESCRIBE_ENUM(Season, Winter, Thaw);

// The declared type of the polymorphic places below. The virtual destructor is needed because
// Stock and Consist delete a Tender through a pointer to Wagon.
struct Wagon {
    virtual ~Wagon() = default;
    int wheels = 4;
    DESCRIBE(Wagon, void, wheels);
};

// With ShortTag it is written as `"__type":"Tender"` in the polymorphic list, but still as
// `"$type":"Tender, Emberline"` elsewhere. Its own members come before those of its base.
struct Tender : Wagon {
    int coal = 0;
    DESCRIBE(Tender, Wagon, ShortTag, coal);
};

// A nested class is tagged with a plus between the names, `Yard+Plough`, although it is described
// with `::`. A null `pushedBy` is left out of the text.
struct Yard {
    struct Plough : Wagon {
        std::shared_ptr<Wagon> pushedBy;
        DESCRIBE(Yard::Plough, Wagon, pushedBy);
    };
};

// Registered and with a short key, but no Wagon: a tag naming it can be resolved and must still
// not fill a place meant for a Wagon.
struct Kettle {
    int cups = 0;
    DESCRIBE(Kettle, void, ShortTag, cups);
};

// Two classes whose short keys clash. Registered only in a child process, since they spoil the keys for good.
struct Left {
    struct Twin : Wagon {
        DESCRIBE(Left::Twin, Wagon, ShortTag);
    };
};
struct Right {
    struct Twin : Wagon {
        DESCRIBE(Right::Twin, Wagon, ShortTag);
    };
};

// Both lists hold the same type, so any difference in their text comes from the converter given to
// `spares`.
struct Consist {
    std::unique_ptr<Wagon> front;
    std::vector<std::shared_ptr<Wagon>> wagons;
    std::vector<std::shared_ptr<Wagon>> spares;
    DESCRIBE(Consist, void, front, wagons, SavedAs("Spares", spares, Converter<JsonConverterPolymorphicList>()));
};

struct Countdown {
    int64_t StartTicks = 0;
    int64_t Duration = 0;
    DESCRIBE(Countdown, void, OmitZeros, StartTicks, Duration);
};

struct Named {
    int id = 0;
    DESCRIBE(Named, void, id);
};

// OmitZeros covers the members listed here and not those of Named, whose `id` is written even when
// it is 0.
struct Worker : Named {
    Countdown shift;
    BigDouble pay;
    bool isIll = false;
    std::string name;
    std::vector<int> tools;
    DESCRIBE(Worker, Named, OmitZeros, shift, pay, isIll, name, tools);
};

// Every member starts with something in it, so that a read shows whether it adds to, replaces or
// keeps what was there.
struct Stock {
    int count = 7;
    std::vector<int> list{1, 2};
    std::vector<int> array{1, 2};
    OrderedSet<int> set{1};
    OrderedMap<int, Kettle> shelves{{1, {5}}, {2, {6}}};
    std::unique_ptr<Wagon> wagon = std::make_unique<Tender>();
    int cache = 3;
    DESCRIBE(Stock, void, count, list, AsArray(array), set, shelves, wagon, NotSaved(cache));
};

class SavedForm : public testing::Test {
protected:
    // The fixture is constructed anew for each test, so registering the same classes again has to
    // do no harm.
    SavedForm() { RegisterTypes<Wagon, Tender, Yard::Plough, Kettle, BigDouble>(); }

    // Needs a T that equals itself after the round trip, which rules out NaN and classes that hold
    // pointers to fresh objects.
    template <class T>
    static void ExpectForm(const T& value, std::string_view text) {
        EXPECT_EQ(SerializeToStringNoFormatting(value), text);
        EXPECT_EQ(Deserialize<T>(text), value) << text;
    }

    // Catches JsonException alone; any other exception fails the calling test. When the read
    // succeeds, "no error" makes the caller's match fail with a readable text.
    template <class T>
    static std::string ErrorOf(std::string_view text) {
        try {
            Deserialize<T>(text);
        } catch (const JsonException& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(SavedForm, PlainValuesKeepEveryBit) {
    // This is 2^53 + 1, the first whole number that a double cannot hold: a path through double
    // would give back ...992.
    ExpectForm(int64_t{9'007'199'254'740'993}, "9007199254740993");
    ExpectForm(INT64_MIN, "-9223372036854775808");
    // Unsigned values are written as the signed number with the same 64 bits, so the largest one
    // becomes -1 and is read back from it.
    ExpectForm(UINT64_MAX, "-1");
    ExpectForm(0.1f, "0.1");
    ExpectForm(0.1 + 0.2, "0.30000000000000004");
    ExpectForm(100000.0, "100000.0");
    ExpectForm(-1.7976931348623157e308, "-1.7976931348623157e+308");
    ExpectForm(-INFINITY, R"("-Infinity")");
    EXPECT_TRUE(std::isnan(Deserialize<double>(SerializeToString(NAN))));
    ExpectForm(Season::Thaw, "1");
    ExpectForm(std::pair(1, true), R"({"Item1":1,"Item2":true})");
    ExpectForm(Version{1, 2}, R"({"_Major":1,"_Minor":2,"_Build":-1,"_Revision":-1})");
    ExpectForm(BigDouble(1500), R"({"_mantissa":1.5,"_exponent":3})");
    ExpectForm(BigDouble(), "{}");
    // As a key an enum is written by name, though as a value it is a number. The order is that of
    // insertion: Thaw stays ahead of Winter.
    ExpectForm(OrderedMap<Season, int>{{Season::Thaw, 1}, {Season::Winter, 2}}, R"({"Thaw":1,"Winter":2})");
}

TEST_F(SavedForm, AnyTextCanBeReadBack) {
    ExpectForm(std::string("\"снег\"\\\n\x01 ❄ 🚂"), R"("\"снег\"\\\n\u0001 ❄ 🚂")");
    // In turn: a byte that never occurs in UTF-8, a lead byte alone, an overlong NUL, a surrogate,
    // a value above U+10FFFF, and a sequence cut short by a plain character.
    for (const std::string broken : {"a\xFF", "\xD0", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x9D!"})
        EXPECT_THAT(Deserialize<std::string>(SerializeToString(broken)), HasSubstr("\uFFFD"));
}

// Plain runs are let through several bytes at a time: a byte that needs its escape is found wherever it stands.
TEST_F(SavedForm, EveryByteThatNeedsAnEscapeGetsItWhereverItStands) {
    // The NUL is given with its length, since a view made from the bare literal would be empty.
    // Each byte of a cut sequence gets its own replacement, hence two for the last case.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\"", R"(\")"},
        {"\\", R"(\\)"},
        {"\n", R"(\n)"},
        {std::string_view("\0", 1), R"(\u0000)"},
        {"\x1f", R"(\u001f)"},
        {"\x7f", "\x7f"},
        {" ", " "},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xFF", R"(\ufffd)"},
        {"\xE2\x9D", R"(\ufffd\ufffd)"},
    };
    for (const auto& [byte, escaped] : cases) {
        for (size_t length = 1; length <= 20; ++length) {
            for (size_t at = 0; at < length; ++at) {
                // `length` counts the tested character as one place, however many bytes it has.
                // The letters differ on either side, so a byte lost or moved shows up in the
                // comparison.
                const std::string text = std::string(at, 'a') + std::string(byte) + std::string(length - at - 1, 'z');
                const std::string form =
                    '"' + std::string(at, 'a') + std::string(escaped) + std::string(length - at - 1, 'z') + '"';
                ASSERT_EQ(SerializeToStringNoFormatting(text), form) << length << " " << at;
            }
        }
    }
}

TEST_F(SavedForm, ZerosAreLeftOutByTheTypeThatDeclaresThem) {
    Worker worker;
    // An empty text and an empty list are not zeros and stay. `shift` goes as a whole, since both
    // of its members are zero.
    EXPECT_EQ(SerializeToStringNoFormatting(worker), R"({"name":"","tools":[],"id":0})");

    worker.shift.Duration = 50;
    worker.tools = {2, 5};
    EXPECT_EQ(SerializeToString(worker), R"({
  "shift": {
    "Duration": 50
  },
  "name": "",
  "tools": [
    2,
    5
  ],
  "id": 0
})");
}

TEST_F(SavedForm, ReadingFillsWhatTheConstructorMade) {
    // Null leaves `count` at 7, `list` is added to, and `array` is replaced. The set already holds
    // 1 and gains only 2. Shelf 2 is a new Kettle with 0 cups, not the old one with 6. The
    // untagged `wagon` fills the Tender that the constructor made.
    const auto stock = Deserialize<Stock>(R"({"wagon": {"coal": 9}, "count": null, "list": [3], "array": [3],
        "set": [2, 1], "shelves": {"2": {}, "-3": {"cups": 1}}, "cache": 0, "unknown": [{}]})");
    EXPECT_EQ(SerializeToStringNoFormatting(stock), R"({"count":7,"list":[1,2,3],"array":[3],"set":[1,2],)"
                                                    R"("shelves":{"1":{"cups":5},"2":{"cups":0},"-3":{"cups":1}},)"
                                                    R"("wagon":{"$type":"Tender, Emberline","coal":9,"wheels":4}})");
    EXPECT_EQ(stock.cache, 3);
}

TEST_F(SavedForm, OnlyAClassOtherThanTheDeclaredOneIsTagged) {
    Consist consist;
    consist.wagons = {std::make_shared<Wagon>(), nullptr, std::make_shared<Yard::Plough>()};
    consist.spares = {std::make_shared<Tender>(), std::make_shared<Wagon>()};
    const std::string text = R"({"wagons":[{"wheels":4},null,{"$type":"Yard+Plough, Emberline","wheels":4}],)"
                             R"("Spares":[{"__type":"Tender","coal":0,"wheels":4},)"
                             R"({"$type":"Wagon, Emberline","wheels":4}]})";
    EXPECT_EQ(SerializeToStringNoFormatting(consist), text);
    // Compared through the text, since the pointers of the reread lists lead to other objects.
    EXPECT_EQ(SerializeToStringNoFormatting(Deserialize<Consist>(text)), text);

    // The plain call writes the root without a tag even through a base reference; the typed one
    // compares its class with Wagon and adds the tag.
    const Wagon& root = *consist.spares[0];
    EXPECT_EQ(SerializeToStringNoFormatting(root), R"({"coal":0,"wheels":4})");
    EXPECT_EQ(TypedSerializeToStringToFormatting<Wagon>(root), R"({"$type":"Tender, Emberline","coal":0,"wheels":4})");
}

TEST_F(SavedForm, APolymorphicListDropsWhatItCannotMake) {
    // The first element shows that the tag need not come first. The next three go: an unknown key,
    // a class that is no Wagon, and no tag at all. The last is saved by its `$type` after its
    // short key fails.
    const auto consist = Deserialize<Consist>(R"({"Spares": [
        {"wheels": 1, "__type": "Tender"}, {"__type": "Gone"}, {"__type": "Kettle"}, {"wheels": 9},
        {"__type": "Gone", "$type": "Yard+Plough, Emberline", "wheels": 2}]})");
    ASSERT_EQ(consist.spares.size(), 2u);
    EXPECT_EQ(CheckedCast<Tender>(*consist.spares[0]).wheels, 1);
    EXPECT_EQ(CheckedCast<Yard::Plough>(*consist.spares[1]).wheels, 2);

    // A null is not dropped like an unknown class: it fails the read, and the write below too.
    EXPECT_THAT(ErrorOf<Consist>(R"({"Spares": [null]})"), HasSubstr("Expected an object"));
    Consist withNull;
    withNull.spares = {nullptr};
    EXPECT_THROW(SerializeToString(withNull), JsonException);
}

TEST_F(SavedForm, AnUntypedPlaceKeepsItsKind) {
    const std::vector values{UntypedValue(),    UntypedValue(true),   UntypedValue(5),
                             UntypedValue(5.f), UntypedValue("five"), UntypedValue(BigDouble(50))};
    const std::string text = SerializeToStringNoFormatting(values);
    // The `.0` is all that tells the float from the whole number in the text.
    EXPECT_EQ(text, R"([null,true,5,5.0,"five",{"$type":"BigDouble, Emberline","_mantissa":5.0,"_exponent":1}])");

    const auto read = Deserialize<std::vector<UntypedValue>>(text);
    EXPECT_TRUE(std::equal(values.begin(), values.end() - 1, read.begin()));
    EXPECT_EQ(Required(read[5].TryGet<BigDouble>()), BigDouble(50));
    EXPECT_EQ(read[5].TryGet<Kettle>(), nullptr);
}

TEST_F(SavedForm, ATagCannotMakeWhatDoesNotBelong) {
    EXPECT_THAT(ErrorOf<Consist>(R"({"front": {"$type": "Gone, Emberline"}})"), HasSubstr("Could not resolve"));
    // Here a class of the wrong family fails the read, where the polymorphic list merely drops the
    // element.
    EXPECT_THAT(ErrorOf<Consist>(R"({"front": {"$type": "Kettle, Emberline"}})"), HasSubstr("cannot stand"));
    EXPECT_THAT(ErrorOf<Kettle>(R"({"$type": "Tender, Emberline"})"), HasSubstr("cannot stand"));
    EXPECT_THAT(ErrorOf<UntypedValue>(R"({"$type": "Camera, Emberline"})"), HasSubstr("a tagged record"));
}

bool IsRefusedForTheClash(const auto& use) {
    try {
        use();
    } catch (const InvalidOperationError& error) {
        return std::string_view(error.what()).find("on the same key: Twin") != std::string_view::npos;
    }
    return false;
}

// Runs in a child process, and exits with 0 when both writing and reading tagged objects are refused.
[[noreturn]] void UseClashingKeys() {
    // Registering the clash must itself pass: an exception here would keep the child from exiting
    // with 0. The refusal comes at the first use.
    RegisterTypes<Left::Twin, Right::Twin>();
    const bool writeRefused = IsRefusedForTheClash([] {
        Consist consist;
        // Tender's own key is unique, yet it is refused as well, because one clash blocks all the
        // keys.
        consist.spares.push_back(std::make_shared<Tender>());
        SerializeToString(consist);
    });
    const bool readRefused =
        IsRefusedForTheClash([] { Deserialize<Consist>(R"({"Spares": [{"__type": "Tender"}]})"); });
    std::exit(writeRefused && readRefused ? 0 : 1);
}

TEST_F(SavedForm, TwoClassesWithOneKeyStopEveryUseOfTheKeys) {
    EXPECT_EXIT(UseClashingKeys(), testing::ExitedWithCode(0), "");
}

TEST_F(SavedForm, AnErrorSaysWhere) {
    EXPECT_EQ(ErrorOf<Consist>("{\"a\\\"\": [1, {}],\n \"wagons\": [{},\n  {\"wheels\": \"four\"}]}"),
              "Expected a whole number, found a text. Path 'wagons[1].wheels', line 3, position 19.");
    // The byte order mark is not counted: the ten digits end at place 18 of the text after it.
    EXPECT_EQ(ErrorOf<Kettle>("\xEF\xBB\xBF{\"cups\":3000000000}"),
              "3000000000 is not between -2147483648 and 2147483647. Path 'cups', line 1, position 18.");
    for (const char* text : {"", "null", "[]", "{", R"({"cups": 1.5})", R"({"cups": 1} x)", R"({"$type": 1})"})
        EXPECT_THAT(ErrorOf<Kettle>(text), HasSubstr("line 1")) << text;
    // The depth limit has to answer before the nesting can exhaust the stack.
    EXPECT_THAT(ErrorOf<Kettle>(std::string(100'000, '[')), HasSubstr("nested deeper"));
    // A NUL quoted from the input would cut the message short for anyone who reads it as a C string.
    const std::string quoted = ErrorOf<Consist>(R"({"front": {"$type": "G\u0000ne\u001b"}})");
    EXPECT_EQ(std::string(quoted.c_str()), quoted);
    EXPECT_THAT(quoted, HasSubstr("'G\\u0000ne\\u001b'. Path 'front.$type', line 1, position"));
}

TEST_F(SavedForm, ACycleFailsTheWrite) {
    const auto plough = std::make_shared<Yard::Plough>();
    plough->pushedBy = plough;
    EXPECT_THROW(SerializeToString(plough), JsonException);
    // Breaks the cycle, or the plough would hold itself and never be freed.
    plough->pushedBy = nullptr;
}

TEST_F(SavedForm, TheQuickChecksLookOnlyAtTheEnds) {
    // Nothing between the braces is parsed. Below, a leading space is not skipped, and the two
    // ends have to match.
    EXPECT_TRUE(IsValidJsonObjectData("{nonsense}"));
    EXPECT_FALSE(IsValidJsonObjectData("[]"));
    EXPECT_TRUE(IsValidJsonArrayOrObjectData("[]"));
    for (const char* text : {"", " {}", "[}"})
        EXPECT_FALSE(IsValidJsonArrayOrObjectData(text)) << text;
}

} // namespace
} // namespace ember::test
