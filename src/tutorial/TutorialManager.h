#pragma once

#include "adventure/AdventureEvents.h"
#include "session/IManager.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/TutorialBase.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ember::tutorial {

// A step of the first city's chain that sends a hero for some of the opening's loot, the step that must be done
// before it (none for the first) and the step that spends the loot.
struct OpeningFetch {
    std::string Fetch;
    std::string Before;
    std::string Spend;
    // Of the entity on the land that gives the loot.
    std::string Tag;
};

// What a saved record must change so that the chain's next step has its means. The fetch is taken back where the
// record says that it is done, and its loot was never taken, while the spending still waits: the spending would hold
// the player behind its veil at a price that nobody can pay. A fetch whose loot was taken while it waited, which
// it could then never fetch, is recorded as done.
struct OpeningMend {
    std::vector<std::string> Reopened;
    std::vector<std::string> Completed;
};
OpeningMend MendOpening(std::span<const OpeningFetch> fetches, const TutorState& record,
                        const std::function<bool(std::string_view tag)>& lootTaken);
// The chain's fetches, found by their kind among the listed tutorials.
std::vector<OpeningFetch> OpeningFetches(const std::vector<ListedTutorial>& listed);

// Lists the tutorials that are not complete, chained by the tutorial each needs first, and unlists each as it
// completes. It keeps every tutorial it was given for the session, listed or not: a tutorial is unlisted inside its
// own completion while its script still runs, and a follower may need one that was complete from the start.
class TutorialManager final : public session::IManager,
                              public GlobalEventSubscriber,
                              public ISubscriber<TutorialCompleteEvent, adventure::EntityEvent> {
public:
    // Once the player's progress is loaded, before the first city is entered: mends the record of the opening's
    // fetches (`MendOpening`) and lists the game's tutorials.
    void Initialize();
    void Dispose() override;

    // Lists and initialises the tutorial unless it is complete. `Initialize` adds the game's own.
    void AddTutorial(std::shared_ptr<TutorialBase> tutorial, TutorialBase* requiredTutorial);

    // True for an empty list.
    bool IsAllTutorialsComplete() const;
    // A script, or another turn of the tutorial queue, is running.
    bool IsAnyTutorialStarted() const;
    bool CanAnyTutorialStart() const;

    template <class T>
    T* GetTutorial() const {
        for (TutorialBase* tutorial : _tutorials) {
            if (auto* typed = dynamic_cast<T*>(tutorial))
                return typed;
        }
        return nullptr;
    }
    // False for one that is not listed.
    template <class T>
    bool TutorialCanStart() const {
        const T* tutorial = GetTutorial<T>();
        return tutorial && tutorial->CanStart();
    }

    void OnEvent(const TutorialCompleteEvent& event) override;
    void OnEvent(const adventure::EntityEvent& event) override;

private:
    std::vector<std::shared_ptr<TutorialBase>> _kept;
    std::vector<TutorialBase*> _tutorials;
};

} // namespace ember::tutorial
