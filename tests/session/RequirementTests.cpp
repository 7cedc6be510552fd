/*
 * Checks how requirements compare values and how the checker registry judges them. Plain
 * comparisons are tested directly, while trees of AND, OR and NOT go through a registry that has
 * the logic checker installed. A small requirement with its own checker shows what happens when a
 * checker throws, is uninstalled or is destroyed: the answer is "not met", with a logged error
 * where no checker could give one.
 */
#include "foundation/Version.h"
#include "session/requirements/LogicRequirements.h"
#include "session/requirements/Requirement.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

using enum Operator;
using RequirementExtensions::Check;
using testing::ElementsAre;

struct RequirementCrew : Requirement<int> {
    using Requirement::Requirement;
};

struct CrewChecker : IRequirementChecker {
    explicit CrewChecker(int crew) : crew(crew) {}

    bool Check(const IRequirement& requirement) const override {
        // A negative crew makes the checker itself fail, as opposed to answering false.
        if (crew < 0)
            throw Error("lost count");
        // The qualified name is needed, because inside this class plain Check means the member
        // function. The cast throws if the requirement is of another type.
        return RequirementExtensions::Check(dynamic_cast<const RequirementCrew&>(requirement), crew);
    }

    int crew;
};

TEST(Requirements, CompareByOperator) {
    // MOD asks whether the value divides evenly: -10 by 5 does, 3 by 5 leaves 3. The last rows are
    // traps for plain arithmetic: a divisor of zero is met only by zero, INT64_MIN % -1 would
    // overflow although it divides evenly, and an unknown operator is never met.
    const std::tuple<int64_t, Operator, int64_t, bool> cases[] = {
        {3, LT, 3, false},
        {3, LE, 3, true},
        {4, GT, 3, true},
        {2, GE, 3, false},
        {2, NE, 3, true},
        {-10, MOD, 5, true},
        {3, MOD, 5, false},
        {0, MOD, 0, true},
        {1, MOD, 0, false},
        {INT64_MIN, MOD, -1, true},
        {3, Operator{-1}, 3, false},
    };
    for (const auto& [value, comparison, wanted, isMet] : cases)
        EXPECT_EQ(Check(Requirement<int64_t>(comparison, wanted), value), isMet) << value << " against " << wanted;

    EXPECT_TRUE(Check(Requirement<float>(MOD, 0.25f), 1.f));
    EXPECT_TRUE(Check(Requirement<bool>(NE, true), false));
    // Booleans have no order here: true against false fails for GT.
    EXPECT_FALSE(Check(Requirement<bool>(GT, false), true));
    // "1.2" ranks below 1.2.0 instead of equal to it, so GE is met and EQ is not. Text that is no
    // version meets nothing, not even NE.
    EXPECT_TRUE(Check(Requirement<std::string>(GE, "1.2"), Version{1, 2, 0}));
    EXPECT_FALSE(Check(Requirement<std::string>(EQ, "1.2"), Version{1, 2, 0}));
    EXPECT_FALSE(Check(Requirement<std::string>(NE, "soon"), Version{1, 2, 0}));
}

TEST(Requirements, TreesAreJudgedNodeByNode) {
    test::LogCapture log;
    RequirementCheckerManager registry;
    registry.InstallLogicChecker();
    const auto isMet = [&](const IRequirement& requirement) { return registry.Check(&requirement); };
    const auto yes = std::make_shared<RequirementSuccess>();
    const auto no = std::make_shared<RequirementDISABLED>();

    // Without children AND is met, while OR and NOT are not.
    EXPECT_TRUE(isMet(RequirementAND()) && isMet(RequirementOR({no, yes})) && isMet(RequirementNOT(no)));
    EXPECT_FALSE(isMet(RequirementOR()) || isMet(RequirementAND({yes, no})) || isMet(RequirementNOT()));
    // Returns the first requirement that is not met and passes over null entries.
    EXPECT_EQ(registry.Test({nullptr, yes, no}), no.get());

    const RequirementAND twoOfThree({yes, no, yes});
    // For a tree, the current value is the number of children met, here 2, and the target is the
    // number of children, 3.
    EXPECT_EQ(registry.EvalCurrent<int>(&twoOfThree), 2);
    EXPECT_EQ(registry.EvalTarget<int>(&twoOfThree), 3);

    const CrewChecker broken(-1);
    registry.Install<RequirementCrew>(broken);
    const auto crew = std::make_shared<RequirementCrew>(GE, 1);
    // The same failing requirement stands here twice but logs once, since AND stops at the first
    // child not met. The exception does not reach the caller.
    EXPECT_FALSE(isMet(RequirementAND({yes, crew, crew})));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[RequirementChecker] Crew check failed: lost count"));
}

TEST(Requirements, TheNewestCheckerAnswersWhileItLives) {
    test::LogCapture log;
    RequirementCheckerManager registry;
    const RequirementCrew five(GE, 5);
    const CrewChecker older(1);
    auto newer = std::make_unique<CrewChecker>(9);
    registry.Install<RequirementCrew>(older);
    registry.Install<RequirementCrew>(*newer);
    // Removing the older checker must leave the newer one in charge: 9 meets GE 5, the older one's
    // 1 would not.
    registry.Uninstall(older);
    EXPECT_TRUE(registry.Check(&five));

    // Destroyed without being uninstalled. The registry notices that it is gone and reports a
    // missing checker instead of calling it.
    newer.reset();
    EXPECT_FALSE(registry.Check(&five));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[RequirementChecker] Crew check failed: Checker not found!"));
}

} // namespace
} // namespace ember::session
