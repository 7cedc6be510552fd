#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace ember::inline engine {

// Draws one frame for the render system: culls, sorts, runs the passes and turns commands into the device's calls.
class FrameRenderer final : private RenderContext {
public:
    explicit FrameRenderer(RenderSystem& system) : _system(system) {}

    RenderStatistics Draw();
    void DrawCamera(Camera& camera, bool interfaceOnly = false);

private:
    using Item = CulledItem;

    void DrawOverlay();
    void SetLighting(const Camera& camera);
    void SetLamps();

    void Execute(const CommandBuffer& commands) override;
    void DrawRenderers(const DrawSettings& settings) override;
    std::span<const CulledItem> CulledOpaques() const override { return _opaques; }
    std::span<const DepthDraw> DepthDraws() const override { return _depthDraws; }
    std::vector<Item> Cull(const DrawSettings& settings) const;
    void DrawItems(std::vector<Item>& items, const DrawSettings& settings);
    void DrawPass(const Item& item, int pass, IndexRange range, const std::optional<StencilState>& stencil);

    void Run(const RenderCommand::SetGlobal& command);
    void Run(const RenderCommand::SetKeyword& command);
    void Run(const RenderCommand::SetViewProjection& command);
    void Run(const RenderCommand::SetTarget& command);
    void Run(const RenderCommand::SetScissor& command);
    void Run(const RenderCommand::Clear& command);
    void Run(const RenderCommand::GetTemporary& command);
    void Run(const RenderCommand::ReleaseTemporary& command);
    void Run(const RenderCommand::Copy& command);
    void Run(const RenderCommand::DrawMesh& command);
    std::shared_ptr<RenderTexture> Resolve(const RenderTargetId& id) const;

    RenderSystem& _system;
    RenderStatistics _statistics;
    Camera* _camera = nullptr;
    Frustum _frustum;
    Mat4 _viewProjection{1};
    std::shared_ptr<RenderTexture> _target;
    std::optional<Rect> _scissor;
    std::vector<Item> _opaques;
    std::shared_ptr<RenderTexture> _depthDrawsTarget; // the camera's, while it has a pass that keeps the stencil
    std::vector<DepthDraw> _depthDraws;
    bool _screenCleared = false;
    // A target whose depth or stencil nothing has drawn over since it was cleared in this frame, and to what. A clear
    // that asks for them again leaves them out: the second camera on the screen asks for what the first left there.
    struct Cleared {
        std::shared_ptr<RenderTexture> target;
        std::optional<float> depth;
        std::optional<std::uint8_t> stencil;
    } _cleared;
    std::vector<std::pair<ShaderId, std::shared_ptr<RenderTexture>>> _temporaries;
    // The targets released in this frame. Those that were spare and went unused are dropped when it ends.
    std::vector<std::shared_ptr<RenderTexture>> _released;
};

} // namespace ember::inline engine
