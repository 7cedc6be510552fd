/*
 * Drives the screen manager and its screens through real frames, from the request and the loading
 * to the closing. The fixture registers a few small screen classes and writes their templates into
 * the content folder; a test may write a template anew before it opens a screen from it. Requests
 * return tasks, so a test can look at the state in the middle of a creation, step frame by frame,
 * or await the end. What happened is read from the manager's lists, from published events, from
 * the input lock and the stored preferences, and from where things stand on the screen.
 */
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/text/Text.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "session/InternalInputBlockerManager.h"
#include "sound/SoundManager.h"
#include "support/EngineTest.h"
#include "support/UiTest.h"
#include "tutorial/Restrictions.h"
#include "ui/UIPopupBase.h"
#include "ui/UiEvents.h"
#include "ui/screens/CurtainUI.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UniversalButton.h"

#include <gmock/gmock.h>
#include <set>

namespace ember::ui {
namespace {

using Names = std::vector<std::string>;

// The using declarations make these two members of the base public, so that a test can call them
// on a screen from outside.
class PlainUI : public UiBase {
public:
    using UiBase::IsInteractable;
    using UiBase::Model;

private:
    DESCRIBE(PlainUI, UiBase);
};

// Spared by a close of all, like the tutorial's windows, but still open.
class TutorWindowUI : public UiBase {
public:
    ScreenRole Role() const override { return ScreenRole::Tutorial; }

private:
    DESCRIBE(TutorWindowUI, UiBase);
};

// Pinned to the world, as a tooltip on the land: open only while it loads.
class PinnedUI : public UiBase {
public:
    ScreenRole Role() const override { return ScreenRole::Backdrop; }

private:
    DESCRIBE(PinnedUI, UiBase);
};

class NoteUI : public UIPopupBase {
    // The entrance is part of the initialization: the task returned here is the one the creation
    // waits for. An awaited popup has therefore arrived in place, while one whose creation is
    // still pending may already be listed and moving.
    Task<> InitializeInternal() override {
        SetCloseCallback();
        return TweenInAsync();
    }
    DESCRIBE(NoteUI, UIPopupBase);
};

class SheetUI : public NoteUI {
    DESCRIBE(SheetUI, NoteUI);
};

// Writes down the events of a screen's life in the order they come. Take empties the list, so each
// comparison covers only what happened since the one before.
struct Journal
    : ISubscriber<UIShowEvent, UIHideEvent, UIClosingEvent, UIClosedEvent, UIOverlayHideEvent, UIOverlayShowEvent> {
    Journal() { GlobalEventManager::Subscribe(*this); }
    Names Take() { return std::exchange(lines, {}); }

    void OnEvent(const UIShowEvent&) override { lines.emplace_back("show"); }
    void OnEvent(const UIHideEvent&) override { lines.emplace_back("hide"); }
    // No expected list below contains this word, so a plain screen that raised the event would
    // fail its comparison.
    void OnEvent(const UIClosingEvent&) override { lines.emplace_back("closing"); }
    void OnEvent(const UIClosedEvent&) override { lines.emplace_back("closed"); }
    void OnEvent(const UIOverlayHideEvent&) override { lines.emplace_back("overlay hide"); }
    void OnEvent(const UIOverlayShowEvent&) override { lines.emplace_back("overlay show"); }

    Names lines;
};

class Screens : public test::UiTest {
protected:
    Screens() {
        // The constructor runs for each test, but a static is initialized once in the process, so
        // the types are registered a single time. The comma operator drops the result of the
        // registration and gives the variable its value.
        [[maybe_unused]] static const bool registered =
            (RegisterTypes<PlainUI, TutorWindowUI, PinnedUI, NoteUI, SheetUI>(), true);
        // Two tests lean on this template: blockCityInput is what makes a shown screen refuse taps
        // on the city, and the panel in the centre is what a touch in the middle of the screen
        // hits.
        _contentFolder.Write("PlainUI.json",
                             R"({"Canvas": {}, "PlainUI": {"blockCityInput": true}, "children": [
            {"name": "Panel", "RectTransform": {"anchor": "Center", "size": 100}, "Image": {}}]})");
        _contentFolder.Write("TutorWindowUI.json", R"({"Canvas": {}, "TutorWindowUI": {}})");
        _contentFolder.Write("SheetUI.json", R"({"include": "Widgets/Sheet", "SheetUI": "@screen.Sheet"})");
        AuthorNote("Scale");
    }

