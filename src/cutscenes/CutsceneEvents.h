#pragma once

namespace ember::cutscenes {

class CutsceneConfig;

// On the global bus when a cutscene begins, and once when it ends.
struct CutsceneStartedEvent {
    const CutsceneConfig* CutsceneConfig;
};

struct CutsceneFinishedEvent {
    const class CutsceneConfig* CutsceneConfig;
    bool IsSkipped;
};

} // namespace ember::cutscenes
