#include "play/PointerHands.h"

#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/screens/building/BuildingSheet.h"
#include "city/simulation/Citizen.h"
#include "city/view/CameraController.h"
#include "city/view/InputController.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "drive/ScreenQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "session/GameSession.h"
#include "tutorial/ui/TutorUIBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <ranges>

namespace ember::test {

using namespace city;

namespace {

// The pixel, counted from the top, whose middle is this point of the screen, counted from the bottom: the press then
// comes down on the very point that was found clear, and not half a pixel off it on an edge.
// A point in the outermost half pixel of the screen, such as the middle of a control cut to a pixel's strip at an
// edge, still stands on the screen's outermost pixels.
// Whether a press on the named control would reach it: a frame or a veil over the sheet may hold it.
bool CanPress(std::string_view name) {
    const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
    return !found.empty() && drive::TapPoint(*found.front()).has_value();
}

Vec2 PixelAt(Vec2 point) {
    const Vec2 size = GetScreen().Size();
    return glm::clamp(Vec2(point.x - 0.5f, size.y - point.y - 0.5f), Vec2(0), size - 1.0f);
}

} // namespace

bool PointerHands::LevelUp(BuildingViewModel& building) {
    const bool isSite = !building.Has(BuildingState::Built);
    Open(building);
    return isSite ? Press("ConstructionUI/Build", 0, {}, "ConstructionUI/CannotBuild")
                  : Press("LevelUp/Build", 0, {}, "LevelUp/CannotBuild");
}

bool PointerHands::BuyUpgrade(BuildingViewModel& building, BuildingUpgradeViewModel& upgrade) {
    // The sheet lists only the upgrades that can still go further.
    ptrdiff_t slot = 0;
    for (const auto& earlier :
         building.Upgrades() | std::views::take_while([&](const auto& it) { return it.get() != &upgrade; }))
        slot += !earlier->MaxLevel().Value();
    Open(building);
    return Press("Upgrades/List/Upgrade", slot, "Deal/Buy", "Deal/CannotBuy");
}

bool PointerHands::Hire(BuildingViewModel& building) {
    const auto isFree = [](const auto& citizen) {
        return !citizen->Work().Value() && citizen->Model().Home() && citizen->Model().Has(CitizenStatus::Alive);
    };
    const CityViewModel& town = Town();
    if (!building.HasVacantWorkplace() || std::ranges::none_of(town.Citizens(), isFree))
        return false;
    Open(building);
    return Press("Workers/Hire");
}

bool PointerHands::Dismiss(BuildingViewModel& building) {
    const auto& workers = building.AssignedWorkers();
    if (std::none_of(workers.begin(), workers.end(), [](const auto& worker) { return worker != nullptr; }))
        return false;
    Open(building);
    return Press("Workers/Dismiss");
}

bool PointerHands::SwitchOvertime(BuildingViewModel& building) {
    Open(building);
    return Press("Overtime/Switch");
}

bool PointerHands::SwitchTurbo(TrainViewModel& train) {
    Open(train);
    return Press("Turbo/Switch");
}

bool PointerHands::TrainHero(CityHeroViewModel& hero) {
    CloseSheet();
    _driver.Tap("CityMainUI/Heroes");
    const std::string card = "AllHeroesUI/Unlocked/" + hero.Balance().Name();
    _driver.Await(card);
    _driver.Tap(card);
    const bool pressed = Press("HeroUI/LevelUp");
    for (const char* screen : {"HeroUI", "AllHeroesUI"}) {
        _driver.Tap(fmt::format("{}/Header/Close", screen));
        _driver.AwaitGone(screen);
    }
    return pressed;
}

void PointerHands::Open(const BuildingViewModel& building) {
    Tidy();
    for (int attempt = 0; attempt < 4 && ShownBuilding() != &building; ++attempt) {
        const BuildingViewModel* shown = ShownBuilding();
        if (shown && shown->Has(BuildingState::Built) && building.Has(BuildingState::Built) &&
            CanPress("BuildingUI/Next")) {
            for (size_t step = 0;
                 step < Town().Buildings().size() && ShownBuilding() != &building && CanPress("BuildingUI/Next");
                 ++step) {
                _driver.Tap("BuildingUI/Next");
                _driver.Wait(0.5);
            }
            continue;
        }
        CloseSheet();
        TapInWorld(building);
        // Somebody may walk in front of it as the finger comes down: then it is tried again.
        for (int frame = 0; frame < 10 && !ShownBuilding(); ++frame)
            _driver.Wait(0.3);
        _driver.Wait(0.8);
    }
    if (ShownBuilding() != &building)
        throw drive::DriveError("the sheet of {} does not open", building.Name());
}

void PointerHands::Tidy() {
    for (const char* button : {"OfflineReportUI/Claim", "TrainLevelUpInfoUI/Header/Close", "NewHeroUI/Welcome",
                               "RewardsUI/Header/Close", "GachaClaimRewardUI/Collect", "FreeEnergyUI/Claim"}) {
        if (_driver.IsVisible(button)) {
            _driver.Await(button);
            _driver.Tap(button);
            _driver.Wait(1);
        }
    }
}

void PointerHands::CloseSheet() {
    Tidy();
    // A tutorial's words that come up over the sheet, as night falls, take every tap until they are tapped away, a
    // step at a time.
    for (int step = 0; step < 6 && ShownBuilding(); ++step) {
        std::optional<std::string> words;
        for (const Handle<tutorial::TutorUIBase>& window : Scenes().FindComponents<tutorial::TutorUIBase>())
            if (window->IsActiveAndEnabled() && _driver.IsVisible(window->Owner().Name() + "/Tap"))
                words = window->Owner().Name() + "/Tap";
        if (!words)
            break;
        _driver.Await(*words);
        _driver.Tap(*words);
        _driver.Wait(1);
    }
    if (ShownBuilding()) {
        _driver.PressKey(Key::Escape);
        _driver.WaitUntil([&] { return !ShownBuilding(); }, "the sheet to close");
        // The main screen comes back, and a tap on the city must not meet it on its way.
        _driver.Await("CityMainUI/Heroes");
    }
}

CityViewModel& PointerHands::Town() {
    return Core().ViewModel();
}

CityCore& PointerHands::Core() {
    const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst();
    if (!core || !core->HasSimulation())
        throw drive::DriveError("no city is running");
    return *core;
}

void PointerHands::TapInWorld(const BuildingViewModel& building) {
    // A site is pressed on the hammer over it, as a player does: its ground lies low beside its neighbours, whose
    // walls can take a press meant for it. The hammer is looked for again after each move of the camera, which may
    // have brought it into view.
    const auto pressHammer = [&] {
        const std::string hammer = fmt::format("CityMainUI/CityWidgets/{}Widget/Site/Build", building.Name());
        if (building.Has(BuildingState::Built))
            return false;
        const std::vector<Handle<SceneObject>> found = drive::FindActive(hammer);
        if (found.empty() || !drive::TapPoint(*found.front()))
            return false;
        _driver.Tap(hammer);
        return true;
    };
    if (pressHammer())
        return;
    std::optional<Vec2> point = PointOn(building);
    for (int look = 0; look < 12 && !point; ++look) {
        const Vec2 size = GetScreen().Size();
        // Out first, for a wider view; then, should the land's tooltips stand over it there, in close, where they
        // cover less of it.
        if (look == 0 || look == 6) {
            _driver.Wheel(look == 0 ? -30 : 60);
        } else {
            const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(
                drive::FindActive("City/" + building.Name()).at(0)->Position());
            const Vec2 shift = glm::clamp(size / 2.f - Vec2(at), -size * 0.3f, size * 0.3f);
            DragCity(_driver, size / 2.f, Vec2(shift.x, -shift.y));
        }
        _driver.Wait(1.5);
        if (pressHammer())
            return;
        point = PointOn(building);
    }
    if (!point)
        throw drive::DriveError("{} cannot be reached", building.Name());
    TapAt(*point);
}

void PointerHands::TapAt(Vec2 screenPoint) {
    _driver.Tap(PixelAt(screenPoint));
}

Vec2 PointerHands::ClearOfInterface(Vec2 point) {
    const float height = GetScreen().Size().y;
    for (float reach = 0; reach <= 200; reach += 25)
        for (const Vec2& way : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)}) {
            const Vec2 at = point + way * reach;
            const bool inside = at.x >= 1 && at.y >= 1 && at.x < GetScreen().Size().x - 1 && at.y < height - 1;
            if (inside && !Canvases().HitTest(Vec2(at.x, height - at.y)))
                return at;
        }
    return point;
}

