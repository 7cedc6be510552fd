/*
 * Registers the component types of the canvas, along with Text from the text module, in four calls
 * grouped by kind: basics, layout, controls and text. Graphic is abstract and is not among them.
 */
#include "engine/canvas/CanvasTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"

namespace ember::inline engine {

void RegisterCanvasTypes() {
    RegisterTypes<RectTransform, Canvas, CanvasGroup, ClipMask, EventSystem, Image>();
    RegisterTypes<Row, Column, Grid, LayoutElement, ContentSizeFitter>();
    RegisterTypes<Button, Slider, ScrollView, InputField, Dropdown>();
    RegisterTypes<Text>();
}

} // namespace ember::inline engine
