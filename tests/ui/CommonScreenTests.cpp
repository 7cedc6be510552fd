/*
 * Opens the common screens and widgets from their content and checks what a player would find
 * after taps, key presses and the passing of time. A test either opens a whole screen or has the
 * fixture build a small canvas from JSON, then reads labels, colours and positions back from the
 * objects. Content that a test replaces has to be added before the screen that reads it is opened.
 * Time moves only when a test steps it, so the waits between presses and checks are part of what
 * is tested.
 */
#include "base/Files.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "session/BuildSettings.h"
#include "session/Price.h"
#include "session/ResourcesHelper.h"
#include "support/UiTest.h"
#include "ui/BaseOrientationHandler.h"
#include "ui/UIConstants.h"
#include "ui/UIUtils.h"
#include "ui/screens/CommonMessageUI.h"
#include "ui/screens/GDPRUI.h"
#include "ui/screens/NoInternetUI.h"
#include "ui/screens/SettingsUI.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/PricePanel.h"
#include "ui/widgets/StateViews.h"
#include "ui/widgets/TooltipAnimator.h"
#include "ui/widgets/UIAnimator.h"
#include "ui/widgets/UIContainer.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace ember::ui {
namespace {

using localization::LocaleData;
using session::ItemId;
using testing::IsEmpty;

class Interface : public test::UiTest {
protected:
    // A canvas whose units are pixels, with these children.
    void Show(std::string_view children) {
        // The doubled braces come out as single ones, and the text lands inside the array: pass
        // objects separated by commas, without brackets around them.
        AddContent("Shown.json", fmt::format(R"({{"Canvas": {{}}, "children": [{}]}})", children));
        _root = session::ResourcesHelper::InstantiatePrefab("Shown");
        Step();
    }

    template <class T>
    Handle<T> Get(std::string_view path) const {
        // The object found is used unchecked, so the path must exist below the root.
        return _root->FindBelow(path)->GetComponent<T>();
    }

