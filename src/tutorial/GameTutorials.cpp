/*
 * Makes the tutorials and links them to the ones they need. GameTutorials adds them through
 * TutorialList, which finds a required one by type among those already added, so a tutorial has to
 * come after the one it needs. The finished list is then moved out to the caller.
 */
#include "tutorial/GameTutorials.h"

#include "base/Error.h"
#include "tutorial/scripts/CityTutorials.h"
#include "tutorial/scripts/MapTutorials.h"
#include "tutorial/scripts/ObstacleTutorials.h"

#include <type_traits>

namespace ember::tutorial {
namespace {

class TutorialList {
public:
    // Appends a new T that needs the listed Required first, or nothing for void.
    template <class T, class Required = void>
    void Add() {
        TutorialBase* required = nullptr;
        // The plain pointer stays good when the vector grows or is moved, because it leads to the
        // tutorial itself, which the shared_ptr in its entry owns.
        if constexpr (!std::is_void_v<Required>)
            required = &Find<Required>();
        _listed.push_back({std::make_shared<T>(), required});
    }

    std::vector<ListedTutorial> Take() { return std::move(_listed); }

private:
    template <class T>
    T& Find() const {
        for (const ListedTutorial& listed : _listed)
            if (auto* typed = dynamic_cast<T*>(listed.tutorial.get()))
                return *typed;
        throw InvalidOperationError("a tutorial is listed before the one it needs");
    }

    std::vector<ListedTutorial> _listed;
};

} // namespace

std::vector<ListedTutorial> GameTutorials() {
    TutorialList list;
    list.Add<Tutorial01CollectIron>();
    list.Add<Tutorial02UpgradeTrain, Tutorial01CollectIron>();
    list.Add<Tutorial1Build, Tutorial02UpgradeTrain>();
    list.Add<Tutorial2AssignWorker, Tutorial1Build>();
    list.Add<Tutorial3BuildAgain, Tutorial2AssignWorker>();
    list.Add<Tutorial32AssignWorkerAgain, Tutorial3BuildAgain>();
    list.Add<Tutorial4Collect, Tutorial32AssignWorkerAgain>();
    list.Add<Tutorial52QuestGo, Tutorial4Collect>();
    list.Add<Tutorial5Quest, Tutorial52QuestGo>();
    list.Add<Tutorial53AssignWorkerKitchen, Tutorial5Quest>();
    list.Add<Tutorial9FinishCity, Tutorial53AssignWorkerKitchen>();
    // From here on no Required is named, so the pointer stays null and these do not depend on the
    // city chain.
    list.Add<Tutorial6Energy>();
    list.Add<Tutorial7Blocker>();
    list.Add<Tutorial72BlockerBuild>();
    list.Add<TutorialRepairFunicular>();
    list.Add<TutorialNightTime>();
    list.Add<TutorialMealTime>();
    return list.Take();
}

} // namespace ember::tutorial
