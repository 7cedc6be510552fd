/*
 * Checks two duties of the container that guards interface input: switching the event system off
 * while blockers are counted, and passing the back key to one listener. The fixture shows a scene
 * with the container and two click handlers, each of which adds its own letter to a shared string,
 * so that string spells who was called and in what order. The tests change the container through
 * its static calls, press the key over whole frames, and compare the string, the raised values and
 * the log.
 */
#include "engine/canvas/EventSystem.h"
#include "engine/input/Input.h"
#include "support/CanvasTest.h"
#include "ui/EventSystemContainer.h"

#include <gmock/gmock.h>

namespace ember::ui {
namespace {

using testing::ElementsAre;

class EventSystems : public test::CanvasTest {
protected:
    EventSystems() {
        Show(R"({"name": "Events", "EventSystem": {}, "EventSystemContainer": {"eventSystem": ".", "logging": true}},
                {"name": "A", "ClickHandler": {}}, {"name": "B", "ClickHandler": {}})");
        // The lambda copies the pointer, since the loop variable is gone by the time a click
        // comes; the literal it points to lives on.
        for (const char* name : {"A", "B"})
            Get<ClickHandler>(name).OnClick = [this, name] { heard += name; };
    }

    // It leaves the shown objects, to outlive the scene.
    static EventSystemContainer& Container() { return *EventSystemContainer::Instance(); }
    Handle<EventSystemContainer::IBackButtonListener> Listener(std::string_view name) const {
        return Named(name).GetComponent<ClickHandler>();
    }

    // Press and release each get a frame of their own, so that the next call counts as a new press
    // and not as a key still held.
    void PressBack() {
        GetInput().PressKey(Key::Escape);
        Step();
        GetInput().ReleaseKey(Key::Escape);
        Step();
    }

    std::string heard;
};

TEST_F(EventSystems, BlockersTurnInputOffUntilTheLastIsGoneAndNeverCountBelowZero) {
    std::vector<bool> raised;
    Container().OnCounter += [&](bool enabled) { raised.push_back(enabled); };
    EventSystemContainer::IncreaseBlockerCount(2, "");
    EventSystemContainer::DecreaseBlockerCount("screen");
    EXPECT_FALSE(EventSystemContainer::GetEventSystem()->IsEnabled());
    // A negative increase is a decrease: 1 + -2 gives -1, which is logged and warned about as it
    // stands, and only then raised to 0.
    EventSystemContainer::IncreaseBlockerCount(-2, "screen");
    EXPECT_EQ(Container().Counter(), 0);
    EXPECT_TRUE(EventSystemContainer::GetEventSystem()->IsEnabled());
    // One value is raised for each of the three changes, even for 2 -> 1, where input stays off.
    EXPECT_THAT(raised, ElementsAre(false, false, true));
    EXPECT_THAT(_log.Infos(), ElementsAre("[EventSystem] Blocker count changed 0 -> 2 | null",
                                          "[EventSystem] Blocker count changed 2 -> 1 | screen",
                                          "[EventSystem] Blocker count changed 1 -> -1 | screen"));
    EXPECT_THAT(_log.Warnings(), ElementsAre("[EventSystem] Blocker count < 0! (-1)"));
}

TEST_F(EventSystems, TheBackKeyGoesToTheTopListenerAloneAndOnlyWhileNothingHoldsIt) {
    Container().RegisterBackButtonListener(Listener("A"));
    Container().RegisterBackButtonListener(Listener("B"));
    // A may be listed twice. The order is now A, B, A, and unregistering A takes off the newest
    // entry alone, which leaves B on top and the first A below it, to be heard once B is
    // destroyed.
    Container().RegisterBackButtonListener(Listener("A"));
    Container().UnregisterBackButtonListener(Listener("A"));
    PressBack();
    EXPECT_EQ(heard, "B");

    // A press that is held back is lost, not kept for later.
    EventSystemContainer::IncreaseBlockerCount("test");
    PressBack();
    EventSystemContainer::DecreaseBlockerCount("test");
    // The lock holds the key back without a blocker being counted, and is lifted only after the
    // press has come and gone.
    EventSystemContainer::LockBackButton();
    PressBack();
    EventSystemContainer::UnlockBackButton();
    Step();
    EXPECT_EQ(heard, "B");

    // An inactive listener on top swallows the key; a destroyed one makes way for the one below.
    Named("B").SetActive(false);
    PressBack();
    EXPECT_EQ(heard, "B");
    Named("B").DestroyNow();
    PressBack();
    EXPECT_EQ(heard, "BA");

    // A was heard just before this, but after the reset a press reaches no listener.
    EventSystemContainer::ResetBlockers("test");
    PressBack();
    EXPECT_EQ(heard, "BA");
}

} // namespace
} // namespace ember::ui