    // Writes the popup's template anew with one direction for both ways: "Left" makes it enter
    // from the left and leave to the left. Doubled braces stand for single ones in the format
    // string, and {0} is filled in twice.
    void AuthorNote(std::string_view direction) {
        AddContent("NoteUI.json", fmt::format(R"({{"include": "Widgets/Popup",
            "NoteUI": {{"$use": "@screen.Popup", "tweenFrom": "{0}", "tweenTo": "{0}"}}}})",
                                              direction));
    }

    static bool IsInputLocked() {
        return session::GameSession::GetManager<session::InternalInputBlockerManager>().IsLocked();
    }
    static bool AreCityTapsRefused() {
        return tutorial::RestrictUtils::Manager().Has<tutorial::NoCityEntitiesTapRestriction>();
    }
};

using SharedObjects = test::EngineTest;

TEST_F(SharedObjects, AMissingCommonCanvasIsLoggedAndFailsTheConstruction) {
    // The key exists but holds an object of another type, and that is reported in the same words
    // as a key that is not there.
    AddContent("Prefabs/CommonCanvas.json", R"({"$type": "UIConstants"})");
    EXPECT_ANY_THROW(UiManager{});
    EXPECT_THAT(_log.TakeErrors(), testing::ElementsAre("Can't find asset: Prefabs/CommonCanvas"));
}

TEST_F(Screens, TwoRequestsInOneFrameShareAScreenWhichKeepsTheLaterModel) {
    const auto later = std::make_shared<UIModel>();
    const auto first = Ui().GetOrCreateUiAsync<PlainUI>(std::make_shared<UIModel>());
    const auto second = Ui().GetOrCreateUiAsync<PlainUI>(later);
    // No frame has run yet: the screen counts as shown because its name is listed as loading, and
    // input is locked for as long as that lasts.
    EXPECT_TRUE(Ui().IsUiShown<PlainUI>() && IsInputLocked());
    // A screen that is loading is not opened yet, but it already keeps the manager from saying
    // that nothing is open.
    EXPECT_FALSE(Ui().IsUIOpened<PlainUI>() || Ui().IsNoOpenedUI());

    EXPECT_EQ(Await(first), Await(second));
    // Compares addresses: the first request's task yields the shared screen too, so it carries the
    // model of the second request.
    EXPECT_EQ(&first.Result()->Model<UIModel>(), later.get());
    EXPECT_FALSE(IsInputLocked());
}

