#pragma once

#include "city/root/CityCoreTest.h"
#include "city/screens/main/CityMainUI.h"
#include "engine/text/Text.h"
#include "shop/store/InappManager.h"
#include "shop/store/TestStore.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

// The main screen over the fixture city. Paths begin anywhere below the screen.
class MainScreenTest : public CityCoreTest {
protected:
    // The purses lead to the shop, which sells through the store as in the game.
    MainScreenTest() { session::GameSession::AddManager<shop::InappManager>(std::make_shared<shop::TestStore>()); }

    static ui::UiManager& Ui() { return session::GameSession::GetUiManager(); }
    static CityMainUI& Hud() { return *Ui().TryGetUi<CityMainUI>(); }

    static SceneObject& Part(std::string_view path) { return *Hud().Owner().FindBelow(path); }
    static bool Shows(std::string_view path) { return Part(path).IsActiveInHierarchy(); }
    static std::string TextOf(std::string_view path) { return Part(path).GetComponent<Text>()->GetText(); }

    // Goes on until the buttons will take another press.
    void Press(std::string_view path) {
        Part(path).GetComponent<ui::UniversalButton>()->Press();
        StepSeconds(0.4f);
    }
};

} // namespace ember::city
