#include "rendering/ReducedResolution.h"

#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "foundation/Singletons.h"
#include "rendering/RenderingSettings.h"

namespace ember::rendering {
namespace {

constexpr float HighQualityScale = 0.85f;
constexpr float LowerQualityScale = 0.75f;

constexpr ShaderId BetterFilteringKeyword = "UPSCALE_BETTER_FILTERING";
constexpr ShaderId SharpenKeyword = "UPSCALE_SHARPEN";
constexpr ShaderId LanczosKeyword = "UPSCALE_LANCZOS";
constexpr ShaderId MainTexId = "_MainTex";

using Slot = SingletonSlot<ReduceResolutionManager>;

} // namespace

Handle<ReduceResolutionManager> ReduceResolutionManager::Instance() {
    return Engine::Service<Slot>().instance;
}

void ReduceResolutionManager::RegisterCamera(const Handle<Camera>& camera) {
    if (const auto manager = Instance(); manager && camera) {
        manager->_cameras.push_back(camera);
        camera->SetTarget(manager->_renderTexture);
    }
}

void ReduceResolutionManager::UnregisterCamera(const Handle<Camera>& camera) {
    if (const auto manager = Instance(); manager && std::erase(manager->_cameras, camera) > 0 && camera)
        camera->SetTarget(nullptr);
}

std::shared_ptr<RenderTexture> ReduceResolutionManager::GetRenderTexture() {
    return Instance() ? Instance()->_renderTexture : nullptr;
}

float ReduceResolutionManager::Scale() {
    return Instance() ? Instance()->_scale : 1;
}

void ReduceResolutionManager::SetScale(float scale) {
    if (Instance() && !Approximately(scale, Scale()))
        Instance()->_scale = scale;
}

bool ReduceResolutionManager::UseBetterFiltering() {
    return Instance() && Instance()->_useBetterFiltering;
}

void ReduceResolutionManager::SetUseBetterFiltering(bool use) {
    if (const auto manager = Instance(); manager && std::exchange(manager->_useBetterFiltering, use) != use)
        manager->UpdateShaderKeywords();
}

UpscaleMethod ReduceResolutionManager::Method() {
    return Instance() ? Instance()->_upscaleMethod : UpscaleMethod::Bilinear;
}

void ReduceResolutionManager::SetMethod(UpscaleMethod method) {
    if (const auto manager = Instance(); manager && std::exchange(manager->_upscaleMethod, method) != method)
        manager->UpdateShaderKeywords();
}

void ReduceResolutionManager::OnCreated() {
    if (!Instance())
        Engine::Service<Slot>().instance = this;
}

void ReduceResolutionManager::OnLateUpdate() {
    if (const auto quality = RenderingSettings::Quality())
        InitializeRenderTexture(quality == session::GraphicsQuality::High ? HighQualityScale : LowerQualityScale);
}

void ReduceResolutionManager::OnDestroy() {
    Cleanup();
}

void ReduceResolutionManager::InitializeRenderTexture(float presetScale) {
    const Screen& screen = GetScreen();
    const Vec2 size = glm::ceil(screen.Size() * (Approximately(_scale, 1) ? presetScale : _scale));
    if (size == screen.Size())
        return Cleanup();

    const TextureDescription description{.width = std::max(SaturatingCast(size.x), 1),
                                         .height = std::max(SaturatingCast(size.y), 1),
                                         .depthStencil = true,
                                         .samples = std::max(Rendering().MultisampleCount(), 1)};
    if (_renderTexture && _renderTexture->Description() == description)
        return;
    Cleanup();

    const auto texture = std::make_shared<RenderTexture>(description);
    if (!Rendering().Device().Create(texture)) {
        Log::Error("Failed to create render texture with params: {0}x{1}, msaa: {2}", description.width,
                   description.height, description.samples);
        return SetEnabled(false);
    }
    _renderTexture = texture;
    for (const Handle<Camera>& camera : _cameras) {
        if (camera)
            camera->SetTarget(texture);
    }
    UpdateShaderKeywords();
}

void ReduceResolutionManager::Cleanup() {
    for (const Handle<Camera>& camera : _cameras) {
        if (camera && camera->Target() == _renderTexture)
            camera->SetTarget(nullptr);
    }
    _renderTexture.reset();
}

void ReduceResolutionManager::UpdateShaderKeywords() const {
    ShaderInputs& globals = Rendering().Globals();
    globals.SetKeyword(BetterFilteringKeyword, _useBetterFiltering);
    globals.SetKeyword(SharpenKeyword, _upscaleMethod == UpscaleMethod::BilinearWithSharpen);
    globals.SetKeyword(LanczosKeyword, _upscaleMethod == UpscaleMethod::Lanczos);
}

void AutoResolution::OnEnable() {
    ReduceResolutionManager::RegisterCamera(GetComponent<Camera>());
}

void AutoResolution::OnDisable() {
    ReduceResolutionManager::UnregisterCamera(GetComponent<Camera>());
}

BlitReducedResolutionCamerasRenderPass::BlitReducedResolutionCamerasRenderPass()
    : FullscreenRenderPass(RenderPassEvent::BeforePrePasses, "Hidden/Kzo/Upscale") {}

bool BlitReducedResolutionCamerasRenderPass::StartExecution(const RenderingData& data) {
    return ReduceResolutionManager::GetRenderTexture() && FullscreenRenderPass::StartExecution(data);
}

void BlitReducedResolutionCamerasRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    const std::shared_ptr<RenderTexture> picture = ReduceResolutionManager::GetRenderTexture();
    const Vec2 size(picture->Width(), picture->Height());
    _material->SetTexture(MainTexId, picture);
    _material->SetVector("_MainTexSize", Vec4(size, 1.f / size));
    DrawFullscreen(cmd, data);
}

void BlitReducedResolutionCamerasRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes,
                                                                const RenderingData&) {
    if (_pass && ReduceResolutionManager::GetRenderTexture())
        passes.push_back(&*_pass);
}

} // namespace ember::rendering
