/*
 * Registers a handful of tagged providers and checks which of them a selector finds, how often and
 * in what order. The controller keeps a set for each tag, filled when a provider is registered,
 * and the tests pin down how queries walk these sets and what happens when a provider's tags
 * change afterwards.
 */
#include "adventure/tags/TagsController.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

// Tags are handed out by reference from a public vector, so a test can change them behind the
// controller's back after registration.
struct Tagged final : ITagsProvider {
    explicit Tagged(std::vector<std::string> tags) : tags(std::move(tags)) {}
    const std::vector<std::string>& Tags() const override { return tags; }
    std::vector<std::string> tags;
};

// Exists only as a type to ask for; no registered provider is one.
struct NamedTagged : ITagsProvider {};

TagSelector Selector(std::vector<std::string> include, MatchType includeType, std::vector<std::string> exclude = {},
                     MatchType excludeType = MatchType::All) {
    return TagSelector(std::move(include), includeType, std::move(exclude), excludeType);
}

class TagsControllerTest : public testing::Test {
protected:
    TagsControllerTest() {
        // Results come in the order of registration: A's set is a, ab, ax, axy, B's is ab, b, X's
        // is ax, axy, and Y's is axy alone.
        for (Tagged* provider : {&a, &ab, &b, &ax, &axy, &untagged})
            tags.Register(*provider);
    }

    std::vector<const ITagsProvider*> Found(const TagSelector& selector) const {
        const std::vector<ITagsProvider*> found = tags.Get<ITagsProvider>(selector);
        return {found.begin(), found.end()};
    }

    // The providers are declared before the controller, so they outlive it and the pointers it
    // holds stay valid.
    Tagged a{{"A"}}, ab{{"A", "B"}}, b{{"B"}}, ax{{"A", "X"}}, axy{{"A", "X", "Y"}}, untagged{{}};
    TagsController tags;
};

TEST_F(TagsControllerTest, EachBranchWalksItsOwnSetsInTheirOrder) {
    using testing::ElementsAre;
    struct Case {
        const char* name;
        TagSelector selector;
        std::vector<const ITagsProvider*> expected;
    };
    // With any, the sets are walked one after the other without removing repeats, so ab comes up
    // in A's set and again in B's, six results in all. Excluding all of X and Y drops only axy,
    // which has both; excluding any of them drops ax as well. The untagged provider is in no set
    // and so is not found even when nothing is asked.
    const Case cases[] = {
        {"nothing asked: every tagged one", TagSelector(), {&a, &ab, &b, &ax, &axy}},
        {"all of A and B", Selector({"A", "B"}, MatchType::All), {&ab}},
        {"all, first tag unknown", Selector({"C", "A"}, MatchType::All), {}},
        {"any: twice for both", Selector({"A", "B"}, MatchType::Any), {&a, &ab, &ax, &axy, &ab, &b}},
        {"exclude all of X, Y", Selector({"A"}, MatchType::All, {"X", "Y"}, MatchType::All), {&a, &ab, &ax}},
        {"exclude any of X, Y", Selector({"A"}, MatchType::All, {"X", "Y"}, MatchType::Any), {&a, &ab}},
        {"only an exclude", Selector({}, MatchType::All, {"X"}), {&a, &ab, &b}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Found(test.selector), test.expected) << test.name;
        // The count includes repeats, so it equals the length of the list and not the number of
        // distinct providers.
        EXPECT_EQ(tags.Count(test.selector), int(test.expected.size())) << test.name;
        EXPECT_EQ(tags.Any(test.selector), !test.expected.empty()) << test.name;
    }
}

TEST_F(TagsControllerTest, UnregisterLeavesTheSetsOfItsPresentTags) {
    // Unregistering goes by the tags the provider reports at that moment, here C, a tag that has
    // no set.
    b.tags = {"C"};
    tags.Unregister(b);
    EXPECT_FALSE(tags.Any(Selector({"C"}, MatchType::All)));
    // Still in B's set, since it no longer said so.
    b.tags = {"B"};
    EXPECT_THAT(Found(Selector({"B"}, MatchType::All)), testing::ElementsAre(&ab, &b));

    for (Tagged* provider : {&a, &ab, &ax, &axy})
        tags.Unregister(*provider);
    // A set whose last provider has left must answer like a tag that was never known.
    EXPECT_FALSE(tags.Any(Selector({"A"}, MatchType::All)));
    tags.Register(a);
    // Registering the same provider twice leaves it in the set once.
    tags.Register(a);
    EXPECT_EQ(tags.Count(Selector({"A"}, MatchType::All)), 1);

    tags.Dispose();
    // The empty selector finds every tagged provider, so this shows that nothing at all is left,
    // though a was still registered.
    EXPECT_FALSE(tags.Any(TagSelector()));
}

TEST_F(TagsControllerTest, GetAllAppendsAndAWrongTypeThrows) {
    // The list starts with an entry that does not match, to show that it is added to and not
    // cleared.
    std::vector<ITagsProvider*> collection{&untagged};
    tags.GetAll(Selector({"B"}, MatchType::All), collection);
    EXPECT_THAT(collection, testing::ElementsAre(&untagged, &ab, &b));
    // Both providers in B's set are of another type, and the query throws instead of skipping
    // them.
    EXPECT_THROW(tags.Get<NamedTagged>(Selector({"B"}, MatchType::All)), InvalidOperationError);
}

TEST(TagSelectorTest, AMatchTypeOutOfRangeFailsTheQuery) {
    Tagged a{{"A"}};
    TagsController tags;
    tags.Register(a);
    // The tag is known, so the query gets as far as the match type and fails on it.
    const TagSelector selector({"A"}, MatchType(7), {}, MatchType::All);
    EXPECT_THROW(tags.Count(selector), OutOfRangeError);
    // An empty list is never tested.
    EXPECT_EQ(tags.Count(TagSelector({}, MatchType(7), {}, MatchType(7))), 1);
}

} // namespace
} // namespace ember::adventure
