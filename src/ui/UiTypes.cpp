#include "ui/UiTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "ui/widgets/CanvasSortOrderController.h"
#include "ui/widgets/CurvedText.h"
#include "ui/widgets/ExtendedContentSizeFitter.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SafeArea.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UiAttachTarget.h"

namespace ember::ui {

void RegisterUiTypes() {
    RegisterTypes<CanvasSortOrderController, ExtendedContentSizeFitter, ProgressBarFilled, ProgressBarSliced>();
    RegisterTypes<SafeAreaCanvas, SafeAreaRect, SimpleListUI, TextCircleCurve, TextCurve, UiAttachTarget>();
}

} // namespace ember::ui
