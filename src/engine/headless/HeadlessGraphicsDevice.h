/*
 * Records what it is asked to draw instead of drawing it. SetTarget, Clear and Draw fill the notes
 * of the frame in progress, and Present swaps them into the last frame, which is all that the
 * accessors show. The public fields decide what the device claims to support.
 */
#pragma once

#include "engine/render/GraphicsDevice.h"

namespace ember::inline engine {

// Draws nothing, and notes what it was asked to draw in the last frame. Its pictures are black.
class HeadlessGraphicsDevice final : public GraphicsDevice {
public:
    // The shared pointers keep the mesh, the shader and the target alive as long as the note, so a
    // test can look at them after the caller has let go.
    struct NotedDraw {
        std::shared_ptr<const Mesh> geometry;
        std::shared_ptr<const Shader> program;
        int pass;
        IndexRange range;
        std::uint32_t keywords;
        RenderState state;
        std::shared_ptr<RenderTexture> target;
    };

    const std::vector<NotedDraw>& LastFrame() const { return _lastFrame; }
    const std::vector<ClearValues>& LastClears() const { return _lastClears; }

    // A test narrows these to stand for a poorer device.
    std::vector<TextureFormat> targetFormats = {TextureFormat::Rgba8,    TextureFormat::R8,
                                                TextureFormat::R16,      TextureFormat::R16Float,
                                                TextureFormat::R32Float, TextureFormat::Rg16Float};
    // The longer side may equal this: Create accepts 16384 and refuses 16385.
    int maxTargetSize = 16384;
    bool compilesShaders = true;
    bool reversedDepth = false;
    bool samplesMultisampledTargets = false;
    bool samplesDepthOfTarget = false;

    std::string Name() const override { return "Headless"; }
    std::string Version() const override { return "None"; }
    bool SupportsTarget(TextureFormat format) const override;
    bool ReversedDepth() const override { return reversedDepth; }
    bool SamplesMultisampledTargets() const override { return samplesMultisampledTargets; }
    bool SamplesDepthOfTarget() const override { return samplesDepthOfTarget; }
    bool Supports(const std::shared_ptr<const Shader>&) override { return compilesShaders; }
    bool Create(const std::shared_ptr<RenderTexture>& target) override;

    void SetTarget(const std::shared_ptr<RenderTexture>& target) override { _target = target; }
    void Clear(const ClearValues& values) override { _clears.push_back(values); }
    void Draw(const DrawCall& call) override;
    // Leaves no target set, as ReadPixels and Present do, so a draw noted before the next
    // SetTarget has a null target.
    void Copy(const std::shared_ptr<RenderTexture>&, const std::shared_ptr<RenderTexture>&) override { _target = {}; }
    Picture ReadPixels(const std::shared_ptr<RenderTexture>& target) override;
    void Present(const std::shared_ptr<RenderTexture>& screen) override;

private:
    std::shared_ptr<RenderTexture> _target;
    std::vector<NotedDraw> _frame;
    std::vector<NotedDraw> _lastFrame;
    // Kept apart from the draws, so neither their order among the draws nor the target they fell
    // on is noted.
    std::vector<ClearValues> _clears;
    std::vector<ClearValues> _lastClears;
};

} // namespace ember::inline engine