    // Empty until Show has run, so Get must come after it.
    Handle<SceneObject> _root;
};

// Shown before the tables load, so the consent carries its own texts; the links' labels stay in English.
TEST(Consent, HasItsOwnTextsInEachLanguage) {
    const ui::GDPRLocales english = ui::GDPRHelper::GetLocalizedGDPR(Language::EN);
    const ui::GDPRLocales russian = ui::GDPRHelper::GetLocalizedGDPR(Language::RU);
    EXPECT_EQ(english.Title, "Notice");
    EXPECT_EQ(english.Message, "Press OK to accept the Terms of Use and Privacy Policy");
    EXPECT_EQ(russian.Title, "Уведомление");
    EXPECT_EQ(russian.Message, "Нажмите \"ОК\", чтобы принять Условия использования и Политику конфиденциальности");
    for (const ui::GDPRLocales& texts : {english, russian}) {
        EXPECT_EQ(texts.Ok, "OK");
        EXPECT_EQ(texts.Privacy, "Privacy policy");
        EXPECT_EQ(texts.Terms, "Terms and conditions");
    }
}

TEST_F(Interface, SettingsRunTheirCommandsAndSurviveARestart) {
    auto settings = Open<SettingsUI>();
    // Each switch is tapped once, so the saved values checked below are the opposite of the
    // defaults: sound, music and notifications start on, the other three off.
    for (const char* row : {"Sound", "Music", "Notifications", "Celsius", "ConfirmGems", "LimitFps"})
        Tap(*settings, std::string(row) + "/Switch");
    // One tap moves one preset on and the fourth is back at Low, so the cycle has three members.
    // The automatic quality is not among them: choosing a preset turns it off.
    for (const char* preset : {"Low", "High", "Medium", "Low"}) {
        Tap(*settings, "Preset");
        EXPECT_EQ(TextOf(*settings, "Preset"), preset);
    }
    Tap(*settings, "Copy");
    EXPECT_EQ(GetPlatform().Clipboard(), Progress().UserId);

    RestartGame();
    // Taken after the restart, so the values are those that were saved and loaded again, not those
    // left in memory by the screen.
    const session::SettingsState& saved = Progress().SettingsState;
    // The negated "or" holds only if all four are off; the line after it needs all three to be on.
    EXPECT_FALSE(saved.Sound || saved.Music || saved.NotificationsEnabled || saved.AutoQuality);
    EXPECT_TRUE(saved.CelsiusTemperature && saved.ConfirmSpendingGems && saved.LimitFps);
    settings = Open<SettingsUI>();
    EXPECT_EQ(TextOf(*settings, "Sound/Switch/HandlerOff"), "Off");
    EXPECT_FALSE(settings->Owner().FindBelow("Sound/Switch/HandlerOn")->IsActiveSelf());
    EXPECT_EQ(TextOf(*settings, "Preset"), "Low");
}

TEST_F(Interface, SettingsShowTheBuildAndLeaveTheUnitToTheGreenSkin) {
    AddContent("Localizations/ENH/Texts.json", "{}");
    for (const bool green : {false, true}) {
        // Replaced before each opening, and the screen is closed at the end of each round, so the
        // second round opens it anew under the other skin.
        AddContent("Constants.json",
                   fmt::format(R"({{"$type": "Constants", "useGreenSkin": {}, "bundleVersionCode": 57}})", green));
        const auto settings = Open<SettingsUI>();
        EXPECT_EQ(settings->Owner().FindBelow("Celsius")->IsActiveSelf(), !green);
        EXPECT_EQ(TextOf(*settings, "Version"), std::string(session::BuildSettings::ApplicationVersion) + ":57");
        settings->CloseUI();
    }
}

TEST_F(Interface, AMessageClosesOnlyWhenItsCallbacksSaySo) {
    int answers = 0;
    int closes = 0;
    // The callbacks hold the counters by reference, so the counters must outlive both messages.
    // Neither callback closes its message, which is what the test relies on.
    const CommonMessageUIModel::Buttons buttons{{ButtonColorId::Yellow, {"yes", [&](CommonMessageUI&) { ++answers; }}}};
    auto message =
        Open<CommonMessageUI>(std::make_shared<CommonMessageUIModel>("attention", LocaleData("cancel"), buttons));
    EXPECT_EQ(TextOf(*message, "Buttons"), "Yes");
    Tap(*message, "Yellow");
    Tap(*message, "Yellow");
    // This message was given no callback for closing. Escape and a press on the veil therefore do
    // nothing, and its Close button stays hidden.
    PressEscape();
    Tap({5, 5});
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(message->IsClosed() || message->Owner().FindBelow("Close")->IsActiveSelf());
    // Nothing above has closed it, so it has to go explicitly before the second message opens.
    message->CloseUI();

    message = Open<CommonMessageUI>(std::make_shared<CommonMessageUIModel>("attention", LocaleData("cancel"), buttons,
                                                                           [&](CommonMessageUI&) { ++closes; }));
    // With a callback for closing, the button, the veil and Escape all lead to it, one call each,
    // which makes three. The message still stays, because the callback does not close it.
    Tap(*message, "Close");
    Tap({5, 5});
    PressEscape();
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(message->IsClosed());
}

TEST_F(Interface, TheNoInternetMessageHasOnlyItsOkButtonAndGoesByItOrByItsVeil) {
    auto message = Open<NoInternetUI>();
    EXPECT_FALSE(message->Owner().FindBelow("Close"));
    Tap(*message, "Ok");
    // Time for the closing to run its course; the handle turns empty once the screen is destroyed.
    StepSeconds(0.4f);
    EXPECT_FALSE(message);

    message = Open<NoInternetUI>();
    PressEscape();
    StepSeconds(0.4f);
    EXPECT_FALSE(message);
}

TEST_F(Interface, ButtonsShareOneDebounceAndSwitchTheirOwnStateViews) {
    // A path of "." means the object itself. Two entries of the label's colours match Off, to show
    // which one wins, and Inner has a state container of its own inside B's.
    Show(R"({"name": "A", "include": "Widgets/Button"},
        {"name": "B", "include": "Widgets/Button",
         "UniversalButton": {"stateViewContainer": ".", "enableState": "On", "disableState": "Off"},
         "StateViewContainer": {"states": ["On", "Off"]},
         "StateViewTextColor": {"target": "Label", "default": "#00FF00", "data": [
             {"includeStates": ["Off"], "color": "#FF0000"}, {"includeStates": ["Off"], "color": "#0000FF"}]},
         "children": [{"name": "Inner", "StateViewContainer": {"states": ["Off"]},
             "StateViewObjectActivate": {"target": ".", "data": [{"includeStates": ["Off"], "value": false}]}}]})");
    const auto a = Get<UniversalButton>("A");
    const auto b = Get<UniversalButton>("B");
    int presses = 0;
    b->OnClickEvent += [&](UniversalButton&) { ++presses; };
    a->Press();
    // Three frames after A's press B's is still swallowed, although B itself was not pressed
    // before: the last button clicked remains A.
    Step(3);
    b->Press();
    EXPECT_EQ(UniversalButton::LastClickedButtonId(), a->ButtonId());

    // Lets the shared debounce run out, so that the next press can fail only because B is
    // disabled.
    Step(10);
    b->SetEnabled(false);
    b->Press();
    EXPECT_EQ(presses, 0);
    // Red is the first of the two matching entries, so the first match wins over the blue one
    // after it.
    EXPECT_EQ(Get<Text>("B/Label")->GetColor(), (Color{1, 0, 0, 1}));
    // Inner would be switched off in the state Off, but it answers to its own container, which B's
    // change does not reach.
    EXPECT_TRUE(_root->FindBelow("Inner")->IsActiveSelf());

    b->SetEnabled(true);
    b->Press();
    // Exactly one: the two presses refused earlier were dropped, not kept for later.
    EXPECT_EQ(presses, 1);
    // No entry names On, so the label returns to its default, green.
    EXPECT_EQ(Get<Text>("B/Label")->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(Interface, APricePanelReplacesItsLinesAndMarksWhatIsLacking) {
    Show(R"({"name": "Price", "include": "Widgets/PricePanel"})");
    const auto texts = [this] {
        std::vector<std::string> shown;
        for (const Handle<Text>& label : _root->GetComponentsInChildren<Text>())
            shown.push_back(label->GetText());
        return shown;
    };
    session::CompoundPrice price;
    price.AddPriceItem({ItemId::Gem, 12345});
    price.AddPriceItem({ItemId::Energy, 0});
    Get<PricePanel>("Price")->Initialize(price, true);
    // Two items give three labels: the 12345 gems, which are lacking, show their shortened amount
    // twice, while a cost of zero cannot be lacking and shows once.
    EXPECT_EQ(texts(), (std::vector<std::string>{"12.3K", "12.3K", "0"}));
    // The second call must clear the lines of the first. 9999 is written in full where 12345 was
    // shortened, and without the marking its amount stands once.
    Get<PricePanel>("Price")->Initialize(session::Price(ItemId::Gem, 9999), false);
    EXPECT_EQ(texts(), std::vector<std::string>{"9999"});

    // Its line's template goes with it.
    _root->FindBelow("Price")->DestroyNow();
    // Searches all scenes and inactive objects too, since a template left behind need not be
    // active or lie under the panel.
    EXPECT_THAT(Scenes().FindComponents<PriceItemUI>(Inactive::Include), IsEmpty());
}

TEST_F(Interface, WhatTheContentLacksIsLeftOut) {
    // Starts from the real content and cuts out the blue button, both its entry in the list of
    // buttons and its object.
    std::string message = ReadFile("content/CommonMessageUI.json");
    for (const std::string_view blue : {R"(["Blue", "Blue"], )", R"({"name": "Blue", "include": "Widgets/Button"},)"}) {
        // If the content is ever laid out differently, the test stops here with a clear failure;
        // erasing at npos would throw instead.
        ASSERT_NE(message.find(blue), std::string::npos);
        message.erase(message.find(blue), blue.size());
    }
    AddContent("CommonMessageUI.json", message);
    // Gem is the only item known here, so the price in Energy further down has no icon to find.
    AddContent("Configs/ItemsConfig.json",
               R"({"$type": "ItemsConfig", "items": {"Gem": {"id": "Gem", "icon": "Icons/Gem", "name": "item.gem"}}})");

    const auto ignore = [](CommonMessageUI&) {};
    // Blue is asked for but has no button in the content: it is skipped, and Yellow still appears.
    const CommonMessageUIModel::Buttons buttons{{ButtonColorId::Blue, {"cancel", ignore}},
                                                {ButtonColorId::Yellow, {"yes", ignore}}};
    const auto shown =
        Open<CommonMessageUI>(std::make_shared<CommonMessageUIModel>("attention", LocaleData("cancel"), buttons));
    EXPECT_EQ(TextOf(*shown, "Buttons"), "Yes");

    Show(R"({"name": "Price", "include": "Widgets/PricePanel"})");
    Get<PricePanel>("Price")->Initialize(session::Price(ItemId::Energy, 5), false);
    const auto icons = _root->GetComponentsInChildren<Image>();
    // A missing icon hides the image but not the amount, which is checked next.
    EXPECT_TRUE(std::ranges::none_of(icons, [](const Handle<Image>& icon) { return icon->IsActiveAndEnabled(); }));
    EXPECT_EQ(_root->GetComponentInChildren<Text>()->GetText(), "5");
}

TEST_F(Interface, ATooltipLeavesAtAPressOutsideOrAfterItsDelay) {
    Show(R"({"name": "Tip", "include": "Widgets/Tooltip", "RectTransform": {"anchor": "Center", "size": [200, 0]}})");
    const auto tip = Get<TooltipAnimator>("Tip");
    tip->Initialize();
    Await(tip->ShowTooltipAsync());
    // A press on the tooltip itself must leave it fully opaque; the press in the corner is the one
    // that dismisses it.
    Tap(tip->GetRectTransform().ScreenRect().Center());
    EXPECT_EQ(Get<CanvasGroup>("Tip")->Alpha(), 1);
    Tap({5, 5});
    StepSeconds(0.2f);
    EXPECT_FALSE(tip->IsShown());

    Await(tip->ShowTooltipAsync());
    // Counted from the end of the showing: still up after 2.9 seconds, and gone by 3.3 with its
    // fade included.
    StepSeconds(2.9f);
    EXPECT_EQ(tip->GetState(), TooltipAnimator::State::SHOWN);
    StepSeconds(0.4f);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(Interface, ANewHighlightReplacesTheOldAndEndsUnlessItLoops) {
    Show(R"({"name": "A"}, {"name": "B"})");
    const Template* frame = UIConstants::Instance().AdvisorHighlightFrame;
    const Handle<SceneObject> targets[] = {_root->Find("A"), _root->Find("B")};
    const auto frames = [this] { return _root->GetComponentsInChildren<HighlightFrameView>().size(); };
    // Looped, so it is still there after a second, five times the 0.2 given.
    HighlightFrameView::Initialize(frame, targets[0], 0.2f, true, 0.1f);
    StepSeconds(1);
    EXPECT_EQ(frames(), 1u);
    // Two targets and no loop. At 0.4 seconds there are two frames and not three, so the looping
    // one has been replaced; at 0.6 the 0.5 are over and both are gone.
    HighlightFrameView::Initialize(frame, targets, 0.5f);
    StepSeconds(0.4f);
    EXPECT_EQ(frames(), 2u);
    StepSeconds(0.2f);
    EXPECT_EQ(frames(), 0u);
}

TEST_F(Interface, AssembledScreensSlideGuardTheirVeilAndUnmirror) {
    Show(R"({"name": "Veil", "Image": {"color": "#FF0000"}, "Button": {}, "UIVeil": {"button": ".", "image": "."}},
        {"name": "Side", "RectTransform": {"size": 10}, "scale": [-1, 1, 1],
         "UIAnimator": {"panels": [[".", "LeftToCenter"]]}, "children": [{"name": "Word", "NonMirrored": {}}]})");
    // The parent is mirrored by -1, and the child's own -1 cancels it: the product is 1 and the
    // word reads the right way round.
    EXPECT_EQ(_root->FindBelow("Word")->LocalScale(), Vec3(-1, 1, 1));
    // The task is finished on return, yet the panel has only been put at its start, 1.1 screen
    // widths to the left: -1100 on a screen 1000 wide. The slide itself runs in the steps below,
    // which end with the panel at zero.
    EXPECT_FALSE(Get<UIAnimator>("Side")->Show({}, {}).IsPending());
    EXPECT_FLOAT_EQ(Get<RectTransform>("Side")->AnchoredPosition().x, -1.1f * GetScreen().Size().x);

    int clicks = 0;
    const auto veil = Get<UIVeil>("Veil");
    veil->OnClick = [&] { ++clicks; };
    // Of the two taps, one before the 0.3 seconds and one after, a single one may count.
    Tap({5, 5});
    StepSeconds(0.3f);
    Tap({5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Get<RectTransform>("Side")->AnchoredPosition(), Vec2(0));

    // The hiding is interrupted after three frames. If its fade went on writing, the veil would
    // end up below full opacity.
    veil->Hide().Forget();
    Step(3);
    veil->Show({}, true).Forget();
    StepSeconds(0.3f);
    EXPECT_EQ(Get<Image>("Veil")->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(Interface, AnOrientationHandlerFollowsTheScreenWhileEnabled) {
    struct Handler : BaseOrientationHandler<char> {
        Handler() { _vertical = 'V', _horizontal = 'H'; }
        // Appends two characters a call, the markup in use and then the hidden one, so the string
        // can be read in pairs.
        void HandleOrientation() override { seen += {Markup(), HiddenMarkup()}; }
        std::string seen;
    };
    const auto handler = SceneObject::Create("Handler")->AddComponent<Handler>();
    GetScreen().Resize(600, 600);
    GlobalEventManager::Publish(session::OrientationChangedEvent{});
    GlobalEventManager::Publish(session::OrientationChangedEvent{});
    handler->SetEnabled(false);
    GlobalEventManager::Publish(session::OrientationChangedEvent{});
    // Read it as VH, HV, HV: the first pair comes from enabling on the upright screen, the other
    // two from the two events after the resize. The event sent while disabled adds nothing.
    EXPECT_EQ(handler->seen, "VHHVHV") << "a square screen is a landscape one";
}

TEST_F(Interface, UtilitiesFormatScaleAndMeasure) {
    std::string forms;
    // The form follows the last digit, as in Russian: 1, 21 and 101 take the first, 2 and 24 the
    // second. 11, 14 and 111 take the third despite their last digits, as do 0, 5 and -1.
    for (const int count : {1, 21, 101, 2, 24, 0, 5, 11, 14, 111, -1})
        forms += UIUtils::GetForm(count, "a", "b", "c");
    EXPECT_EQ(forms, "aaabbcccccc");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; this format drops the hour.
    EXPECT_EQ(UIUtils::SecondsDurationToFormatMinSec(3725), "02:05");
    // 90061 seconds are 25 hours, 1 minute and 1 second; the hours run past 24 and are not turned
    // into days.
    EXPECT_EQ(UIUtils::SecondsDurationToFormatTotalHourMinSec(90061), "25:01:01");

    Show(R"({"name": "Label", "Text": {"text": "<b>Да</b> нет"}})");
    Text& label = *Get<Text>("Label");
    // The tags are not part of the text that is searched, and the first word must lie to the left
    // of the second.
    EXPECT_LT(UIUtils::GetSubstringWorldRect(label, "Да").Center().x, UIUtils::GetSubstringWorldRect(label, "н").x);
    EXPECT_THROW(UIUtils::GetSubstringWorldRect(label, "?"), ArgumentError);

    GetScreen().Resize(720, 1280);
    EXPECT_EQ(UIScaler::UIScale(1, 1, UIScaleModes::None), 0.5f);
    GetScreen().SetDpi(320);
    // The same request on the same pixels gives another scale once the density is set, so both
    // count.
    EXPECT_EQ(UIScaler::UIScale(1, 1, UIScaleModes::None), 0.5625f);
    // At a scale of 2, 360 units fill the 720 pixels of the width exactly.
    EXPECT_EQ(UIScaler::UIScale(360, 320, UIScaleModes::ScaleAsUIAndFitToScreen, true), 2);
}

} // namespace
} // namespace ember::ui