TEST_F(Screens, AFailedCreationLeavesNothingBehind) {
    const Handle<SceneObject> parent = SceneObject::Create("Parent");
    const Handle<SceneObject> doomed = SceneObject::Create("Doomed");
    const CancellationSource source;
    // Four ways to fail: a key without a template, a template without the class asked for, a
    // parent destroyed during the loading, and a cancelled token. The first two end in an
    // exception, the last two as cancelled.
    const auto missing = Ui().CreateUiAsync<PlainUI>({.PrefabKey = "Nowhere"});
    const auto wrongClass = Ui().CreateUiAsync<PlainUI>({.PrefabKey = "NoteUI", .Parent = parent});
    const auto orphan = Ui().CreateUiAsync<PlainUI>({.Parent = doomed});
    const auto cancelled = Ui().GetOrCreateUiAsync<NoteUI>({}, source.Token());
    source.Cancel();
    // The parent must go after the request has begun and before any frame, so that the creation
    // finds it gone when it comes to use it.
    doomed->Destroy();
    Step(5);

    EXPECT_ANY_THROW(missing.Result());
    EXPECT_THROW(wrongClass.Result(), MissingObjectError);
    EXPECT_EQ(orphan.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    // The template with the wrong class belongs to a real screen, so whatever was made of it under
    // this parent has to be removed again.
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_FALSE(IsInputLocked());
    EXPECT_TRUE(Ui().IsNoOpenedUI());
}

TEST_F(Screens, OnlyWindowsAreClosedTogetherAndOnlyBackdropsLeaveNothingOpen) {
    AddContent("Notification.json", R"({"Canvas": {}, "PlainUI": {}})");
    const auto curtainOpening = Ui().GetOrCreateUiAsync<CurtainUI>();
    // A curtain does not count as open, not even while it is loading.
    EXPECT_TRUE(Ui().IsUiShown<CurtainUI>() && Ui().IsNoOpenedUI());
    const auto curtain = Await(curtainOpening);

    const auto notification = Ui().CreateUiAsync<PlainUI>({.PrefabKey = "Notification"});
    EXPECT_FALSE(Ui().IsNoOpenedUI());
    // The loading screen is listed under the key "Notification" and not under its class name, so a
    // request by class sees no creation to wait for and ends at once without a screen.
    const auto found = Ui().GetUi<PlainUI>();
    EXPECT_TRUE(!found.IsPending() && !found.Result()) << "waited for a screen loaded under a key of its own";
    Await(notification)->CloseUI();

    const auto tutor = Open<TutorWindowUI>();
    const auto plain = Open<PlainUI>();
    Ui().CloseAllOpenedUI();
    Step();
    // The frame before this lets the closed screen's object go, which is what empties its handle.
    // The curtain and the tutorial's window are both spared.
    EXPECT_TRUE(curtain && tutor && !plain);
    // The tutorial's window is what still counts here. Once it is closed nothing counts as open,
    // although the curtain is still there.
    EXPECT_FALSE(Ui().IsNoOpenedUI());
    tutor->CloseUI();
    EXPECT_TRUE(Ui().IsNoOpenedUI());
}

// Each removal takes the first entry of a screen only, and an entry left for a screen that has gone still counts as
// open, whatever its kind was.
TEST_F(Screens, AScreenListedMoreOftenThanItLeavesLeavesAnOpenEntry) {
    AddContent("Tooltip.json", R"({"Canvas": {}, "PinnedUI": {}})");
    const Handle<SceneObject> land = SceneObject::Create("Land");
    const auto tooltip = Await(Ui().CreateUiAsync<PinnedUI>({.PrefabKey = "Tooltip", .Parent = land}));
    // Opening listed the tooltip once, so there are now 4 entries. The removal below leaves 3, the
    // close 2 and the end of the object 1, and that last entry no longer has a screen.
    for (int i = 0; i < 3; ++i)
        Ui().AddToListExistingUIs(*tooltip);
    Ui().RemoveFromListExistingUIs(*tooltip);
    // A living backdrop is found as opened and yet does not count as something open.
    EXPECT_TRUE(Ui().IsUIOpened<PinnedUI>() && Ui().IsNoOpenedUI());

    // The screen leaves the list once as it closes and once as its object goes.
    tooltip->CloseUI();
    Step();
    // The entry left over has no screen to be found by its class, but without one it also can't be
    // told to be a backdrop, so it counts.
    EXPECT_FALSE(Ui().IsUIOpened<PinnedUI>());
    EXPECT_FALSE(Ui().IsNoOpenedUI());
}

// A request that finds a creation of its class under way waits until no creation of that class is listed, and then
// takes the oldest screen, even when one was made frames before the others.
TEST_F(Screens, ARequestWaitsForEveryCreationOfItsClass) {
    const Handle<SceneObject> parent = SceneObject::Create("Parent");
    const auto atRoot = Ui().GetOrCreateUiAsync<PlainUI>();
    const auto inParent = Ui().CreateUiAsync<PlainUI>({.Parent = parent});
    const auto request = Ui().GetUi<PlainUI>();
    // The screen under a parent is ready frames before the one at the root, although it was asked
    // for second. The loop stops in between, when one is listed and the other still loading.
    while (inParent.IsPending())
        Step();
    ASSERT_TRUE(atRoot.IsPending() && Ui().IsUIOpened<PlainUI>());
    EXPECT_TRUE(request.IsPending());

    Await(atRoot);
    // The oldest screen is the one listed first, not the one requested first.
    EXPECT_EQ(Await(request), inParent.Result());
}

// A screen is announced as made once it is listed, and while its name is still listed as loading: a tooltip pinned to
// the world still counts as open as it is announced, and leaves nothing open once its making has gone on.
TEST_F(Screens, AScreenAnnouncedAsMadeIsFoundAndStillLoading) {
    AddContent("Tooltip.json", R"({"Canvas": {}, "PinnedUI": {}})");
    struct Waiter : ISubscriber<UICreatedEvent> {
        Waiter() { GlobalEventManager::Subscribe(*this); }
        void OnEvent(const UICreatedEvent& event) override {
            isFound = Ui().TryGetUi<PinnedUI>().Get() == event.Ui;
            isNothingOpen = Ui().IsNoOpenedUI();
        }
        // The second flag starts at the value the test expects, so it is the first, which has to
        // turn true, that proves the event was heard.
        bool isFound = false, isNothingOpen = false;
    } waiter;
    const Handle<SceneObject> land = SceneObject::Create("Land");
    const auto tooltip = Ui().CreateUiAsync<PinnedUI>({.PrefabKey = "Tooltip", .Parent = land});
    // While it loads, even a screen pinned to the world counts as open.
    EXPECT_FALSE(Ui().IsNoOpenedUI());
    Await(tooltip);
    EXPECT_TRUE(waiter.isFound);
    EXPECT_FALSE(waiter.isNothingOpen);
    EXPECT_TRUE(Ui().IsNoOpenedUI());
}

// The start is heard before the name is listed as loading. A listener that fails there fails the creation, and
// leaves nothing listed.
TEST_F(Screens, AScreensStartIsHeardBeforeItIsListedAsLoading) {
    struct Listener : ISubscriber<UIStartedCreating> {
        Listener() { GlobalEventManager::Subscribe(*this); }
        void OnEvent(const UIStartedCreating& event) override {
            if (event.Ui == "Refused")
                throw InvalidOperationError("refused");
            isListed = Ui().IsUiShown<PlainUI>() || !Ui().IsNoOpenedUI();
        }
        // Starts as true so that the check below fails if the event never comes, and not only if
        // it comes too late.
        bool isListed = true;
    } listener;

    const auto plain = Ui().GetOrCreateUiAsync<PlainUI>();
    EXPECT_FALSE(listener.isListed);
    EXPECT_TRUE(Ui().IsUiShown<PlainUI>());
    // Closed so that the last check speaks of the refused creation alone.
    Await(plain)->CloseUI();

    // There is no template under this key, yet the error is the listener's own, and it is there
    // without a single frame: the creation ended at its start, before anything was looked up.
    const auto refused = Ui().CreateUiAsync<PinnedUI>({.PrefabKey = "Refused", .Parent = SceneObject::Create("Land")});
    EXPECT_THROW(refused.Result(), InvalidOperationError);
    EXPECT_TRUE(Ui().IsNoOpenedUI());
}

TEST_F(Screens, ATouchIsTheInterfacesOnlyInTheFrameItBeginsOverIt) {
    Open<PlainUI>();
    const Vec2 middle = GetScreen().Size() / 2.f;
    // The pointer is parked in a corner, off the panel, because it counts by its place alone and
    // would hide what the finger does.
    GetInput().Move({1, 1});
    Step();
    EXPECT_FALSE(Ui().IsInputBlockedByUi());

    // The finger has an id of its own. Calls without an id move the pointer, so the two can be in
    // different places.
    constexpr int Finger = 1;
    GetInput().Press(middle, Finger);
    Step();
    EXPECT_TRUE(Ui().IsInputBlockedByUi());
    // The finger is still down near the middle of the panel, but the touch did not begin in this
    // frame, so it no longer counts.
    GetInput().Move(middle + Vec2(5, 0), Finger);
    Step();
    EXPECT_FALSE(Ui().IsInputBlockedByUi());

    GetInput().Release(middle, Finger);
    // Nothing is pressed any more: resting over the panel is enough for the pointer.
    GetInput().Move(middle);
    Step(2);
    EXPECT_TRUE(Ui().IsInputBlockedByUi()) << "the pointer counts wherever it is";
}

TEST_F(Screens, AScreenIsFrozenOrBlockedOnRequestAndMayKeepItsCanvasOffTheCamera) {
    const auto screen = Open<PlainUI>();
    EXPECT_EQ(screen->GetCanvas()->GetCamera(), &Ui().GetCamera());
    EXPECT_TRUE(screen->IsInteractable() && !screen->GetCanvasGroup());
    screen->SetInteractable(false);
    // The canvas group is made only when the screen is first frozen; until then there is none.
    EXPECT_FALSE(screen->IsInteractable() || !screen->GetCanvasGroup());

    // Off the panel, so that only a blocker over the whole screen can catch the pointer there.
    GetInput().Move({1, 1});
    screen->SetBlocked(true);
    // Blocking a screen twice must not add a second blocker: one panel and one blocker make 2
    // children.
    screen->SetBlocked(true);
    Step();
    EXPECT_EQ(screen->Owner().ChildCount(), 2) << "one blocker beside the panel";
    EXPECT_TRUE(Ui().IsInputBlockedByUi()) << "the blocker covers the whole screen";
    screen->SetBlocked(false);
    screen->SetBlocked(false);
    Step();
    EXPECT_FALSE(screen->IsBlocked() || Ui().IsInputBlockedByUi());

    // The first screen is still open and uses the interface camera, so the next Open has to make a
    // new screen from the rewritten template for this to hold.
    AddContent("PlainUI.json", R"({"Canvas": {}, "PlainUI": {"ignoreUiCamera": true}})");
    EXPECT_NE(Open<PlainUI>()->GetCanvas()->GetCamera(), &Ui().GetCamera());
}

TEST_F(Screens, TheGreenSkinHasItsOwnTemplatesForTheScreensItLists) {
    AddContent("Constants.json", R"({"$type": "Constants", "useGreenSkin": true})");
    AddContent("Localizations/ENH/Texts.json", "{}");
    // The list names PlainUI alone. It is therefore opened from the template below, known by its
    // child "Green", while SheetUI, which is not listed, opens although the skin is on.
    AddContent("UIConstants.json", R"({"$type": "UIConstants", "greenSkinUiKeys": ["PlainUI"]})");
    AddContent("GreenSkin/PlainUI.json", R"({"Canvas": {}, "PlainUI": {}, "children": [{"name": "Green"}]})");
    Await(Ui().PreloadUIResource<PlainUI>());
    EXPECT_TRUE(Assets().IsLoaded("PlainUI") && !Assets().IsLoaded("GreenSkin/PlainUI")) << "a preload takes no skin";
    EXPECT_TRUE(Open<PlainUI>()->Owner().FindBelow("Green"));
    EXPECT_TRUE(Open<SheetUI>());
}

TEST_F(Screens, AScreenAnnouncesItsLifeAndRefusesCityTapsWhileShown) {
    Journal journal;
    const auto screen = Open<PlainUI>();
    // A showing is announced only after the screen has stayed shown into a later frame, so the
    // journal is read after two steps. A hiding is announced at once.
    Step(2);
    EXPECT_EQ(journal.Take(), (Names{"show", "overlay hide"}));
    EXPECT_TRUE(AreCityTapsRefused());

    screen->Hide();
    EXPECT_FALSE(AreCityTapsRefused());
    // Looking a screen up leaves it hidden, whereas asking for it with GetUi, as the next line
    // does, shows it again.
    EXPECT_FALSE(Ui().TryGetUi<PlainUI>()->IsShown());
    EXPECT_TRUE(Await(Ui().GetUi<PlainUI>())->IsShown());
    Step(2);
    EXPECT_EQ(journal.Take(), (Names{"hide", "show"}));
    screen->Hide();
    screen->Show();
    screen->Hide();
    screen->Show();
    // Of the three hidings each is heard, but neither of the two showings between them, because
    // each was over before a frame had passed.
    screen->Hide();
    Step(2);
    EXPECT_EQ(journal.Take(), (Names{"hide", "hide", "hide"})) << "shown for less than a frame";
    screen->Show();

    // The screen was shown just before, without a frame in between, so no "show" comes ahead of
    // the "hide". The journal is read without a step, as a close announces everything at once.
    screen->CloseUI();
    // A second close of the same screen adds nothing to the journal.
    screen->CloseUI();
    EXPECT_EQ(journal.Take(), (Names{"hide", "closed", "overlay show"}));
    EXPECT_FALSE(AreCityTapsRefused() || Ui().IsUIOpened<PlainUI>());
}

// A listener of the hiding that closes the screen again is not heard as a second close.
TEST_F(Screens, AScreenClosedAgainFromItsOwnHidingClosesOnce) {
    Journal journal;
    const auto screen = Open<PlainUI>();
    struct Closer : ISubscriber<UIHideEvent> {
        Closer() { GlobalEventManager::Subscribe(*this); }
        void OnEvent(const UIHideEvent& event) override {
            ++heard;
            // The close that raised this event is still under way. The call must return without
            // hiding the screen again, or it would raise the same event without end.
            event.Ui->CloseUI();
        }
        int heard = 0;
    } closer;
    // Drops what the opening announced, so that only the close is compared.
    journal.Take();

    screen->CloseUI();
    EXPECT_EQ(closer.heard, 1);
    EXPECT_EQ(journal.Take(), (Names{"hide", "closed", "overlay show"}));
    EXPECT_FALSE(Ui().IsUIOpened<PlainUI>());
}

TEST_F(Screens, AScreenDestroyedFromOutsideLetsGoInSilence) {
    const auto screen = Open<PlainUI>();
    // Lets the announcements of the opening pass before the journal begins to listen.
    Step(2);
    Journal journal;
    // Destroying the object goes round CloseUI, so nothing is announced, but the refusal of city
    // taps and the entry in the list must still be given up.
    screen->Owner().Destroy();
    Step();
    EXPECT_EQ(journal.Take(), Names{});
    EXPECT_FALSE(AreCityTapsRefused());
    EXPECT_TRUE(Ui().IsNoOpenedUI());
}

TEST_F(Screens, EveryKindOfPopupArrivesInPlaceAndClosesByItsButton) {
    for (const char* direction : {"Left", "Down", "Fade", "Scale", "UpFade", "CustomAnimation", "None"}) {
        SCOPED_TRACE(direction);
        AuthorNote(direction);
        const auto note = Open<NoteUI>();
        EXPECT_FALSE(note->IsBlocked());
        // The popup's far corner has to meet the corner of the screen within half a pixel, which
        // holds only if the entrance ended at its full size and in its place.
        EXPECT_LT(glm::distance(note->Popup()->ScreenRect().Max(), GetScreen().Size()), 0.5f);
        EXPECT_EQ(GetPlatform().Prefs().GetString("env_current_ui"), "NoteUI");

        Tap(*note, "Close");
        // The exit, whatever its direction, has to be over within this time, and the object gone
        // with it. The stored name is cleared along with it.
        StepSeconds(0.2f);
        EXPECT_FALSE(note);
        EXPECT_EQ(GetPlatform().Prefs().GetString("env_current_ui"), "");
    }
}

TEST_F(Screens, APopupIsHeardArrivingAndLeavingUnlessItIsSilent) {
    for (const bool heard : {true, false}) {
        // A bool is formatted as true or false, which is also how JSON writes it.
        AddContent("NoteUI.json", fmt::format(R"({{"include": "Widgets/Popup",
            "NoteUI": {{"$use": "@screen.Popup", "sound": {}}}}})",
                                              heard));
        auto& sounds = sound::SoundManager::Instance();
        // The sound manager is shared by both rounds, and the second finds it ready.
        if (!sounds.IsInitialized())
            Await(sounds.Initialize());
        const auto note = Open<NoteUI>();
        EXPECT_EQ(sounds.IsPlaying(sound::SoundId::PopupOpen), heard);
        Tap(*note, "Close");
        // Read straight after the tap, since the sound goes with the start of the exit and not
        // with its end.
        EXPECT_EQ(sounds.IsPlaying(sound::SoundId::PopupClose), heard);
        // Long enough for the popup to leave and its sounds to end. A sound still playing from the
        // first round would make the silent popup of the second seem heard.
        StepSeconds(1);
    }
}

