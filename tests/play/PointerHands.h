#pragma once

#include "balance/Player.h"
#include "drive/Driver.h"

#include <optional>
#include <string_view>

namespace ember::city {
class CityCore;
class CityViewModel;
} // namespace ember::city

namespace ember::test {

// Presses as a person does: closes what is in the way, finds the building in the world, and presses on its sheet.
// It reads the game only to find its way; every change is made by a tap.
class PointerHands final : public Hands {
public:
    explicit PointerHands(drive::Driver& driver) : _driver(driver) {}

    bool LevelUp(city::BuildingViewModel& building) override;
    bool BuyUpgrade(city::BuildingViewModel& building, city::BuildingUpgradeViewModel& upgrade) override;
    bool Hire(city::BuildingViewModel& building) override;
    bool Dismiss(city::BuildingViewModel& building) override;
    bool SwitchOvertime(city::BuildingViewModel& building) override;
    bool SwitchTurbo(city::TrainViewModel& train) override;
    bool TrainHero(city::CityHeroViewModel& hero) override;

    // Brings up the building's sheet: through the arrows from a neighbour's, or by a tap on it in the world. A building
    // that cannot be reached so is a failure.
    void Open(const city::BuildingViewModel& building);

    // Closes whatever the game has put up over the city.
    void Tidy();

    void CloseSheet();

    // Taps the very point of the screen that a hit test was made at, in the screen's own coordinates, whose y is up.
    void TapAt(Vec2 screenPoint);

    static city::CityViewModel& Town();

    static city::CityCore& Core();
    // A drag of the city by that much from about there, from the top left: as a player does, it begins beside a
    // widget that floats over the city rather than on it, and ends inside the screen.
    static void DragCity(drive::Driver& driver, Vec2 from, Vec2 by);
    // The building whose sheet is up, if any.
    static const city::BuildingViewModel* ShownBuilding();

private:
    // Looks for the building from afar, and drags the city to bring it nearer the middle, before tapping it: from the
    // land far out, that takes a few drags.
    void TapInWorld(const city::BuildingViewModel& building);

    // The point nearest this one, from the top left, where a press meets no part of the interface.
    static Vec2 ClearOfInterface(Vec2 point);
    // A point of the screen where a press meets this building first, and no part of the interface.
    static std::optional<Vec2> PointOn(const city::BuildingViewModel& building);

    // Taps the control of that name, or the one below the nth of them, once it has come to rest. A sheet is
    // scrolled to bring it into sight. Nothing is pressed where its `refused` twin stands instead, as a price that
    // went out of reach while the sheet came up.
    bool Press(std::string_view name, ptrdiff_t nth = 0, std::string_view below = {}, std::string_view refused = {});

    drive::Driver& _driver;
};

} // namespace ember::test
