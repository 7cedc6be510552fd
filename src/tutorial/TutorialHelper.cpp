/*
 * Gives tutorial scripts their shared tools: finding the loaded city and tagged entities, pointing
 * arrows at buildings, framing controls and waiting out cutscenes. Nothing is stored here: every
 * call looks up the city, the land and its markers again, since they come and go with the game
 * state. Arrows go through the land's markers under a string key, while frames go through the one
 * shared highlight view.
 */
#include "tutorial/TutorialHelper.h"

#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/markers/MarkersController.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/view/BuildingView.h"
#include "city/view/BuildingWidget.h"
#include "cutscenes/CutsceneManager.h"
#include "foundation/Awaiters.h"
#include "session/GameSession.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::tutorial::TutorialHelper {
namespace {

constexpr float HighlightSeconds = 3;
// Follows the three seconds in which the frame shows, so one cycle takes 3 + 5 = 8 seconds.
constexpr float HighlightPauseSeconds = 5;

const Template* Frame(HighlightFrameType type) {
    const ui::UIConstants& constants = ui::UIConstants::Instance();
    return type == HighlightFrameType::Dark ? constants.AdvisorHighlightFrameDark : constants.AdvisorHighlightFrame;
}

// The markers of the land round the first city, while there is one.
adventure::MarkersController* Markers() {
    if (!FirstCity())
        return nullptr;
    adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    return adventure ? adventure->Context().MarkersController() : nullptr;
}

} // namespace

Handle<city::CityCore> FirstCity() {
    return session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
}

// The city, the land and its tag index are checked in turn, as each may be absent; any gap gives
// the same null as an unknown tag, so callers can't tell these cases apart.
adventure::IEntity* FirstTagged(std::string_view tag) {
    if (!FirstCity())
        return nullptr;
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    const adventure::TagsController* tags = adventure ? adventure->Context().MapEntitiesTags() : nullptr;
    if (!tags)
        return nullptr;
    const std::vector<adventure::IEntity*> found =
        tags->Get<adventure::IEntity>(adventure::TagSelector({std::string(tag)}));
    return found.empty() ? nullptr : found.front();
}

void ShowBuildingArrow(const std::string& buildingId, bool dontHide, city::PivotType pivotType,
                       adventure::MarkerType markerType) {
    // Markers are found only while both the city and the adventure manager exist, so this one
    // check also covers the unchecked uses of both below.
    adventure::MarkersController* markers = Markers();
    if (!markers)
        return;
    const Handle<city::CityCore> city = FirstCity();
    const Handle<city::BuildingView> view = city->GetBuildingView(buildingId);
    // Stays null when the building has no view; the arrow's model is made even then, with the
    // building's id alone.
    std::shared_ptr<const city::IPivot> pivot;
    if (view && !view->Widgets().empty())
        pivot = std::make_shared<city::PivotOverWidgets>(view);
    else if (view)
        pivot = view->FindPivot(pivotType);
    // The building's id serves as the arrow's key, so the same id must be passed to hide it.
    auto model = std::make_shared<adventure::WorldArrowModel>(adventure::AdventureManager::Instance()->Context(),
                                                              buildingId, std::move(pivot), 0, dontHide, markerType);
    markers->ShowOverCity(std::move(model));
}

void HideWorldTutorialArrow(const std::string& arrowId) {
    if (adventure::MarkersController* markers = Markers())
        markers->Hide(arrowId);
}

void HighlightUIElement(const Handle<SceneObject>& uiElement, HighlightFrameType frameType) {
    ui::HighlightFrameView::Initialize(Frame(frameType), uiElement, HighlightSeconds, true, HighlightPauseSeconds);
}

void HighlightUIElements(std::span<const Handle<SceneObject>> uiElements, HighlightFrameType frameType) {
    ui::HighlightFrameView::Initialize(Frame(frameType), uiElements, HighlightSeconds, true, HighlightPauseSeconds);
}

void HideUIElementHighlight() {
    ui::HighlightFrameView::Hide();
}

// A chained cutscene may already be playing when the first one's end is reported, so the state is
// asked again after each event instead of trusting a single one. The manager's presence is tested
// first, because there may be none.
Task<> TryWaitForCutsceneFinished(CancellationToken token) {
    const auto playing = [] {
        return session::GameSession::HasManager<cutscenes::CutsceneManager>() &&
               session::GameSession::GetManager<cutscenes::CutsceneManager>().IsInProgress();
    };
    while (playing()) {
        // A new awaiter for each turn, made right after the check with no suspension between them,
        // so that an end can't slip past before the wait begins.
        EventAwaiter<cutscenes::CutsceneFinishedEvent> finished;
        co_await finished.Wait(token);
        finished.Dispose();
    }
}

} // namespace ember::tutorial::TutorialHelper
