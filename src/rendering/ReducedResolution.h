#pragma once

#include "engine/scene/Component.h"
#include "rendering/BaseRenderPass.h"

// The world is drawn into a picture smaller than the screen, which another camera then stretches over the screen.
namespace ember::rendering {

enum class UpscaleMethod { Bilinear, BilinearWithSharpen, Lanczos };
DESCRIBE_ENUM(UpscaleMethod, Bilinear, BilinearWithSharpen, Lanczos);

// Owns the reduced picture, sizes it by the graphics preset, and makes it the target of the registered cameras.
// The static functions work on the first manager, and do nothing while there is none.
class ReduceResolutionManager final : public Component {
public:
    static Handle<ReduceResolutionManager> Instance();

    static void RegisterCamera(const Handle<Camera>& camera);
    static void UnregisterCamera(const Handle<Camera>& camera);
    // Null while the cameras draw at full size.
    static std::shared_ptr<RenderTexture> GetRenderTexture();

    // 1 leaves the choice to the graphics preset.
    static float Scale();
    static void SetScale(float scale);
    static bool UseBetterFiltering();
    static void SetUseBetterFiltering(bool use);
    static UpscaleMethod Method();
    static void SetMethod(UpscaleMethod method);

private:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void InitializeRenderTexture(float presetScale);
    void Cleanup();
    void UpdateShaderKeywords() const;

    float _scale = 1;
    bool _useBetterFiltering = true;
    UpscaleMethod _upscaleMethod = UpscaleMethod::Lanczos;
    DESCRIBE(ReduceResolutionManager, Component, _scale, _useBetterFiltering, _upscaleMethod);

    std::vector<Handle<Camera>> _cameras;
    std::shared_ptr<RenderTexture> _renderTexture;
};

// While it is enabled, its object's camera draws into the reduced picture.
class AutoResolution final : public Component {
    void OnEnable() override;
    void OnDisable() override;

    DESCRIBE(AutoResolution, Component);
};

class BlitReducedResolutionCamerasRenderPass final : public FullscreenRenderPass {
public:
    BlitReducedResolutionCamerasRenderPass();

    bool CoversTarget() const override { return true; }

private:
    bool StartExecution(const RenderingData& data) override;
    void Execute(RenderContext& context, const RenderingData& data, CommandBuffer& cmd) override;
};

// Shows the reduced picture behind whatever its camera draws.
class BlitReducedResolutionCamerasRenderFeature final : public BaseRendererFeature {
public:
    void Create() override { _pass.emplace(); }
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) override;
    void Dispose() override { _pass.reset(); }

private:
    DESCRIBE(BlitReducedResolutionCamerasRenderFeature, BaseRendererFeature);

    std::optional<BlitReducedResolutionCamerasRenderPass> _pass;
};

} // namespace ember::rendering
