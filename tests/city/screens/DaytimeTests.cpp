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
};

TEST_F(DaytimeTest, TheDialTurnsWithTheClockAndThePresentPeriodIsLit) {
    EnterCity();
    const Handle<ui::DaytimeUI> popup = Open();
    const CityTime& time = Core()->GetCity().Time();
    ASSERT_EQ(time.Hours(), 6);
    EXPECT_EQ(Shown(*popup, "Time"), ui::ClockText(time));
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
    EXPECT_EQ(Shown(*popup, "Time"), ui::ClockText(time));
}

TEST_F(DaytimeTest, APopupOpenedAgainFollowsTheClockAgain) {
    EnterCity();
    Handle<ui::DaytimeUI> popup = Open();
    popup->CloseUI();
    StepSeconds(1);
    ASSERT_FALSE(popup);
    StepSeconds(2.6f);

    popup = Open();
    const CityTime& time = Core()->GetCity().Time();
    EXPECT_EQ(Shown(*popup, "Time"), ui::ClockText(time));
    StepSeconds(2.6f);
    EXPECT_EQ(Shown(*popup, "Time"), ui::ClockText(time));
}

} // namespace
} // namespace ember::city
