/*
 * Checks what NotificationsController puts on the world canvas and for how long. Requests come
 * straight through ShowAsync(), or from SearchManager and AdventureUtils, which reach the
 * controller through the context. Shown() reads back the texts on the canvas after some frames
 * have run, and Active() says whether the controller still counts one as live. A notification
 * gives way to a later one, or to a tooltip opened after it.
 */
#include "adventure/ui/notifications/NotificationsController.h"

#include "adventure/AdventureUtils.h"
#include "adventure/ui/WorldUiFixture.h"
#include "adventure/ui/search/SearchManager.h"
#include "city/economy/CityPrices.h"
#include "city/root/Pivots.h"
#include "engine/canvas/RectTransform.h"
#include "engine/text/Text.h"
#include "localization/LocalizationManager.h"
#include "session/Price.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

class Notifications : public WorldUiTest {
protected:
    Notifications() {
        StartAdventure();
        // The tests compare looked-up texts in English, so the language is awaited before a
        // notification is made.
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
        notifications.emplace(*context);
        // The context gets a plain pointer into the optional, so the controller must stay in place
        // as long as something may notify through the context.
        context->SetNotificationsController(&*notifications);
    }
    ~Notifications() override { notifications->Dispose(); }

    // The text of each notification on the canvas.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& child : context->WorldCanvas()->Owner().Children())
            if (child->GetComponent<Notification>())
                texts.emplace_back(child->GetComponentInChildren<Text>()->GetText());
        return texts;
    }
    SceneObject& View() const { return *context->WorldCanvas()->Owner().Child(0); }
    // Finds the view by the address of its model, passing over views already destroyed; it throws
    // when there is none, so a frame must have run since ShowAsync().
    SceneObject& ViewOf(const NotificationModel& model) const {
        for (const auto& child : context->WorldCanvas()->Owner().Children())
            if (const Handle<Notification> view = child->GetComponent<Notification>();
                view && !view->IsDestroyed() && &view->Model() == &model)
                return *child;
        throw MissingObjectError("no view of the notification");
    }

    std::optional<NotificationsController> notifications;
};

TEST_F(Notifications, OneIsShownAtATimeForItsClipsLengthThenItGoes) {
    notifications->ShowAsync("first", NotificationPositionType::ScreenCenter, std::nullopt, false).Forget();
    // Both requests are made before a frame runs, and the later one wins.
    notifications->ShowAsync("second", NotificationPositionType::ScreenCenter, std::nullopt, false).Forget();
    StepSeconds(0.3f);
    EXPECT_THAT(Shown(), testing::ElementsAre("second")) << "the one made last stays";
    EXPECT_TRUE(notifications->Active());
    StepSeconds(2);
    EXPECT_THAT(Shown(), testing::ElementsAre("second"));
    // Still there at 2.3 s and gone by 2.9 s, so the clip's length lies between the two.
    StepSeconds(0.6f);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_FALSE(notifications->Active());

    // A text to look up is looked up as it shows.
    notifications->ShowAsync(localization::LocaleData("CityResource.not_found"), true).Forget();
    StepSeconds(0.3f);
    EXPECT_THAT(Shown(), testing::ElementsAre("Nothing within reach gives this yet"));

    // A plain text from the adventure's own parts is shown as it stands.
    AdventureUtils::ShowNotificationText(*context, "CityResource.not_found", NotificationPositionType::ScreenCenter,
                                         std::nullopt);
    StepSeconds(0.3f);
    EXPECT_THAT(Shown(), testing::ElementsAre("CityResource.not_found"));
}

TEST_F(Notifications, ASearchForAnItemNothingGivesSaysSoAndEnds) {
    SearchManager search(*context);
    search.SearchResource(
        std::make_shared<city::CityItemPrice>(std::make_shared<session::Price>(session::ItemId::Gem, 1)), Vec3(0));
    StepSeconds(0.3f);
    // The same text that CityResource.not_found gives when looked up, so a failed search is told
    // to the player through this controller.
    EXPECT_THAT(Shown(), testing::ElementsAre("Nothing within reach gives this yet"));
    EXPECT_FALSE(search.IsSearching()) << "a later search may run";
    search.Dispose();
}

