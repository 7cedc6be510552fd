/*
 * Checks how entity and fog requirements are answered from the tags registered on the context and
 * from a small real map. The fixture loads the map, puts it and the tags on the context and then
 * initializes the checker. The tests put their questions to the session's requirement registry and
 * not to the checker itself, so they also cover the checker's registration and its removal.
 */
#include "adventure/requirements/EntityChecker.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/requirements/EntityRequirements.h"
#include "adventure/tags/TagsController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using session::Operator;

// Tags() returns a reference to the member, so the object has to outlive whoever holds that
// reference.
struct Tagged final : ITagsProvider {
    explicit Tagged(std::vector<std::string> tags) : tags(std::move(tags)) {}
    const std::vector<std::string>& Tags() const override { return tags; }
    std::vector<std::string> tags;
};

class EntityCheckerTest : public test::SessionTest {
protected:
    EntityCheckerTest() {
        // The land is two ground cells, the first in zone 1 and the second in zone 2. The fog test
        // counts on the line `high 1 = 1`: opening high zone 1 opens low zone 1 with it and leaves
        // low zone 2 closed.
        AddContent("Land.map", "size 2 1\norigin 0 0 0\nsafe 0 0\nhigh 1 = 1\nground . 0\nland\n..\nzones\n12\n");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land"}})");
        _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
        _map->Initialize(*_fixture.context);
        _map->StartMap();
        _fixture.context->SetMap(_map.Get());
        _fixture.context->SetMapEntitiesTags(&_tags);
        _checker.Initialize();
    }
    // Dispose must bear a second call, since one test has already disposed the checker when this
    // runs.
    ~EntityCheckerTest() override { _checker.Dispose(); }

    static session::RequirementCheckerManager& Registry() {
        return session::GameSession::GetManager<session::RequirementCheckerManager>();
    }
    static bool IsMet(const session::IRequirement& requirement) { return Registry().Check(&requirement); }

    ContextFixture _fixture;
    TagsController _tags;
    Handle<AdventureMap> _map;
    // Declared after the fixture because its initializer takes the context from there.
    EntityChecker _checker{*_fixture.context};
};

TEST_F(EntityCheckerTest, CountsMatchingEntitiesAsTheIndexFindsThem) {
    Tagged first{{"TAG_wood"}}, second{{"TAG_wood", "TAG_iron"}}, third{{"TAG_wood"}};
    _tags.Register(first);
    _tags.Register(second);
    const RequirementEntityCNT atLeastThree(Operator::GE, 3, TagSelector({"TAG_wood"}));
    // The count adds up the matches of each tag. With all three registered, wood gives 3 and iron
    // gives 1, so the value is 4 although there are three entities.
    const RequirementEntityCNT anyTwice(Operator::EQ, 2,
                                        TagSelector({"TAG_wood", "TAG_iron"}, MatchType::Any, {}, MatchType::All));
    const RequirementEntityExist iron(TagSelector({"TAG_iron"}));
    EXPECT_FALSE(IsMet(atLeastThree));
    EXPECT_EQ(Registry().EvalCurrent<int>(&atLeastThree), 2);
    EXPECT_EQ(Registry().EvalTarget<int>(&atLeastThree), 3);
    _tags.Register(third);
    EXPECT_TRUE(IsMet(atLeastThree));
    EXPECT_FALSE(IsMet(anyTwice)) << "the second is counted under both tags";
    EXPECT_EQ(Registry().EvalCurrent<int>(&anyTwice), 4);

    EXPECT_TRUE(IsMet(iron));
    EXPECT_TRUE(Registry().EvalCurrent<bool>(&iron));
    EXPECT_EQ(Registry().EvalTarget<int>(&iron), 1);
    // The second is the sole holder of the iron tag, so taking it out turns the answer back to no.
    _tags.Unregister(second);
    EXPECT_FALSE(IsMet(iron));
}

TEST_F(EntityCheckerTest, FogHasAnAnswerButNoCurrentValue) {
    const RequirementHighFogZoneUnlocked high(1);
    const RequirementLowFogZoneUnlocked low(1);
    EXPECT_FALSE(IsMet(high));
    EXPECT_FALSE(IsMet(low));
    _map->UnlockHighFog(1, 0);
    _map->UpdateMap();
    EXPECT_TRUE(IsMet(high));
    EXPECT_TRUE(IsMet(low));
    // A missing value is different from zero or false: the requirement can be checked, but there
    // is no progress to show for it.
    EXPECT_FALSE(Registry().EvalCurrent(&low).has_value());
    EXPECT_FALSE(Registry().EvalTarget(&high).has_value());
    EXPECT_FALSE(IsMet(RequirementLowFogZoneUnlocked(2)));
}

TEST_F(EntityCheckerTest, OnceDisposedItAnswersNothing) {
    Tagged wood{{"TAG_wood"}};
    _tags.Register(wood);
    const RequirementEntityExist exist(TagSelector({"TAG_wood"}));
    EXPECT_TRUE(IsMet(exist));
    _checker.Dispose();
    // The tagged entity is still registered, so this false means that nobody answered. The logged
    // error is what tells it from a requirement that was not met.
    EXPECT_FALSE(IsMet(exist));
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Checker not found")));
}

} // namespace
} // namespace ember::adventure