TEST_F(Screens, APopupStartsOffScreenInASmallWindowAndIsCancelledByItsDestruction) {
    AuthorNote("Left");
    const auto opening = Ui().GetOrCreateUiAsync<NoteUI>();
    // Stops in the first frame in which the popup is listed while its creation still waits for the
    // entrance. There it is seen at its starting place, left of the screen, and blocked.
    while (opening.IsPending() && !Ui().IsUIOpened<NoteUI>())
        Step();
    const auto note = Ui().TryGetUi<NoteUI>();
    EXPECT_LT(note->Popup()->ScreenRect().Center().x, 0);
    EXPECT_TRUE(note->IsBlocked());
    Ui().CloseAllOpenedUI();
    Step();
    // The entrance dies with its popup, and the creation that waited for it ends as cancelled
    // instead of staying pending.
    EXPECT_EQ(opening.Status(), TaskStatus::Cancelled);
}

TEST_F(Screens, CloseAllTakesHiddenPopupsAtOnceAndShownOnesAfterTheirExit) {
    const auto hidden = Open<NoteUI>();
    const auto shown = Open<SheetUI>();
    hidden->Hide();
    UIPopupBase::CloseAll();
    // No frame has run since the call: the hidden popup has nothing to play and is closed already,
    // while the shown one stays open until its exit is over.
    EXPECT_TRUE(hidden->IsClosed());
    EXPECT_FALSE(shown->IsClosed());
    StepSeconds(0.4f);
    EXPECT_FALSE(shown);
}

