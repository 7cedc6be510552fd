#pragma once

#include "rendering/BaseRenderPass.h"

namespace ember::rendering {

// Turns the meshes that the casters submit into shadows. Its camera must clear the stencil to 63: volumes count up and
// down from there, and a pixel whose count does not come back is in shadow.
class MeshShadowsRenderFeature final : public BaseRendererFeature {
public:
    void Create() override;
    void AddRenderPasses(std::vector<RenderPass*>& passes, const RenderingData& data) override;
    void Dispose() override;

private:
    // Draws the indoor layers, whatever the camera's mask, and keeps the shadows of outdoor things off them.
    bool _renderIndoor = true;
    DESCRIBE(MeshShadowsRenderFeature, BaseRendererFeature, _renderIndoor);

    std::unique_ptr<BaseRenderPass> _indoorPass;
    std::unique_ptr<BaseRenderPass> _planePass;
    std::unique_ptr<BaseRenderPass> _volumePass;
    std::unique_ptr<BaseRenderPass> _debugPass;
};

} // namespace ember::rendering
