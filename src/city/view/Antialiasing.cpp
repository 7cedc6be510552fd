/*
 * Turns the chosen mode into render state: a multisample count for the whole engine, a full-screen
 * pass on one camera, or neither. Setup runs on creation and on each mode change, and sets up or
 * clears both sides, so nothing of the previous mode lingers. The pass's feature is handed to the
 * camera once and stays there. When the camera collects its passes, the feature asks its owner
 * whether to take part, so leaving the mode is enough to stop it.
 */
#include "city/view/Antialiasing.h"

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace ember::city {

class Antialiasing::FxaaFeature final : public RendererFeature, private RenderPass {
public:
    explicit FxaaFeature(Handle<Antialiasing> owner)
        : RenderPass(RenderPassEvent::AfterRendering), _owner(std::move(owner)) {}

private:
    void Create() override {
        // A single triangle covers the screen without a diagonal seam. Its long edge runs from
        // (-1, 3) to (3, -1) and so passes exactly through the corner (1, 1) of the visible
        // square.
        _screen = std::make_shared<Mesh>(
            "Screen", MeshData{.positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}}, .indices = {0, 1, 2}});
    }

    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) override {
        // The camera keeps the feature, so the owner is tested before it is asked anything.
        if (_owner && _owner->IsActiveAndEnabled() && _owner->Mode() == Algorithm::FXAA)
            passes.push_back(this);
    }

    // Without a material the picture stays as it was drawn.
    void Execute(RenderContext& context, const RenderingData& data) override {
        constexpr ShaderId Source = "_FxaaSource";
        _owner->InitializeFXAA();
        if (!_owner->_fxaaMaterial)
            return;
        _commands.Clear();
        // The shader cannot read the target that it draws into, so it reads a copy of the same
        // size.
        _commands.GetTemporaryTarget(Source, {.width = data.target->Width(), .height = data.target->Height()});
        _commands.CopyTexture(data.target, Source);
        _commands.SetRenderTarget(data.target);
        _commands.DrawMesh(_screen, Mat4(1), _owner->_fxaaMaterial);
        _commands.ReleaseTemporaryTarget(Source);
        context.Execute(_commands);
    }

    Handle<Antialiasing> _owner;
    std::shared_ptr<Mesh> _screen;
    CommandBuffer _commands;
};

void Antialiasing::SetMode(Algorithm mode) {
    _mode = mode;
    Setup();
}

void Antialiasing::OnDestroy() {
    DeinitializeFXAA();
    Rendering().SetMultisampleCount(0);
}

void Antialiasing::Setup() {
    if (!_camera)
        _camera = GetComponent<Camera>();
    switch (_mode) {
    case Algorithm::MSAAx2:
    case Algorithm::MSAAx4:
    case Algorithm::MSAAx8:
        DeinitializeFXAA();
        InitializeMSAA();
        break;
    case Algorithm::FXAA:
        InitializeFXAA();
        InitializeMSAA();
        break;
    case Algorithm::None:
        InitializeMSAA();
        DeinitializeFXAA();
        break;
    default: DeinitializeFXAA(); Rendering().SetMultisampleCount(0);
    }
}

void Antialiasing::InitializeFXAA() {
    // The flag is set even when the shader is not found. The call in Execute therefore costs
    // almost nothing, and a failed search is not repeated for each picture.
    if (std::exchange(_fxaaInitialized, true))
        return;
    if (const auto shader = Shader::Find("Hidden/VFXTools/VfxFXAA"))
        _fxaaMaterial = std::make_shared<Material>(shader);
    if (!_fxaa)
        _camera->AddFeature(_fxaa = std::make_shared<FxaaFeature>(this));
    SetEnabled(_fxaaMaterial != nullptr);
}

void Antialiasing::DeinitializeFXAA() {
    _fxaaMaterial.reset();
    _fxaaInitialized = false;
    SetEnabled(false);
}

void Antialiasing::InitializeMSAA() {
    // FXAA and None both give 0, which is why Setup calls this for them too: it clears the samples
    // that an earlier mode asked for.
    const int samples = _mode == Algorithm::MSAAx2   ? 2
                        : _mode == Algorithm::MSAAx4 ? 4
                        : _mode == Algorithm::MSAAx8 ? 8
                                                     : 0;
    Rendering().SetMultisampleCount(samples);
    _camera->SetAllowMultisampling(samples > 0);
}

} // namespace ember::city
