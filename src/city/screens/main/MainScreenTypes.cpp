/*
 * Hands the component classes of the main city screen and its notification cards to RegisterTypes,
 * in three groups. Several of these classes hold handles to types that their own headers only
 * forward-declare, such as Animator, Slider and Text, so the full definitions are included here,
 * where the templates are instantiated.
 */
#include "base/TypeOf.h"
#include "city/CityTypes.h"
#include "city/screens/main/CitizensPanel.h"
#include "city/screens/main/CityMainUI.h"
#include "city/screens/main/CounterBadge.h"
#include "city/screens/main/CurrencyPanel.h"
#include "city/screens/main/DisasterPanel.h"
#include "city/screens/main/EnergyPanel.h"
#include "city/screens/main/MainButtonsPanel.h"
#include "city/screens/main/NeedsUI.h"
#include "city/screens/main/SimpleTextNotificationPanel.h"
#include "city/screens/main/TemperaturePanel.h"
#include "city/screens/notifications/CityNotificationPanel.h"
#include "city/screens/notifications/CityNotificationsPanel.h"
#include "city/view/CityWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

// A class is registered here only if a list names it. FrozenFxSettings, a plain struct inside
// TemperaturePanel, is in none.
void RegisterMainScreenTypes() {
    RegisterTypes<CityMainUI, NeedsUI, CitizensPanel, CounterBadge, CurrencyPanel, DisasterPanel, EnergyPanel>();
    RegisterTypes<MainButtonsPanel, SimpleTextNotificationPanel, TemperaturePanel>();
    RegisterTypes<CityNotificationPanel, CityNotificationsPanel>();
}

} // namespace ember::city
