#pragma once

#include "engine/scene/Component.h"

namespace ember::city {

// Smooths the edges of its object's camera, by multisampling or by a pass over the finished picture. It is enabled
// exactly while that pass runs. The multisample count is the whole engine's, and is not put back.
class Antialiasing final : public Component {
public:
    enum class Algorithm { None, FXAA, MSAAx2, MSAAx4, MSAAx8 };

    Algorithm Mode() const { return _mode; }
    void SetMode(Algorithm mode);

private:
    class FxaaFeature;

    void OnCreated() override { Setup(); }
    void OnDestroy() override;
    void Setup();
    void InitializeFXAA();
    void InitializeMSAA();

    Algorithm _mode = Algorithm::None;
    DESCRIBE(Antialiasing, Component, _mode);

    std::shared_ptr<FxaaFeature> _fxaa;
};
DESCRIBE_ENUM(Antialiasing::Algorithm, None, FXAA, MSAAx2, MSAAx4, MSAAx8);

} // namespace ember::city