TEST_F(Screens, APopupHiddenByItsExitKeepsItsPlaceAndComesBackByItsEntrance) {
    auto& prefs = GetPlatform().Prefs();
    const auto note = Open<NoteUI>();
    const auto sheet = Open<SheetUI>();
    note->TweenOutAndHide();
    StepSeconds(0.4f);
    // Hidden by its exit, the popup still has its object and is not closed, so it can come back
    // later.
    EXPECT_TRUE(note && !note->IsShown() && !note->IsClosed());
    EXPECT_EQ(prefs.GetString("env_prev_ui"), "NoteUI");
    EXPECT_EQ(prefs.GetString("env_current_ui"), "SheetUI");

    // Emptied so that a second exit would be seen to write the name again.
    prefs.SetString("env_prev_ui", "");
    note->TweenOutAndHide();
    EXPECT_EQ(prefs.GetString("env_prev_ui"), "") << "a hidden popup has no exit";
    Await(note->TweenInAsync());
    EXPECT_TRUE(note->IsShown());
    // The fixture's template uses "Scale", so the entrance has to bring back the size that the
    // exit took away.
    EXPECT_EQ(note->Popup()->Owner().LocalScale(), Vec3(1));
}

TEST_F(Screens, EscapeClosesOnlyTheNewestPopupAndNotThroughACurtainOrABlocker) {
    const auto sheet = Open<SheetUI>();
    const auto note = Await(Ui().CreateUiAsync<NoteUI>({}));
    const auto escape = [this] {
        PressEscape();
        StepSeconds(0.4f);
    };

    const auto curtain = Open<CurtainUI>();
    // With the curtain open the key must reach neither popup.
    escape();
    curtain->CloseUI();
    EventSystemContainer::IncreaseBlockerCount("test");
    escape();
    // A blocker holds back taps as well as the key, so the popup's own button does nothing either.
    Tap(*note, "Close");
    // Two are taken off for the one put on above. A count below zero is set back to zero, so input
    // is on again afterwards.
    EventSystemContainer::DecreaseBlockerCount(2, "test");
    // Time enough for an exit to finish, had one of the presses held back been kept and played
    // now.
    StepSeconds(0.4f);
    ASSERT_TRUE(note);

    escape();
    EXPECT_TRUE(!note && sheet);
    // Each press closes one popup, the newer note first and then the sheet that was under it.
    escape();
    EXPECT_FALSE(sheet);
}

