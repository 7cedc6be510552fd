/*
 * Checks a bare context, made without a manager or a map: what it holds at the start, how its
 * ready obstacles feed a flag that can be listened to, whose energy model it hands out, and when
 * its cancellation fires. Each test builds its own fixture, so nothing carries over between them.
 */
#include "adventure/AdventureContext.h"

#include "adventure/AdventureContextFixture.h"
#include "city/economy/EnergyManager.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

TEST(AdventureContext, StartsWithTheCityInViewAndNoReadyObstacle) {
    ContextFixture fixture(7);
    const AdventureContext& context = *fixture.context;
    EXPECT_TRUE(context.CityVisibility().Value());
    EXPECT_FALSE(context.HasReadyBlockers().Value());
    EXPECT_EQ(context.ReadyBlockers().Count(), 0);
    EXPECT_EQ(context.Citizens().Value(), 7);
    EXPECT_EQ(context.CityId(), "city_test");
    // An unlisted city has no root, and so no limit to take.
    EXPECT_FALSE(context.CityCore());
    EXPECT_EQ(context.CitizensCapacity(), 0);
    EXPECT_EQ(context.EcsController(), nullptr);
}

TEST(AdventureContext, ReadyObstaclesSayWhetherThereAreAny) {
    ContextFixture fixture;
    AdventureContext& context = *fixture.context;
    std::vector<bool> heard;
    // Subscribing does not call back with the present value: the false that holds here is missing
    // from what was heard at the end.
    context.HasReadyBlockers().Subscribe([&](bool ready) { heard.push_back(ready); });

    const std::vector<int> two{12, 40};
    context.UpdateReadyBlockers(two);
    EXPECT_TRUE(context.HasReadyBlockers().Value());
    EXPECT_THAT(std::vector<int>(context.ReadyBlockers().begin(), context.ReadyBlockers().end()), ElementsAre(12, 40));
    // Another list that is not empty is no news.
    const std::vector<int> one{40};
    context.UpdateReadyBlockers(one);
    context.UpdateReadyBlockers({});
    EXPECT_FALSE(context.HasReadyBlockers().Value());
    EXPECT_THAT(heard, ElementsAre(true, false));
}

// Its energy model is the energy manager's own, once the manager is handed over.
TEST(AdventureContext, OffersTheEnergyManagersModel) {
    ContextFixture fixture;
    AdventureContext& context = *fixture.context;
    EXPECT_EQ(context.EnergyModel(), nullptr);
    city::EnergyManager energy;
    context.SetEnergyManager(&energy);
    EXPECT_EQ(context.EnergyModel(), &energy.Model());
    EXPECT_EQ(&context.EnergyModel()->State(), &energy.Model().State());
    // Handing over null takes the model away again, so a caller must not count on it once set.
    context.SetEnergyManager(nullptr);
    EXPECT_EQ(context.EnergyModel(), nullptr);
}

TEST(AdventureContext, CallsOffWhatTheAdventureStartedWhenItGoes) {
    ContextFixture fixture;
    const CancellationSource linked = CancellationSource::Linked({fixture.context->CancellationToken()});
    // Releasing does not fire the token. The context's destruction, by the reset below, does, and
    // the linked source follows it.
    fixture.context->Release();
    EXPECT_FALSE(linked.IsCancellationRequested());
    fixture.context.reset();
    EXPECT_TRUE(linked.IsCancellationRequested());
}

} // namespace
} // namespace ember::adventure
