/*
 * Passes the interface's component classes to RegisterTypes, starting with the effects, which have
 * a function of their own. Each class is named as a template argument, so its header has to be
 * included here. The calls are grouped by kind for the reader, and a class left out of both
 * functions is not registered by either.
 */
#include "ui/UiTypes.h"

#include "base/TypeOf.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/EventSystemContainer.h"
#include "ui/UIConstants.h"
#include "ui/UIPopupBase.h"
#include "ui/effects/UiFlyIcon.h"
#include "ui/screens/CommonMessageUI.h"
#include "ui/screens/CurtainUI.h"
#include "ui/screens/DaytimeUI.h"
#include "ui/screens/GDPRUI.h"
#include "ui/screens/GameLoadingUI.h"
#include "ui/screens/NoInternetUI.h"
#include "ui/screens/SettingsUI.h"
#include "ui/widgets/CanvasSortOrderController.h"
#include "ui/widgets/CheatWidgets.h"
#include "ui/widgets/CurvedText.h"
#include "ui/widgets/ExtendedContentSizeFitter.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/PricePanel.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/ResourceAddedFx.h"
#include "ui/widgets/SafeArea.h"
#include "ui/widgets/ScrollHelpers.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/SmallAnimations.h"
#include "ui/widgets/StateViews.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/TooltipAnimator.h"
#include "ui/widgets/UIAnimator.h"
#include "ui/widgets/UIContainer.h"
#include "ui/widgets/UiAttachTarget.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {

void RegisterUiTypes() {
    // Not everything under effects/ is covered by this call: UiFlyIcon has its header there but is
    // listed further down.
    RegisterEffectTypes();
    RegisterTypes<ResourceAddedFx>();
    // Base classes are listed beside the concrete ones. UiBase, for example, describes serial
    // fields of its own and names UIElement as its base.
    RegisterTypes<ClickHandler, EventSystemContainer, UIConstants, UIElement, UiBase, UIPopupBase>();
    RegisterTypes<CommonMessageUI, CurtainUI, GameLoadingFake, GameLoadingUI, GDPRUI, NoInternetUI, SettingsUI>();
    RegisterTypes<NonMirrored, PriceItemUI, PricePanel, TooltipAnimator, TouchZone, UIAnimator, UIContainer, UIVeil>();
    RegisterTypes<DaytimeRoutineView, DaytimeUI>();
    RegisterTypes<AutoScrollToSelectedButton, DisableScrollWhenFits, UiFlyIcon>();
    RegisterTypes<FilterEffect, UiAutoRotateAnimation, UiHighlight, UiPositionAnimator>();
    // No condition guards the cheat widgets, so they are registered wherever this function runs.
    RegisterTypes<Cheat1Btn1Input, Cheat2Btn1Dropdown, Cheat2Btn1Input, CheatBigDoubleInput, CheatBtn,
                  CheatBtnToggleColor, CheatButtonWithValue, CheatText>();
    RegisterTypes<HighlightFrameView, ToggleComponent, UniversalButton>();
    RegisterTypes<StateViewContainer, StateViewObjectActivate, StateViewTextColor, StateViewTextStyle>();
    RegisterTypes<CanvasSortOrderController, ExtendedContentSizeFitter, ProgressBarFilled, ProgressBarSliced>();
    // A new widget goes into one of these lists together with its include above.
    RegisterTypes<SafeAreaCanvas, SafeAreaRect, SimpleListUI, TextCircleCurve, TextCurve, UiAttachTarget>();
}

} // namespace ember::ui