void PointerHands::DragCity(drive::Driver& driver, Vec2 from, Vec2 by) {
    const Vec2 start = ClearOfInterface(from);
    driver.Drag(start, glm::clamp(start + by, Vec2(1), GetScreen().Size() - Vec2(1)));
}

std::optional<Vec2> PointerHands::PointOn(const BuildingViewModel& building) {
    const std::vector<Handle<SceneObject>> found = drive::FindActive("City/" + building.Name());
    const std::optional<Rect> rect = found.empty() ? std::nullopt : drive::VisibleRect(*found.front());
    if (!rect)
        return std::nullopt;
    constexpr int Steps = 9;
    for (int row = 1; row < Steps; ++row) {
        for (int column = 1; column < Steps; ++column) {
            // The centre of a pixel, as the driver presses one.
            const Vec2 point =
                glm::floor(rect->Min() + rect->Size() * Vec2(column, Steps - row) / float(Steps)) + Vec2(0.5f);
            if (Canvases().HitTest(point))
                continue;
            const Ray ray = Core().GetCamera()->GetCamera().ScreenPointToRay(point);
            const Handle<IInteractableEntity> tapped = InputUtils::FindTapped(ray);
            if (tapped && tapped->Entity() && tapped->Entity()->GetSceneObject().IsChildOf(*found.front()))
                return point;
        }
    }
    return std::nullopt;
}

