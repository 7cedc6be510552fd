#pragma once

#include "base/Handle.h"
#include "base/Task.h"
#include "session/IManager.h"

namespace ember::dialogues {

class Dialogue;
class DialogueUI;

// Shows scripted dialogues. It has no state: the screen plays the dialogue and closes itself.
class DialogueManager final : public session::IManager {
public:
    // Closes the ordinary windows and any dialogue first. Ends once the screen has begun to slide in and started the
    // first entry.
    Task<Handle<DialogueUI>> Show(const Dialogue* dialog);
    // Completes at once when no dialogue is shown.
    Task<> Hide();
};

} // namespace ember::dialogues
