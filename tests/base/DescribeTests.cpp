/*
 * Checks the descriptions that the macros give to enums and classes, the deep copy built on them,
 * and the JSON parser's exactness and error positions. Crate tries the harder cases: an abstract
 * base, a renamed field, an unsaved one and owned objects of the base type.
 */
#include "base/JsonValue.h"
#include "base/OrderedMap.h"
#include "base/TypeOf.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

enum class Fuel { Wood = 1, Coal = 5 };
DESCRIBE_ENUM(Fuel, Wood, Coal);

struct Cargo {
    virtual ~Cargo() = default;
    virtual int Weight() const = 0;
    std::string Label;
    DESCRIBE(Cargo, void, OmitZeros, Label);
};

class Crate : public Object, public Cargo {
public:
    int Weight() const override { return _weight; }
    void SetWeight(int weight) { _weight = weight; }

    OrderedMap<Fuel, double> Fuels;
    OrderedSet<int> Marks;
    std::vector<std::unique_ptr<Cargo>> Inner;

private:
    int _weight = 0;
    DESCRIBE(Crate, Cargo, SavedAs("Weight", _weight), Fuels, NotSaved(Marks), Inner);
};

TEST(Describe, ListsOwnFieldsBeforeInheritedOnes) {
    std::vector<std::string> fields;
    for (const FieldInfo& field : RecordTypeOf<Crate>().fields)
        fields.push_back(fmt::format("{} {} {}", field.savedName, field.contentName, field.isSaved && field.omitZero));
    // OmitZeros stands only in Cargo's description, yet Crate's own fields come out true, so the
    // setting reaches the derived type. Marks is false because it is not saved.
    EXPECT_THAT(fields, testing::ElementsAre("Weight weight true", "Fuels fuels true", "Marks marks false",
                                             "Inner inner true", "Label label true"));
    EXPECT_EQ(EnumName(Fuel::Coal), "Coal");
}

TEST(Describe, CopiesDeeplyThroughABase) {
    RegisterTypes<Crate>();
    auto inner = std::make_unique<Crate>();
    inner->Label = "inner";
    inner->SetWeight(3);
    auto crate = std::make_shared<Crate>();
    crate->Fuels[Fuel::Coal] = 2;
    crate->Marks.insert(4);
    crate->Inner.push_back(std::move(inner));

    // The copy is asked for through the abstract Cargo, so Crate has to be found at run time.
    // Clearing the original's Inner afterwards destroys its inner crate, so the checks below need
    // a separate one.
    const auto copy = std::dynamic_pointer_cast<Crate>(CopyOf<std::shared_ptr<Cargo>>(crate));
    crate->Inner.clear();

    EXPECT_EQ(copy->Fuels.at(Fuel::Coal), 2);
    // NotSaved keeps a field out of saving, not out of copying.
    EXPECT_TRUE(copy->Marks.contains(4));
    EXPECT_EQ(copy->Inner.at(0)->Label, "inner");
    EXPECT_EQ(copy->Inner.at(0)->Weight(), 3);
    EXPECT_EQ(SharedFrom(copy.get()), copy);
}

TEST(JsonValue, KeepsLargeIntegersAndRefusesBadTextWithItsPosition) {
    // 2^53 + 1 is the first integer that a double cannot hold; going through one would give
    // 9007199254740992. The leading bytes are a UTF-8 byte order mark, which must be skipped.
    EXPECT_EQ(JsonValue::Parse("\xEF\xBB\xBF{\"a\": 9007199254740993}").Find("a")->AsInteger(), 9007199254740993);
    for (const std::string& text : {std::string("{\"a\": "), std::string(""), std::string(100000, '[')})
        EXPECT_THAT([&] { JsonValue::Parse(text); },
                    testing::ThrowsMessage<InvalidDataError>(testing::HasSubstr("line 1")));
    // The parser places a number too large for a double by its byte alone.
    EXPECT_THAT([] { JsonValue::Parse("{\n  \"a\": [1,\n    2e999]}"); },
                testing::ThrowsMessage<InvalidDataError>(testing::EndsWith("'2e999' at line 3, column 9")));
}

} // namespace
} // namespace ember
