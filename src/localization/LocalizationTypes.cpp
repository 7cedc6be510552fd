/*
 * Registers the component LocalizedText with the type registry.
 */
#include "localization/LocalizationTypes.h"

#include "base/TypeOf.h"
#include "localization/LocalizedText.h"

namespace ember::localization {

void RegisterLocalizationTypes() {
    RegisterTypes<LocalizedText>();
}

} // namespace ember::localization