TEST_F(Screens, InputSwitchedBehindTheBlockersBackIsPutRightAtTheEndOfTheFrame) {
    const Handle<EventSystem> events = EventSystemContainer::GetEventSystem();
    ASSERT_TRUE(events);
    EventSystemContainer::IncreaseBlockerCount("test");
    // The blocker stays on for all three frames, so the switch must be undone in every one of them
    // and not only in the frame after the count changed.
    for (int frame = 0; frame < 3; ++frame) {
        events->SetEnabled(true);
        Step(1);
        EXPECT_FALSE(events->IsEnabled());
    }
    EventSystemContainer::DecreaseBlockerCount(1, "test");
    // The same holds the other way: with no blocker left, input that was switched off by hand is
    // switched on again.
    events->SetEnabled(false);
    Step(1);
    EXPECT_TRUE(events->IsEnabled());
}

TEST_F(Screens, TheCurtainIsSparedAndWaitsForItsBarBeforeItLifts) {
    const auto curtain = Open<CurtainUI>();
    Await(curtain->FadeIn());
    Ui().CloseAllOpenedUI();
    EXPECT_TRUE(Ui().IsNoOpenedUI());

    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{1});
    const Task<> lifting = curtain->FadeOut();
    // Progress falls back to 0 after the lift has begun. The bar must still run to its end, as the
    // text "100%" shows at the close of the test.
    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{0});
    Step(5);
    // Five frames on, the bar is still on its way and the curtain has not begun to fade.
    EXPECT_EQ(curtain->GetCanvasGroup()->Alpha(), 1);
    Await(lifting);
    EXPECT_EQ(curtain->GetCanvasGroup()->Alpha(), 0);
    EXPECT_EQ(TextOf(*curtain, "Percent"), "100%");
}

