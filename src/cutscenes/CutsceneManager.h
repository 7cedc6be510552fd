#pragma once

#include "base/Event.h"
#include "base/Handle.h"
#include "cutscenes/CutsceneEvents.h"
#include "foundation/GlobalEventManager.h"
#include "session/IManager.h"

#include <map>
#include <set>
#include <string>

namespace ember::cutscenes {

class CutsceneLookAtMarker;

// The session's view of cutscenes: whether one is playing, which tags of objects it hides, and where its scenes' named
// camera targets are. Others wait while `IsInProgress` holds. It does not count: every start sets it, every end clears
// it.
class CutsceneManager final : public session::IManager,
                              public ISubscriber<CutsceneStartedEvent, CutsceneFinishedEvent> {
public:
    CutsceneManager();

    // Raised on every `SetHiddenTags`, also when nothing changed.
    Event<> OnHiddenTagsChanged;

    bool IsInProgress() const { return _isInProgress; }

    // Null or empty shows everything again.
    void SetHiddenTags(const std::vector<std::string>* tags);
    bool IsObjectHidden(std::string_view tag) const;

    // A later marker of the same id takes its place; removing either removes the id.
    void RegisterLookAtMarker(CutsceneLookAtMarker& marker);
    void UnregisterLookAtMarker(const CutsceneLookAtMarker& marker);
    // False for an id that is unknown or whose marker has gone.
    bool TryGetLookAtMarker(const std::string& id, Handle<CutsceneLookAtMarker>& marker) const;

    void Dispose() override;

private:
    void OnEvent(const CutsceneStartedEvent& event) override;
    void OnEvent(const CutsceneFinishedEvent& event) override;

    std::set<std::string, std::less<>> _hiddenTags;
    std::map<std::string, Handle<CutsceneLookAtMarker>> _lookAtMarkers;
    bool _isInProgress = false;
};

} // namespace ember::cutscenes
