#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Camera;
class Material;
} // namespace ember::inline engine

namespace ember::city {

// Smooths the edges of its object's camera, by multisampling or by a pass over the finished picture. It is enabled
// exactly while that pass runs. The multisample count is the whole engine's, and is not put back.
class Antialiasing final : public Component {
public:
    enum class Algorithm { None, FXAA, MSAAx2, MSAAx4, MSAAx8 };

    Algorithm Mode() const { return _mode; }
    void SetMode(Algorithm mode);
    // The pass's material, while there is one: only in the pass's mode.
    const Material* FxaaMaterial() const { return _fxaaMaterial.get(); }

private:
    class FxaaFeature;

    void OnCreated() override { Setup(); }
    void OnDestroy() override;
    void Setup();
    // Looks for the pass's shader once until the pass is put away again.
    void InitializeFXAA();
    void DeinitializeFXAA();
    void InitializeMSAA();

    Algorithm _mode = Algorithm::None;
    DESCRIBE(Antialiasing, Component, _mode);

    Handle<Camera> _camera;
    bool _fxaaInitialized = false;
    std::shared_ptr<Material> _fxaaMaterial;
    // How the camera hands its finished picture to the pass; made once.
    std::shared_ptr<FxaaFeature> _fxaa;
};
DESCRIBE_ENUM(Antialiasing::Algorithm, None, FXAA, MSAAx2, MSAAx4, MSAAx8);

} // namespace ember::city