TEST_F(Notifications, AWorldNotificationWithoutAPointStandsInTheMiddleAndOneNearAnEdgeIsPulledIn) {
    notifications->ShowAsync("lost", NotificationPositionType::World, std::nullopt, false).Forget();
    StepSeconds(0.3f);
    EXPECT_EQ(RectTransform::Of(View()).AnchoredPosition(), Vec2(0));
    EXPECT_FALSE(View().GetComponent<WorldAttachTarget>()) << "it follows nothing";

    // Far to the left of the screen: one frame after it shows it is moved in until its text fits.
    const Vec2 canvas = RectTransform::Of(context->WorldCanvas()->Owner()).Size();
    auto model = std::make_shared<NotificationModel>("a long message near the edge", *context,
                                                     NotificationPositionType::LastInputPosition, std::nullopt, false);
    notifications->ShowAsync(model).Forget();
    Step();
    // Found by model, since View() takes child 0, which may still be the earlier notification.
    SceneObject& view = ViewOf(*model);
    RectTransform& rect = RectTransform::Of(view);
    // A full canvas width left of the middle, while the edge is only half a width away: on a
    // canvas 1000 wide it starts at -1000, and a label 200 wide must end near -400, where its left
    // side meets -500.
    rect.SetAnchoredPosition({-canvas.x, 30});
    StepSeconds(0.2f);
    const float width = RectTransform::Of(*view.FindBelow("Label")).Size().x;
    // Its text ends at the canvas's edge, give or take the layout settling.
    EXPECT_NEAR(rect.AnchoredPosition().x - width / 2, -canvas.x / 2, 40);
    EXPECT_EQ(rect.AnchoredPosition().y, 30) << "only across";
}

TEST_F(Notifications, ATooltipOpenedAfterwardsTakesTheNotificationsPlace) {
    notifications->ShowAsync("the den bars the way", NotificationPositionType::LastInputPosition, std::nullopt, false)
        .Forget();
    StepSeconds(0.3f);
    ASSERT_THAT(Shown(), testing::ElementsAre("the den bars the way"));
    const Handle<TooltipTarget> trail = NewTarget("Trail");
    ASSERT_TRUE(tooltips->OpenTooltip(std::make_shared<WorldTooltipModel>(*context, nullptr), "PlainTooltip",
                                      std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0)), trail,
                                      false, false));
    StepSeconds(0.3f);
    // Only about 0.6 s have passed since it was asked for, well short of the 2.3 s that a
    // notification is seen to last above, so the tooltip ended it and not time.
    EXPECT_THAT(Shown(), testing::IsEmpty()) << "the earlier answer stands beside the tooltip";
    EXPECT_FALSE(notifications->Active());
    EXPECT_TRUE(tooltips->GetActiveTooltip(trail)) << "the tooltip stays";

    // A notification that comes after the tooltip is the latest answer, and shows beside it.
    notifications->ShowAsync("path locked", NotificationPositionType::ScreenCenter, std::nullopt, false).Forget();
    StepSeconds(0.3f);
    EXPECT_THAT(Shown(), testing::ElementsAre("path locked"));
    EXPECT_TRUE(tooltips->GetActiveTooltip(trail));
}

TEST_F(Notifications, DisposingEndsWhatIsOnScreen) {
    notifications->ShowAsync("going", NotificationPositionType::ScreenCenter, std::nullopt, false).Forget();
    StepSeconds(0.3f);
    // The fixture's destructor disposes again, so Dispose() has to bear a second call.
    notifications->Dispose();
    Step();
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_FALSE(notifications->Active());
}

} // namespace
} // namespace ember::adventure::test
