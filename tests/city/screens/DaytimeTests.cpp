#include "city/screens/MainScreenTest.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/animation/Animator.h"
#include "ui/screens/DaytimeUI.h"

namespace ember::city {
namespace {

class DaytimeTest : public MainScreenTest {
protected:
    Handle<ui::DaytimeUI> Open() {
        Press("Daytime");
        return Ui().TryGetUi<ui::DaytimeUI>();
    }
    static std::string Shown(const ui::DaytimeUI& popup, std::string_view path) {
        return popup.Owner().FindBelow(path)->GetComponent<Text>()->GetText();
    }
    // The clock as the city's view shows it: sampled before the frame's last tick, so a frame that ends on a new
    // minute shows it in the next.
    std::string ViewedClock() {
        return ui::ClockText(CityTime{.Ticks = Core()->ViewModel().TotalMinutes().Value() * CityTime::Minute});
    }
};

TEST_F(DaytimeTest, TheDialTurnsWithTheClockAndThePresentPeriodIsLit) {
    EnterCity();
    const Handle<ui::DaytimeUI> popup = Open();
    const CityTime& time = Core()->GetCity().Time();
    ASSERT_EQ(time.Hours(), 6);
    EXPECT_EQ(Shown(*popup, "Time"), ViewedClock());
    EXPECT_EQ(Shown(*popup, "Now/Lines/Line/Hours"), "06:00 - 12:00");

    // A quarter of the day: a quarter turn clockwise from midnight, at the top.
    const float day = Core()->ViewModel().NormalizedTimeOfDay().Value();
    EXPECT_NEAR(day, 0.25f, 0.01f);
    EXPECT_NEAR(popup->Owner().FindBelow("Dial/Arrow")->Up().x, 1, 0.01f);
    for (const char* row : {"Morning", "Lunch", "Afternoon", "Supper", "Night"})
        EXPECT_EQ(popup->Owner().FindBelow(row)->GetComponentInChildren<Animator>()->GetBool("IsActive"),
                  std::string_view(row) == "Morning")
            << row;

    const int64_t minutes = time.TotalMinutes();
    StepSeconds(2.6f);
    ASSERT_GT(time.TotalMinutes(), minutes);
    EXPECT_EQ(Shown(*popup, "Time"), ViewedClock());
    EXPECT_LE(time.TotalMinutes() - Core()->ViewModel().TotalMinutes().Value(), 1);
}

TEST_F(DaytimeTest, APopupOpenedAgainFollowsTheClockAgain) {
    EnterCity();
    Handle<ui::DaytimeUI> popup = Open();
    popup->CloseUI();
    StepSeconds(1);
    ASSERT_FALSE(popup);
    StepSeconds(2.6f);

    popup = Open();
    EXPECT_EQ(Shown(*popup, "Time"), ViewedClock());
    StepSeconds(2.6f);
    EXPECT_EQ(Shown(*popup, "Time"), ViewedClock());
}

} // namespace
} // namespace ember::city
