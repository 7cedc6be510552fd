#pragma once

#include "engine/Math.h"
#include "engine/assets/Asset.h"

#include <vector>

namespace ember::inline engine {
class Sprite;
class Template;
} // namespace ember::inline engine

namespace ember::ui {

// The values that many screens share, authored in content/UIConstants.json.
class UIConstants : public Asset {
public:
    // Where the interface's camera stands: far from anything in the world.
    static constexpr Vec3 UIPosition{0, -10000, 0};
    static constexpr float UiCameraDistance = 1;

    static const UIConstants& Instance();

    // For amounts that the player lacks, and has. Like `MakeStyledText`, both begin with a space.
    static std::string MakeRedStyledText(std::string_view text);
    static std::string MakeGreenStyledText(std::string_view text);

    Color BlackVeil;
    Color TextCompleteWhite;
    Color TextIncompleteGrey;
    float BottomPanelTweenInDuration = 0.4f;
    // Templates for `HighlightFrameView`.
    const Template* AdvisorHighlightFrame = nullptr;
    const Template* AdvisorHighlightFrameDark = nullptr;
    const Sprite* DurationIcon = nullptr;
    const Sprite* OverworkStatusIcon = nullptr;
    const Sprite* HungryStatusIcon = nullptr;
    const Sprite* ColdStatusIcon = nullptr;
    const Sprite* WarmIcon = nullptr;
    // The keys of the screens that have a second template under "GreenSkin/".
    std::vector<std::string> GreenSkinUiKeys;
    DESCRIBE(UIConstants, Asset, BlackVeil, TextCompleteWhite, TextIncompleteGrey, BottomPanelTweenInDuration,
             AdvisorHighlightFrame, AdvisorHighlightFrameDark, DurationIcon, OverworkStatusIcon, HungryStatusIcon,
             ColdStatusIcon, WarmIcon, GreenSkinUiKeys);
};

} // namespace ember::ui
