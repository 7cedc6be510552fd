#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "rendering/BaseRenderPass.h"
#include "rendering/CachedProperty.h"

#include <algorithm>
#include <vector>

// The world is drawn into a picture smaller than the screen, which another camera then stretches over the screen.
namespace ember::rendering {

enum class UpscaleMethod { Bilinear, BilinearWithSharpen, Lanczos };
DESCRIBE_ENUM(UpscaleMethod, Bilinear, BilinearWithSharpen, Lanczos);

// Square tiles of the reduced picture that a pass has left one colour in this frame, give or take the few levels of
// what shows faintly through it, such as the fog at its full density over the ground below its level. By rows from
// the bottom left; the last of a row or a column ends where the picture does.
struct PlainTiles {
    int Size = 0; // in the picture's pixels
    Vec2Int Count{0};
    std::vector<bool> Plain;

    bool Any() const { return std::ranges::find(Plain, true) != Plain.end(); }
};

// The window's pixels split by what the filters read for them: the plain rectangles read texels of plain tiles alone,
// where every filter gives their colour and one filtered sample does too; the others read anything. Together they
// cover the window once. Corners are in pixels from the bottom left, the last one past the rectangle.
struct UpscaleArea {
    struct Rect {
        Vec2Int Min{0};
        Vec2Int Max{0};
        bool operator==(const Rect&) const = default;
    };
    std::vector<Rect> Filtered;
    std::vector<Rect> Plain;

    static UpscaleArea Of(const PlainTiles& tiles, Vec2Int picture, Vec2Int window);
    // Quads in clip space with the window's texture coordinates, as the whole window's triangle has them.
    static void Quads(const std::vector<Rect>& rects, Vec2Int window, MeshData& quads);
    bool operator==(const UpscaleArea&) const = default;
};

// Owns the reduced picture, sizes it by the graphics preset, and makes it the target of the registered cameras.
// The static functions work on the first manager, and do nothing while there is none; those that only read, or that
// run every frame, look for none beyond the one stored.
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
    // What a pass that draws into the reduced picture knows to be plain in it for this frame, which the upscaling
    // takes. Kept only while the upscaling filters and a single camera draws into the picture, since another could
    // draw over the tiles; `TakesPlain` says whether it is kept.
    static bool TakesPlain(const std::shared_ptr<RenderTexture>& picture);
    static void MarkPlain(const std::shared_ptr<RenderTexture>& picture, PlainTiles tiles);
    static PlainTiles TakePlain();

private:
    static Handle<ReduceResolutionManager> Stored();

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
    PlainTiles _plain;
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
    void MakeMeshes(const UpscaleArea& area, Vec2Int window);

    UpscaleArea _area;
    Vec2Int _window{0};
    std::shared_ptr<Mesh> _filtered = std::make_shared<Mesh>("Upscaled Filtered");
    std::shared_ptr<Mesh> _plain = std::make_shared<Mesh>("Upscaled Plain");
    CachedShaderKeyword _onePlainSample{"UPSCALE_PLAIN"};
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
