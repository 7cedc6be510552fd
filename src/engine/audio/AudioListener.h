#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {

// The ears that placed sounds are heard by. Of several that are enabled, the one enabled last hears.
class AudioListener : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    DESCRIBE(AudioListener, Component);
};

} // namespace ember::inline engine
