/*
 * Loads the shared interface constants from the asset catalogue by a fixed key, and gives text one
 * of two named highlight styles.
 */
#include "ui/UIConstants.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/text/RichText.h"

namespace ember::ui {

const UIConstants& UIConstants::Instance() {
    return Assets().Load<UIConstants>("UIConstants");
}

std::string UIConstants::MakeRedStyledText(std::string_view text) {
    return MakeStyledText(text, "Highlight Bad");
}

std::string UIConstants::MakeGreenStyledText(std::string_view text) {
    return MakeStyledText(text, "Highlight Good");
}

} // namespace ember::ui