const BuildingViewModel* PointerHands::ShownBuilding() {
    for (const Handle<BuildingSheet>& sheet : Scenes().FindComponents<BuildingSheet>()) {
        if (sheet->IsActiveAndEnabled() && sheet->GetBuilding())
            return sheet->GetBuilding().get();
    }
    return nullptr;
}

bool PointerHands::Press(std::string_view name, ptrdiff_t nth, std::string_view below, std::string_view refused) {
    const BuildingViewModel* shown = ShownBuilding();
    const auto findAs = [&](std::string_view own) -> Handle<SceneObject> {
        if (below.empty()) {
            const std::vector<Handle<SceneObject>> found = drive::FindActive(own);
            return nth < std::ssize(found) ? found[nth] : Handle<SceneObject>();
        }
        const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
        if (nth >= std::ssize(found))
            return {};
        for (const Handle<SceneObject>& inner : drive::FindActive(own)) {
            if (inner->IsChildOf(*found[nth]))
                return inner;
        }
        return {};
    };
    const std::string_view wanted = below.empty() ? name : below;
    const auto find = [&] { return findAs(wanted); };
    const auto isRefused = [&] { return !refused.empty() && static_cast<bool>(findAs(refused)); };
    _driver.WaitUntil([&] { return find() || isRefused(); },
                      fmt::format("{} {} of {} on {}", below, nth + 1, name, shown ? shown->Name() : "no sheet"));
    // The price went out of reach while the sheet came up.
    if (!find())
        return false;
    for (int scroll = 0; scroll < 8; ++scroll) {
        const Handle<SceneObject> control = find();
        if (const std::optional<Vec2> point = drive::TapPoint(*control)) {
            _driver.Wait(0.3);
            TapAt(*point);
            _driver.Wait(0.5);
            return true;
        }
        const Vec2 size = GetScreen().Size();
        const float middle = control->GetComponent<RectTransform>()->ScreenRect().Center().y;
        const float away = middle < size.y / 2 ? -0.2f : 0.2f; // y is up: below the middle, push the list up
        _driver.Drag(Vec2(size.x / 2, size.y * 0.75f), Vec2(size.x / 2, size.y * (0.75f + away)));
        _driver.Wait(0.3);
    }
    throw drive::DriveError("{} {} of {} stays out of reach", below, nth + 1, name);
}

} // namespace ember::test
