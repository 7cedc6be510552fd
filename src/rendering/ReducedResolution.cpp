#include "rendering/ReducedResolution.h"

#include "base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CellBoxes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "foundation/Singletons.h"
#include "rendering/RenderingSettings.h"

#include <cmath>

namespace ember::rendering {
namespace {

constexpr float HighQualityScale = 0.85f;
constexpr float LowerQualityScale = 0.75f;

constexpr ShaderId BetterFilteringKeyword = "UPSCALE_BETTER_FILTERING";
constexpr ShaderId SharpenKeyword = "UPSCALE_SHARPEN";
constexpr ShaderId LanczosKeyword = "UPSCALE_LANCZOS";
constexpr ShaderId MainTexId = "_MainTex";

using Slot = SingletonSlot<ReduceResolutionManager>;

// For each of the window's pixels along one side, the first and the last tile along it that hold a texel that its
// filter reads: the four round its place in the picture, held to the picture, with a hair to spare either way for the
// shader's rounding.
std::vector<std::pair<int, int>> TilesRead(int window, int picture, int tileSize, int tiles) {
    std::vector<std::pair<int, int>> read(static_cast<size_t>(window));
    const double scale = double(picture) / window;
    for (int pixel = 0; pixel < window; ++pixel) {
        const double at = std::clamp((pixel + 0.5) * scale - 0.5, 0.0, picture - 1.001);
        const int first = std::clamp(int(std::floor(at - 0.01)) - 1, 0, picture - 1);
        const int last = std::clamp(int(std::floor(at + 0.01)) + 2, 0, picture - 1);
        read[size_t(pixel)] = {std::min(first / tileSize, tiles - 1), std::min(last / tileSize, tiles - 1)};
    }
    return read;
}

// Software GL shades every 4x4 block of pixels that a triangle touches, so the window is split along the edges of such
// blocks counted from its corner, so that a block is shaded by one kind only.
constexpr int Block = 4;

// The first and the last tile along one side that a block of pixels reads, for each block from the first.
std::vector<std::pair<int, int>> TilesReadByBlocks(int window, int picture, int tileSize, int tiles) {
    const std::vector<std::pair<int, int>> read = TilesRead(window, picture, tileSize, tiles);
    std::vector<std::pair<int, int>> blocks;
    for (int from = 0; from < window; from += Block)
        blocks.emplace_back(read[size_t(from)].first, read[size_t(std::min(from + Block, window) - 1)].second);
    return blocks;
}

} // namespace

// Row by row of blocks, the runs of those that read plain tiles alone and of the others. A run that the next row
// repeats goes on as one rectangle, so that the two kinds meet only where they must: every seam shades its blocks of
// pixels twice.
UpscaleArea UpscaleArea::Of(const PlainTiles& tiles, Vec2Int picture, Vec2Int window) {
    UpscaleArea area;
    if (window.x <= 0 || window.y <= 0)
        return area;
    const bool fits = tiles.Size > 0 && picture.x > 0 && picture.y > 0 &&
                      tiles.Count == (picture + tiles.Size - 1) / tiles.Size &&
                      tiles.Plain.size() == size_t(tiles.Count.x) * size_t(tiles.Count.y);
    if (!fits || !tiles.Any()) {
        area.Filtered.push_back({{0, 0}, window});
        return area;
    }
    const auto columns = TilesReadByBlocks(window.x, picture.x, tiles.Size, tiles.Count.x);
    const auto rows = TilesReadByBlocks(window.y, picture.y, tiles.Size, tiles.Count.y);

    // The rows of blocks that read the same rows of tiles read alike, so each band of them is one row of the grid:
    // its first row of blocks, and whether each block along it reads plain tiles alone.
    const int blocks = int(columns.size());
    std::vector<int> bands;
    std::vector<std::uint8_t> plain;
    std::vector<bool> plainColumns(size_t(tiles.Count.x));
    for (int row = 0; row < int(rows.size()); ++row) {
        if (row > 0 && rows[size_t(row)] == rows[size_t(row - 1)])
            continue;
        bands.push_back(row);
        const auto [firstRow, lastRow] = rows[size_t(row)];
        for (int column = 0; column < tiles.Count.x; ++column) {
            bool plainColumn = true;
            for (int tileRow = firstRow; tileRow <= lastRow; ++tileRow)
                plainColumn = plainColumn && tiles.Plain[size_t(column + tileRow * tiles.Count.x)];
            plainColumns[size_t(column)] = plainColumn;
        }
        for (const auto& [first, last] : columns) {
            bool block = true;
            for (int column = first; column <= last; ++column)
                block = block && plainColumns[size_t(column)];
            plain.push_back(block);
        }
    }
    bands.push_back(int(rows.size()));

    std::vector<CellBox> boxes;
    std::vector<std::uint8_t> boxed;
    for (const bool kind : {false, true}) {
        boxes.clear();
        GrowRuns(
            blocks, int(bands.size()) - 1, [&](int x, int y) { return bool(plain[size_t(y * blocks + x)]) == kind; },
            RunsGo::WhileRepeated, boxes, boxed);
        for (const CellBox& box : boxes) {
            (kind ? area.Plain : area.Filtered)
                .push_back({{box.fromX * Block, bands[size_t(box.fromY)] * Block},
                            {std::min((box.toX + 1) * Block, window.x),
                             std::min(bands[size_t(box.toY + 1)] * Block, window.y)}});
        }
    }
    return area;
}

// When none is stored, as after the stored one was destroyed, the first one loaded takes its place.
Handle<ReduceResolutionManager> ReduceResolutionManager::Instance() {
    Handle<ReduceResolutionManager>& instance = Engine::Service<Slot>().instance;
    if (!instance)
        instance = Scenes().FindComponent<ReduceResolutionManager>();
    return instance;
}

Handle<ReduceResolutionManager> ReduceResolutionManager::Stored() {
    const Slot* slot = Engine::FindService<Slot>();
    return slot ? slot->instance : nullptr;
}

void ReduceResolutionManager::RegisterCamera(const Handle<Camera>& camera) {
    if (const auto manager = Instance(); manager && camera) {
        manager->_cameras.push_back(camera);
        camera->SetTarget(manager->_renderTexture);
    }
}

void ReduceResolutionManager::UnregisterCamera(const Handle<Camera>& camera) {
    // A camera is registered only with a stored manager.
    if (const auto manager = Stored(); manager && std::erase(manager->_cameras, camera) > 0 && camera)
        camera->SetTarget(nullptr);
}

std::shared_ptr<RenderTexture> ReduceResolutionManager::GetRenderTexture() {
    const auto manager = Stored();
    return manager ? manager->_renderTexture : nullptr;
}

float ReduceResolutionManager::Scale() {
    const auto manager = Stored();
    return manager ? manager->_scale : 1;
}

void ReduceResolutionManager::SetScale(float scale) {
    if (const auto manager = Instance(); manager && !Approximately(scale, manager->_scale))
        manager->_scale = scale;
}

bool ReduceResolutionManager::UseBetterFiltering() {
    const auto manager = Stored();
    return manager && manager->_useBetterFiltering;
}

void ReduceResolutionManager::SetUseBetterFiltering(bool use) {
    if (const auto manager = Instance(); manager && std::exchange(manager->_useBetterFiltering, use) != use)
        manager->UpdateShaderKeywords();
}

UpscaleMethod ReduceResolutionManager::Method() {
    const auto manager = Stored();
    return manager ? manager->_upscaleMethod : UpscaleMethod::Bilinear;
}

void ReduceResolutionManager::SetMethod(UpscaleMethod method) {
    if (const auto manager = Instance(); manager && std::exchange(manager->_upscaleMethod, method) != method)
        manager->UpdateShaderKeywords();
}

void UpscaleArea::Quads(const std::vector<Rect>& rects, Vec2Int window, MeshData& quads) {
    quads.Clear();
    const auto corner = [&](int x, int y) {
        const Vec2 uv = Vec2(x, y) / Vec2(window);
        quads.positions.emplace_back(uv * 2.f - 1.f, 0);
        quads.uvs[0].emplace_back(uv, 0, 0);
    };
    for (const Rect& rect : rects) {
        const auto base = uint32_t(quads.positions.size());
        corner(rect.Min.x, rect.Min.y);
        corner(rect.Min.x, rect.Max.y);
        corner(rect.Max.x, rect.Max.y);
        corner(rect.Max.x, rect.Min.y);
        quads.indices.insert(quads.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

bool ReduceResolutionManager::TakesPlain(const std::shared_ptr<RenderTexture>& picture) {
    const auto manager = Stored();
    return manager && picture && picture == manager->_renderTexture &&
           RenderingSettings::Quality() != session::GraphicsQuality::Low &&
           manager->_upscaleMethod != UpscaleMethod::Bilinear &&
           std::ranges::count_if(manager->_cameras, [](const Handle<Camera>& camera) {
               return camera && camera->IsActiveAndEnabled();
           }) == 1;
}

void ReduceResolutionManager::MarkPlain(const std::shared_ptr<RenderTexture>& picture, PlainTiles tiles) {
    if (TakesPlain(picture))
        Stored()->_plain = std::move(tiles);
}

PlainTiles ReduceResolutionManager::TakePlain() {
    const auto manager = Stored();
    return manager ? std::exchange(manager->_plain, {}) : PlainTiles();
}

void ReduceResolutionManager::OnCreated() {
    if (!Stored())
        Engine::Service<Slot>().instance = this;
}

void ReduceResolutionManager::OnLateUpdate() {
    // What was plain in the last frame's picture holds nothing for this one's.
    _plain = {};
    if (const auto quality = RenderingSettings::Quality())
        InitializeRenderTexture(quality == session::GraphicsQuality::High ? HighQualityScale : LowerQualityScale);
}

void ReduceResolutionManager::OnDestroy() {
    Cleanup();
    if (Stored() == this)
        Engine::Service<Slot>().instance = nullptr;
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

// With a filter, the pixels that read plain tiles alone take one sample, and the rest the filter: the filter's reads
// and weights are most of a frame's pixel work on software GL, and the land's fog leaves much of its picture plain.
void BlitReducedResolutionCamerasRenderPass::Execute(RenderContext&, const RenderingData& data, CommandBuffer& cmd) {
    const std::shared_ptr<RenderTexture> picture = ReduceResolutionManager::GetRenderTexture();
    const Vec2 size(picture->Width(), picture->Height());
    _material->SetTexture(MainTexId, picture);
    _material->SetVector("_MainTexSize", Vec4(size, 1.f / size));
    const PlainTiles plain = ReduceResolutionManager::TakePlain();
    const Vec2Int window(data.target->Width(), data.target->Height());
    if (!plain.Any())
        return DrawFullscreen(cmd, data);
    const UpscaleArea area = UpscaleArea::Of(plain, {picture->Width(), picture->Height()}, window);
    if (area.Plain.empty())
        return DrawFullscreen(cmd, data);
    if (area != _area || window != _window || Rendering().DrawsAfresh())
        MakeMeshes(area, window);
    cmd.SetViewProjection(Mat4(1), Mat4(1));
    if (!_area.Filtered.empty())
        cmd.DrawMesh(_filtered, Mat4(1), _material);
    _onePlainSample.Set(cmd, true);
    cmd.DrawMesh(_plain, Mat4(1), _material);
    _onePlainSample.Set(cmd, false);
    cmd.SetViewProjection(data.view, data.projection);
}

void BlitReducedResolutionCamerasRenderPass::MakeMeshes(const UpscaleArea& area, Vec2Int window) {
    _area = area;
    _window = window;
    UpscaleArea::Quads(area.Filtered, window, _filtered->Edit());
    UpscaleArea::Quads(area.Plain, window, _plain->Edit());
}

void BlitReducedResolutionCamerasRenderFeature::AddRenderPasses(std::vector<RenderPass*>& passes,
                                                                const RenderingData&) {
    if (_pass && ReduceResolutionManager::GetRenderTexture())
        passes.push_back(&*_pass);
}

} // namespace ember::rendering