// Only the curtain's plain night crosses the scene: the train's picture never shows through it, nor it through the
// scene.
TEST_F(Screens, TheCurtainsPictureShowsOnlyWhileTheCurtainIsWhole) {
    const auto curtain = Open<CurtainUI>();
    const Handle<CanvasGroup> whole = curtain->GetCanvasGroup();
    const Handle<SceneObject> picture = curtain->Owner().FindBelow("Picture");
    ASSERT_TRUE(picture && picture->GetComponent<CanvasGroup>());
    const Handle<CanvasGroup> train = picture->GetComponent<CanvasGroup>();
    // Counts the frames in which the curtain was not whole.
    const auto expectApart = [&](const Task<>& fade, const char* when) {
        int open = 0;
        for (int frame = 0; fade.IsPending(); ++frame, Step(1)) {
            // While the curtain is whole the picture may have any strength, so these frames are
            // passed over. The loop still steps on from here.
            if (whole->Alpha() >= 1)
                continue;
            ++open;
            EXPECT_EQ(train->Alpha(), 0) << when << ", frame " << frame << ": the curtain at " << whole->Alpha();
        }
        // The callers ask for more than 10 such frames. A fade that jumped from one end to the
        // other would leave hardly any frame to check and pass unnoticed.
        return open;
    };
    EXPECT_GT(expectApart(curtain->FadeIn(), "falling"), 10) << "the curtain does not fade in";
    EXPECT_EQ(whole->Alpha(), 1);
    // The picture comes in only after the curtain has fallen, so it needs time beyond the awaited
    // fade.
    StepSeconds(0.5f);
    EXPECT_EQ(train->Alpha(), 1) << "the picture does not come in under a fallen curtain";
    // The next of two states that it hides together lowers it again: nothing shows through in between.
    const Task<> again = curtain->FadeIn();
    // A curtain that is already down has nothing to fade, so the task is done at once. Starting
    // over from 0 would show the scene for some frames.
    EXPECT_FALSE(again.IsPending());
    EXPECT_EQ(whole->Alpha(), 1);
    EXPECT_EQ(train->Alpha(), 1);

    // The lift waits for the loading bar, so without full progress the fade below would not begin.
    GlobalEventManager::Publish(session::GameStateLoadingProgressChanged{1});
    EXPECT_GT(expectApart(curtain->FadeOut(), "lifting"), 10) << "the curtain does not fade out";
    EXPECT_EQ(whole->Alpha(), 0);
}

