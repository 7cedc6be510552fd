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
    FxaaFeature(Handle<Antialiasing> owner, std::shared_ptr<const Shader> shader)
        : RenderPass(RenderPassEvent::AfterRendering),
          _owner(std::move(owner)),
          _material(std::make_shared<Material>(std::move(shader))) {}

private:
    void Create() override {
        _screen = std::make_shared<Mesh>(
            "Screen", MeshData{.positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}}, .indices = {0, 1, 2}});
    }

    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData&) override {
        if (_owner && _owner->IsActiveAndEnabled() && _owner->Mode() == Algorithm::FXAA)
            passes.push_back(this);
    }

    void Execute(RenderContext& context, const RenderingData& data) override {
        constexpr ShaderId Source = "_FxaaSource";
        _commands.Clear();
        _commands.GetTemporaryTarget(Source, {.width = data.target->Width(), .height = data.target->Height()});
        _commands.CopyTexture(data.target, Source);
        _commands.SetRenderTarget(data.target);
        _commands.DrawMesh(_screen, Mat4(1), _material);
        _commands.ReleaseTemporaryTarget(Source);
        context.Execute(_commands);
    }

    Handle<Antialiasing> _owner;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Mesh> _screen;
    CommandBuffer _commands;
};

void Antialiasing::SetMode(Algorithm mode) {
    _mode = mode;
    Setup();
}

void Antialiasing::OnDestroy() {
    Rendering().SetMultisampleCount(0);
}

void Antialiasing::Setup() {
    if (_mode == Algorithm::FXAA)
        InitializeFXAA();
    SetEnabled(_mode == Algorithm::FXAA && _fxaa);
    InitializeMSAA();
}

void Antialiasing::InitializeFXAA() {
    if (const auto shader = _fxaa ? nullptr : Shader::Find("Hidden/VFXTools/VfxFXAA"))
        GetComponent<Camera>()->AddFeature(_fxaa = std::make_shared<FxaaFeature>(this, shader));
}

void Antialiasing::InitializeMSAA() {
    const int samples = _mode == Algorithm::MSAAx2   ? 2
                        : _mode == Algorithm::MSAAx4 ? 4
                        : _mode == Algorithm::MSAAx8 ? 8
                                                     : 0;
    Rendering().SetMultisampleCount(samples);
    GetComponent<Camera>()->SetAllowMultisampling(samples > 0);
}

} // namespace ember::city
