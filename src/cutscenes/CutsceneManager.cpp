/*
 * Turns cutscene events into a progress flag and analytics calls, and answers queries about hidden
 * tags and camera markers. The global subscription lasts from construction until `Dispose`, which
 * has to run before the manager goes away.
 */
#include "cutscenes/CutsceneManager.h"

#include "cutscenes/CutsceneController.h"
#include "tutorial/TutorialsAnalyticsHelper.h"

namespace ember::cutscenes {

CutsceneManager::CutsceneManager() {
    GlobalEventManager::Subscribe(*this);
}

void CutsceneManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
}

void CutsceneManager::OnEvent(const CutsceneStartedEvent& event) {
    _isInProgress = true;
    tutorial::TutorialsAnalyticsHelper::OnCutsceneStart(*event.CutsceneConfig);
}

void CutsceneManager::OnEvent(const CutsceneFinishedEvent& event) {
    _isInProgress = false;
    tutorial::TutorialsAnalyticsHelper::OnCutsceneFinished(*event.CutsceneConfig, event.IsSkipped);
}

void CutsceneManager::SetHiddenTags(const std::vector<std::string>* tags) {
    _hiddenTags.clear();
    if (tags)
        _hiddenTags.insert(tags->begin(), tags->end());
    // Raised after the new set is complete, since listeners query `IsObjectHidden` from their
    // handlers. Going from {a, b} to {b, c} raises it once, so an object tagged b stays hidden
    // throughout.
    OnHiddenTagsChanged();
}

bool CutsceneManager::IsObjectHidden(std::string_view tag) const {
    return _hiddenTags.contains(tag);
}

void CutsceneManager::RegisterLookAtMarker(CutsceneLookAtMarker& marker) {
    _lookAtMarkers[marker.MarkerId()] = &marker;
}

void CutsceneManager::UnregisterLookAtMarker(const CutsceneLookAtMarker& marker) {
    _lookAtMarkers.erase(marker.MarkerId());
}

bool CutsceneManager::TryGetLookAtMarker(const std::string& id, Handle<CutsceneLookAtMarker>& marker) const {
    const auto found = _lookAtMarkers.find(id);
    // On failure `marker` keeps whatever the caller had in it.
    if (found == _lookAtMarkers.end() || !found->second)
        return false;
    marker = found->second;
    return true;
}

} // namespace ember::cutscenes