TEST_F(Screens, EveryHintIsShownOnceACycleAndTheDotsRun) {
    const auto curtain = Open<CurtainUI>();
    // Collects the hints by their text, as that is all the screen shows. The keys give eight
    // texts, and the set's size sets the number of readings in a cycle.
    const std::set<std::string> authored = [] {
        std::set<std::string> texts;
        for (const char* key : {"furnace", "storm", "food", "homes", "away", "heroes", "train", "quests"})
            texts.insert(
                localization::LocalizationManager::Instance().GetText(fmt::format("gameloading.hint.{}", key)));
        return texts;
    }();
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::string> shown;
        std::set<std::string> dots;
        // There are as many readings as hints, so one shown twice in a cycle would leave another
        // out and the sets would differ. The second cycle has to bring them all again.
        for (size_t hint = 0; hint < authored.size(); ++hint) {
            shown.insert(TextOf(*curtain, "Hint"));
            dots.insert(curtain->Owner().FindBelow("Dots")->GetComponent<Text>()->GetText());
            // One hint stays for 2 seconds. The dots are read at the same pace, so their own cycle
            // must not fit evenly into it, or each reading would find the same text.
            StepSeconds(2);
        }
        EXPECT_EQ(shown, authored) << "cycle " << cycle;
        EXPECT_EQ(dots.size(), 3u) << "the dots stand still";
    }
}

} // namespace
} // namespace ember::ui
