#pragma once

#include "foundation/Language.h"

namespace ember::localization {

// The player's language is now another. Its texts are still to be loaded.
struct LanguageChangedEvent {
    Language language;
};

// Every provider has loaded the new language.
struct LanguageChangeAppliedEvent {};

} // namespace ember::localization
