#pragma once

#include "session/IManager.h"

namespace ember::session {

// Sets the frame rate: 30 when the player limits it, otherwise the display's own but at least 60.
class PerformanceManager final : public IManager {
public:
    void Initialize() { UpdateFrameRate(); }
    void UpdateFrameRate();
};

} // namespace ember::session
