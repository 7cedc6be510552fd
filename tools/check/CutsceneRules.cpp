/*
 * Checks the steps of cutscenes and the entries of dialogues. CheckCutscenes hands each loaded
 * asset to one CutsceneRules, which sorts it by type: a city's config leads to its cutscenes, a
 * cutscene to its steps, and a step to its dialogue. The same cutscene or dialogue can be reached
 * by several of these ways, so a set of seen assets lets it be checked once.
 */
#include "check/ContentCheck.h"

#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneTracks.h"
#include "dialogues/Dialogue.h"
#include "engine/scene/Template.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineDirector.h"

#include <fmt/core.h>

#include <set>

namespace ember::check {
namespace {

using namespace cutscenes;

// The names of the barrier clips on the timelines of a cutscene's scene.
std::set<std::string> BarrierNames(const CutsceneConfig& cutscene) {
    std::set<std::string> names;
    // Without a scene of its own a cutscene has no barriers, so each of its barrier steps will be
    // reported.
    if (!cutscene.HasCustomEnvironment())
        return names;
    const Handle<SceneObject> shelf = SceneObject::Create("Shelf");
    // Switched off before the copy is made under it, so that the copy does not become active.
    shelf->SetActive(false);
    const Handle<SceneObject> copy = cutscene.CustomEnvironment().Load().Instantiate(shelf);
    for (const Handle<TimelineDirector>& director :
         copy->GetComponentsInChildren<TimelineDirector>(Inactive::Include)) {
        if (!director->GetTimeline())
            continue;
        for (const auto& track : director->GetTimeline()->Tracks()) {
            if (dynamic_cast<const TimelineBarrierTrack*>(track.get())) {
                for (const TimelineClip* clip : track->GetClips())
                    names.insert(clip->Name);
            }
        }
    }
    // The names are copies, so they outlast the scene that they were read from.
    shelf->DestroyNow();
    return names;
}

class CutsceneRules {
public:
    explicit CutsceneRules(Report& report) : _report(report) {}

    void Check(const Asset& asset) {
        if (const auto* city = dynamic_cast<const CityCutscenesConfig*>(&asset)) {
            // The start and end cutscenes are optional, so each is tested for null before it is
            // followed.
            for (const CutsceneConfig* cutscene : {city->CityStart(), city->CityEnd()}) {
                if (cutscene)
                    Check(*cutscene);
            }
            for (const CutsceneConfig* cutscene : city->Cutscenes())
                Check(*cutscene);
        } else if (const auto* cutscene = dynamic_cast<const CutsceneConfig*>(&asset)) {
            // The guard turns a throw, such as from a scene that fails to load, into a problem of
            // this cutscene, and the other assets are still checked.
            if (_seen.insert(&asset).second)
                _report.Guarded(cutscene->Key(), [&] { CheckSteps(*cutscene); });
        } else if (const auto* dialogue = dynamic_cast<const dialogues::Dialogue*>(&asset)) {
            if (_seen.insert(&asset).second)
                CheckDialogue(*dialogue);
        }
    }

private:
    void CheckSteps(const CutsceneConfig& cutscene) {
        const std::set<std::string> barriers = BarrierNames(cutscene);
        // Tells whether the current step lies in a skip section. It is updated before the tests of
        // the same step, and a section that is not closed runs to the last step.
        bool skipping = false;
        for (size_t i = 0; i < cutscene.Steps().size(); ++i) {
            const CutsceneStepConfigBase& step = *cutscene.Steps()[i];
            const std::string field = fmt::format("steps[{}]", i);
            const auto fail = [&](std::string_view reason) { _report.Add(cutscene.Key(), field, reason); };
            if (dynamic_cast<const StepConfigSkipBegin*>(&step))
                skipping = true;
            else if (dynamic_cast<const StepConfigSkipEnd*>(&step))
                skipping = false;
            if (const auto* barrier = dynamic_cast<const TimelineStepConfig*>(&step)) {
                if (!barriers.contains(barrier->Id()))
                    fail(fmt::format("no barrier clip of the cutscene's timeline is called \"{}\"", barrier->Id()));
                // Only the steps that let the timeline go on count here. Other barrier steps may
                // stand in a skip section, though their barrier must exist all the same.
                const bool completes = dynamic_cast<const StepConfigContinueTimeline*>(&step) ||
                                       dynamic_cast<const StepConfigWaitAndContinueTimeline*>(&step);
                if (skipping && completes)
                    fail("a skip section must not hold the step that completes a barrier");
            }
            if (skipping && dynamic_cast<const StepConfigQuestDeferredAction*>(&step))
                fail("a quest's deferred action must not be in a skip section, where a skip would lose it");
            if (const auto* talk = dynamic_cast<const StepConfigDialogue*>(&step)) {
                if (!talk->Dialogue())
                    fail("a dialogue step needs its dialogue");
                else
                    Check(*talk->Dialogue());
            }
        }
    }

    void CheckDialogue(const dialogues::Dialogue& dialogue) {
        // The entries are judged up to the first Speech, and what follows it is free. With a
        // Speaker, some other entry and then a Speech, entries[1] is reported. A dialogue that is
        // empty or has no Speech falls through to the report below.
        for (size_t i = 0; i < dialogue.Entries().size(); ++i) {
            const dialogues::DialogEntry* entry = dialogue.Entries()[i].get();
            if (dynamic_cast<const dialogues::Speech*>(entry))
                return;
            if (!dynamic_cast<const dialogues::Speaker*>(entry))
                _report.Add(dialogue.Key(), fmt::format("entries[{}]", i),
                            "only speakers may come before the first Speech");
        }
        _report.Add(dialogue.Key(), "entries", "a dialogue needs a Speech");
    }

    Report& _report;
    std::set<const Asset*> _seen;
};

} // namespace

void CheckCutscenes(const std::vector<const Asset*>& assets, Report& report) {
    CutsceneRules rules(report);
    for (const Asset* asset : assets)
        rules.Check(*asset);
}

} // namespace ember::check
