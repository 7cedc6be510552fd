/*
 * Turns the render system's cameras, renderers, submitted meshes and command buffers into device
 * calls for one frame. Draw takes the cameras in order, then the overlay, and finally hands the
 * frame's released targets on as spares. DrawCamera sets the camera, frustum and view-projection
 * that Cull and SetLamps read, so those must not run before it. Culled items and recorded DrawMesh
 * commands meet in DrawPass, which issues the device's draws. Commands reach their Run overload
 * through Execute, and the target that Run(SetTarget) leaves in _target is what later clears,
 * draws and culling refer to.
 */
#include "engine/render/FrameRenderer.h"

#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Signs.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <tuple>

namespace ember::inline engine {
namespace {

// Starting at `from` lets a caller step through all passes with one tag by passing the last result
// plus one. Returns -1 when none is left.
int FindPass(const Shader& shader, ShaderId tag, int from = 0) {
    for (int pass = from; pass < shader.PassCount(); ++pass) {
        if (shader.Pass(pass).tag == tag)
            return pass;
    }
    return -1;
}

// Bit N belongs to the Nth keyword in the shader's own order, so a mask means nothing to another
// shader. With keywords A, B and C, of which the material enables A and the globals C, the result
// is binary 101, or 5.
uint32_t EnabledKeywords(const Material& material, const ShaderInputs& globals) {
    uint32_t bits = 0;
    uint32_t bit = 1;
    for (const ShaderId keyword : material.GetShader()->Keywords()) {
        if (material.IsKeywordEnabled(keyword) || globals.IsKeywordEnabled(keyword))
            bits |= bit;
        bit <<= 1;
    }
    return bits;
}

// Asks whether a draw could change the stencil, not whether it will: one operation other than Keep
// on either face is enough, even if that face is never rasterized.
bool WritesStencil(const StencilState& stencil) {
    const auto changes = [](const StencilState::Face& face) {
        return face.pass != StencilOperation::Keep || face.fail != StencilOperation::Keep ||
               face.depthFail != StencilOperation::Keep;
    };
    return stencil.enabled && stencil.writeMask != 0 && (changes(stencil.front) || changes(stencil.back));
}

// Overrides the pass's fixed stencil state with values from the draw's properties. It looks them
// up through call.Find, so call.values must be filled in first. A property that is missing or not
// a float leaves the field as the pass set it.
void BindStencil(const ShaderPass& pass, DrawCall& call) {
    using Binding = ShaderPass::StencilBinding;
    StencilState& stencil = call.state.stencil;
    for (const Binding& binding : pass.stencilBindings) {
        const float* value = std::get_if<float>(call.Find(binding.property));
        if (!value)
            continue;
        const auto number = SaturatingCast<uint8_t>(*value);
        switch (binding.field) {
        case Binding::Compare:
            // Only 1 to 8 are cast to the enumeration. Anything else, such as 0 from an unset
            // property, becomes Always, so the test lets the draw through.
            stencil.compare = number >= 1 && number <= 8 ? CompareFunction(number) : CompareFunction::Always;
            break;
        case Binding::Reference: stencil.reference = number; break;
        case Binding::ReadMask: stencil.readMask = number; break;
        case Binding::WriteMask: stencil.writeMask = number; break;
        }
    }
}

// Folds the shape, placement, pose, shader, pass, keywords and property values of a draw into one
// number, kept beside its bounds in _depthDraws. The shader enters by its address, so signs can be
// compared only within one run of the program.
std::uint64_t SignOf(const DrawCall& call, const Material& material, const PropertyBlock* properties) {
    using namespace signs;
    std::uint64_t sign = MixBytes(MixBytes(call.geometry->ShapeSign(), call.range), call.objectToWorld);
    for (const Mat4& bone : call.bones)
        sign = MixBytes(sign, bone);
    sign = Mix(Mix(Mix(sign, std::bit_cast<std::uintptr_t>(call.program.get())), call.pass), call.keywords);
    sign = Of(sign, material);
    return properties ? Of(sign, properties->Values()) : sign;
}

// Where the camera's axis meets the ground; the point below a camera that does not look down.
Vec2 GroundFocus(const Camera& camera) {
    const Ray axis = camera.ViewportPointToRay({0.5f, 0.5f});
    // An axis from height 10 with direction y of -0.5 meets the ground at distance 20. The -0.05
    // limit holds that distance to 20 times the height; for flatter or rising axes the distance is
    // 0, which gives the ray's origin.
    const Vec3 point = axis.PointAt(axis.direction.y < -0.05f ? -axis.origin.y / axis.direction.y : 0);
    return {point.x, point.z};
}

// Takes the target out of the list, so that two temporaries alive at once can't be given the same
// one. Null means that nothing matches the description exactly.
std::shared_ptr<RenderTexture> TakeMatching(std::vector<std::shared_ptr<RenderTexture>>& targets,
                                            const TextureDescription& description) {
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const auto& target) { return target->Description() == description; });
    if (found == targets.end())
        return nullptr;
    // Copied before the erase, which invalidates `found`.
    std::shared_ptr<RenderTexture> target = *found;
    targets.erase(found);
    return target;
}

} // namespace

RenderStatistics FrameRenderer::Draw() {
    // A copy, so that the loop stays valid if cameras come or go while one is being drawn. The
    // handles are tested again just before use.
    std::vector<Handle<Camera>> cameras(_system._cameras.begin(), _system._cameras.end());
    // Stable, so cameras of equal order are drawn in the order in which the system lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a->DrawOrder() < b->DrawOrder(); });
    // Under a cover only the interface that stands in front of a camera on the screen is drawn: the cover itself is
    // such a canvas, and the world behind it would be hidden anyway.
    const bool covered = _system.IsCovered();
    for (const Handle<Camera>& camera : cameras) {
        if (camera && !(covered && camera->Target()))
            Log::Guarded([&] { DrawCamera(*camera, covered); });
    }
    Log::Guarded([this] { DrawOverlay(); });

    // Temporaries that no command released go back here, before _released is handed over, or they
    // would be lost as spares. Each round removes at least the last entry, so the loop ends.
    while (!_temporaries.empty())
        Run(RenderCommand::ReleaseTemporary{_temporaries.back().first});
    _system._spareTargets = std::move(_released);
    return _statistics;
}

// The order matters throughout: camera state first, then lighting, the passes' wishes about
// clearing, the target and its clear, opaques, transparents, the interface, and the late passes.
// With interfaceOnly, no render pass is executed and nothing is culled.
void FrameRenderer::DrawCamera(Camera& camera, bool interfaceOnly) {
    const RenderingData data{camera, camera.Target() ? camera.Target() : _system._screenTarget, camera.ViewMatrix(),
                             camera.ProjectionMatrix()};
    _camera = &camera;
    _frustum = camera.GetFrustum();
    _viewProjection = data.projection * data.view;
    // Needs _frustum to be this camera's already, since SetLamps culls the lamps against it.
    SetLighting(camera);

    std::vector<RenderPass*> passes;
    camera.AddRenderPasses(passes, data);
    // Stable, so passes with the same event run in the order in which the camera added them.
    std::stable_sort(passes.begin(), passes.end(), [](auto* a, auto* b) { return a->PassEvent() < b->PassEvent(); });
    auto next = passes.begin();
    // `next` lives outside the lambda, so each call resumes where the last one stopped and no pass
    // runs twice. Passes must be sorted by event for this to work.
    const auto runPassesThrough = [&](RenderPassEvent last) {
        while (next != passes.end() && (*next)->PassEvent() <= last)
            (*next++)->Execute(*this, data);
    };

    ClearValues clear = camera.GetClearValues();
    // The first to draw on the screen must not show what the last frame left there, unless a pass paints all of it
    // before anything else is drawn.
    if (!camera.Target() && !std::exchange(_screenCleared, true))
        clear = {clear.background.value_or(Color::Black()), 1.f, clear.stencil.value_or(0)};
    // Only a covering pass that runs before the opaques can stand in for the background clear; a
    // later one would leave old pixels showing until then. Under interfaceOnly the pass will not
    // run, so the clear stays.
    if (!interfaceOnly && std::ranges::any_of(passes, [](const RenderPass* pass) {
            return pass->PassEvent() == RenderPassEvent::BeforePrePasses && pass->CoversTarget();
        }))
        clear.background.reset();
    // Such a pass relies on what the stencil held before, so even the first clear of the screen
    // must leave it alone.
    const bool keepsStencil = !interfaceOnly && std::ranges::any_of(passes, &RenderPass::KeepsStencil);
    if (keepsStencil)
        clear.stencil.reset();
    // Only what keeps the stencil reads them.
    _depthDrawsTarget = keepsStencil ? data.target : nullptr;
    // Emptied here as well as at the end, because a camera whose drawing threw never reached the
    // end.
    _depthDraws.clear();
    // Must come before the clear and the culling, as both read _target.
    Run(RenderCommand::SetTarget{data.target});
    Run(RenderCommand::SetViewProjection{data.view, data.projection});
    Run(RenderCommand::Clear{clear});

    _opaques.clear();
    if (!interfaceOnly) {
        runPassesThrough(RenderPassEvent::BeforePrePasses);
        // Kept in a member because passes can read the list through CulledOpaques until this
        // camera is finished. DrawItems sorts it in place, so passes after it see it in drawing
        // order.
        _opaques = Cull({});
        DrawItems(_opaques, {});
        runPassesThrough(RenderPassEvent::BeforeTransparents);
        DrawRenderers({.transparent = true});
    }

    CommandBuffer commands;
    _system.CameraDrawn(data, commands);
    // The recorded commands may leave a scissor or another projection behind; the passes after
    // rendering must find the camera's own.
    commands.SetScissor({});
    commands.SetViewProjection(data.view, data.projection);
    Execute(commands);
    if (!interfaceOnly)
        runPassesThrough(RenderPassEvent::AfterRendering);
    // The items hold bare pointers to materials and renderers, so they must not outlive this
    // camera's drawing. Resetting the target at the end also stops DrawPass from recording the
    // overlay's draws.
    _opaques.clear();
    _depthDraws.clear();
    _depthDrawsTarget.reset();
}

void FrameRenderer::DrawOverlay() {
    const std::shared_ptr<RenderTexture>& screen = _system._screenTarget;
    CommandBuffer commands;
    commands.SetRenderTarget(screen);
    // True when no camera has drawn on the screen in this frame, so the last picture would
    // otherwise show through.
    if (!_screenCleared)
        commands.ClearRenderTarget({Color::Black(), 1.f, 0});
    // One unit is one pixel, with the origin at the bottom left. The view is the identity, so
    // overlay geometry is placed directly in pixels.
    commands.SetViewProjection(Mat4(1), glm::orthoLH_NO<float>(0, screen->Width(), 0, screen->Height(), -1e4f, 1e4f));
    _system.DrawingOverlay(commands);
    Execute(commands);
}

// Writes the camera's and the scene's values into the shared globals, where they stay until the
// next camera overwrites them. That is why missing lights and atmospheres must write neutral
// values rather than nothing.
void FrameRenderer::SetLighting(const Camera& camera) {
    ShaderInputs& globals = _system._globals;
    const std::shared_ptr<RenderTexture>& target = camera.Target() ? camera.Target() : _system._screenTarget;
    globals.SetTexture("_CameraDepthAttachment", target->Depth());
    globals.SetVector("_CameraPosition", Vec4(camera.Owner().Position(), 1));
    globals.SetMatrix("_InverseViewProjection", glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix()));

    const Light* sun = _system.Sun();
    // Points towards the sun, against the light's forward. Without a sun it points up, and the
    // zero colour below removes the light.
    globals.SetVector("_SunDirection", Vec4(sun ? -sun->Owner().Forward() : Vec3(0, 1, 0), 0));
    globals.SetVector("_SunColor", sun ? Vec4(sun->Radiance(), 1) : Vec4(0));
    globals.SetColor("_AmbientColor", _system._ambientColor);
    SetLamps();

    // The last atmosphere in the list wins; it is the one enabled most recently.
    Atmosphere* air = _system._atmospheres.empty() ? nullptr : _system._atmospheres.back();
    const Fog fog = air ? air->GetFog() : Fog{.strength = 0};
    globals.SetColor("_FogColor", fog.color);
    // Holds the focus in x and y, the start in z and the inverse length in w. Fog from 20 to 70
    // gives 1 / 50 = 0.02; the floor of 0.01 keeps the division finite when start and end
    // coincide.
    globals.SetVector("_FogShape", Vec4(GroundFocus(camera), fog.start, 1 / std::max(fog.end - fog.start, 0.01f)));
    globals.SetVector("_FogAmount", {fog.haze, fog.strength, 0, 0});
    globals.SetMatrix("_ColorGrade", air ? air->GetColorAdjustments().Matrix() : Mat4(1));
}

// The shaders take four lamps: the strongest of those in view.
void FrameRenderer::SetLamps() {
    std::vector<const Light*> lamps;
    for (const Light* light : _system._lights) {
        const Vec3 position = light->Owner().Position();
        // Tests the box round the lamp's sphere. The check for a positive range also protects the
        // division by its square below.
        if (light->Kind() == LightKind::Point && light->Range() > 0 &&
            _frustum.Intersects(Bounds::FromCorners(position - light->Range(), position + light->Range())))
            lamps.push_back(light);
    }
    std::stable_sort(lamps.begin(), lamps.end(), [](const Light* a, const Light* b) {
        // Strength is intensity times range: a lamp of intensity 2 and range 10 (20) goes before
        // one of 3 and 5 (15).
        return a->Intensity() * a->Range() > b->Intensity() * b->Range();
    });
    // Slots without a lamp stay zero, so they add no colour.
    Mat4 positions(0);
    Mat4 colors(0);
    for (int i = 0; i < std::min(static_cast<int>(lamps.size()), 4); ++i) {
        // One column for each lamp, with the inverse squared range in w: a range of 5 gives 0.04.
        positions[i] = Vec4(lamps[i]->Owner().Position(), 1 / (lamps[i]->Range() * lamps[i]->Range()));
        colors[i] = Vec4(lamps[i]->Radiance(), 0);
    }
    _system._globals.SetMatrix("_LampPositions", positions);
    _system._globals.SetMatrix("_LampColors", colors);
}

// Gathers unsorted items from the renderers and the submitted meshes. The cheap tests on material,
// layer, queue and pass come before any bounds are computed. The items borrow their materials and
// properties from the system's lists.
std::vector<FrameRenderer::Item> FrameRenderer::Cull(const DrawSettings& settings) const {
    const LayerMask layers = settings.layerMask.value_or(_camera->CullingMask());
    const auto wanted = [&](const Material* material, Layer layer) {
        return material && layers.Contains(layer) &&
               (material->Queue() > RenderQueue::LastOpaque) == settings.transparent &&
               FindPass(*material->GetShader(), settings.passTag) >= 0;
    };
    const Vec3 forward = _camera->Owner().Forward();
    const Vec2 size(_target->Width(), _target->Height());
    const auto reaches = [&](const Bounds& bounds) {
        if (!settings.within)
            return true;
        // No rectangle means that the box covers no pixel of the target, so it can't reach the
        // wanted area.
        const std::optional<Rect> covered = PixelsCovered(bounds, _viewProjection, size);
        return covered && covered->Overlaps(*settings.within);
    };

    std::vector<Item> items;
    for (Renderer* renderer : _system._renderers) {
        const Material* material = renderer->GetMaterial().get();
        if (!wanted(material, renderer->Owner().GetLayer()))
            continue;
        if (const Bounds bounds = renderer->WorldBounds();
            _frustum.Intersects(bounds) && !renderer->LiesOutsideView(_viewProjection) && reaches(bounds)) {
            // The depth is measured along the camera's forward from the world's origin, not from
            // the camera. The difference is the same for every item, so the sorting is unaffected.
            items.push_back({renderer->GeometryFor(*_camera), material, &renderer->Properties(),
                             renderer->SortingOrder(), glm::dot(bounds.center, forward), bounds, renderer});
        }
    }
    for (const SubmittedMesh& submitted : _system._submitted) {
        if (!submitted.mesh || !wanted(submitted.material.get(), submitted.layer))
            continue;
        const Bounds bounds = submitted.worldBounds ? *submitted.worldBounds
                                                    : submitted.mesh->GetBounds().Transformed(submitted.objectToWorld);
        // Its vertices are drawn where they stand, so its own bounds hold them wherever the bounds in the world lie.
        if (_frustum.Intersects(bounds) &&
            !LiesOutsideView(_viewProjection * submitted.objectToWorld, submitted.mesh->GetBounds()) &&
            reaches(bounds)) {
            items.push_back({.geometry = {submitted.mesh, submitted.objectToWorld},
                             .material = submitted.material.get(),
                             .depth = glm::dot(bounds.center, forward),
                             .worldBounds = bounds});
        }
    }
    return items;
}

// Culls into a list of its own, so a pass that calls this leaves _opaques untouched.
void FrameRenderer::DrawRenderers(const DrawSettings& settings) {
    std::vector<Item> items = Cull(settings);
    DrawItems(items, settings);
}

void FrameRenderer::DrawItems(std::vector<Item>& items, const DrawSettings& settings) {
    // Queue and sorting order outrank depth. For depths 5 and 9, opaques rank 5 before 9, nearest
    // first, so that hidden pixels fail the depth test; transparents rank -9 before -5, farthest
    // first, so that they blend over what lies behind.
    const auto rank = [direction = settings.transparent ? -1.f : 1.f](const Item& item) {
        return std::tuple(item.material->Queue(), item.order, item.depth * direction);
    };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return rank(a) < rank(b); });
    for (const Item& item : items) {
        const Shader& shader = *item.material->GetShader();
        // Starts the search at pass 0 and draws every pass with the tag. With matches at 0 and 2
        // it draws both, then searches from 3, gets -1 and stops.
        for (int pass = -1; (pass = FindPass(shader, settings.passTag, pass + 1)) >= 0;)
            DrawPass(item, pass, {}, settings.stencil);
    }
}

// Clamps the range, assembles the call, and keeps the records of cleared values and depth draws
// true before the device draws.
void FrameRenderer::DrawPass(const Item& item, int pass, IndexRange range, const std::optional<StencilState>& stencil) {
    const auto indices = static_cast<uint32_t>(item.geometry.mesh ? item.geometry.mesh->Data().indices.size() : 0);
    // The first index is clamped before the subtraction, which is unsigned and would wrap. Of 300
    // indices, a range from 200 with count 1000 becomes 100 long, and one from 400 becomes empty.
    // A missing mesh counts as 0 indices and returns before it is dereferenced.
    range.first = std::min(range.first, indices);
    range.count = std::min(range.count, indices - range.first);
    if (range.count == 0)
        return;

    const std::shared_ptr<const Shader>& shader = item.material->GetShader();
    // The order of the values decides who wins: the item, the material, the shader's defaults,
    // then the globals. A default therefore hides a global of the same name.
    DrawCall call{.geometry = item.geometry.mesh,
                  .range = range,
                  .program = shader,
                  .pass = pass,
                  .keywords = EnabledKeywords(*item.material, _system._globals),
                  .state = shader->Pass(pass).state,
                  .scissor = _scissor,
                  .objectToWorld = item.geometry.objectToWorld,
                  .bones = item.geometry.bones,
                  .values = {item.properties, item.material, &shader->Defaults(), &_system._globals}};
    // An override replaces the whole stencil state, and the pass's property bindings are then not
    // applied.
    if (stencil)
        call.state.stencil = *stencil;
    else
        BindStencil(shader->Pass(pass), call);
    const bool writesStencil = WritesStencil(call.state.stencil);
    // Once a draw may have changed the depth or stencil, the remembered value is forgotten, so
    // that the next clear is really carried out.
    if (_target == _cleared.target) {
        if (call.state.depthWrite)
            _cleared.depth.reset();
        if (writesStencil)
            _cleared.stencil.reset();
    }
    if (writesStencil)
        _target->CountStencilWrite();
    if (_target == _depthDrawsTarget && (call.state.depthWrite || writesStencil)) {
        // Bones place the vertices themselves, so the posed bounds are preferred; the item's
        // bounds serve when the mesh can't give any.
        const Bounds bounds =
            call.bones.empty() ? item.worldBounds : call.geometry->PosedBounds(call.bones).value_or(item.worldBounds);
        _depthDraws.push_back({bounds, SignOf(call, *item.material, item.properties)});
    }
    _system._device->Draw(call);
    ++_statistics.drawCalls;
    _statistics.triangles += static_cast<int>(range.count / 3);
}

void FrameRenderer::Execute(const CommandBuffer& commands) {
    for (const RenderCommand::Any& any : commands.Commands())
        std::visit([this](const auto& command) { Run(command); }, any);
}

void FrameRenderer::Run(const RenderCommand::SetGlobal& command) {
    _system._globals.Set(command.id, command.value);
}

void FrameRenderer::Run(const RenderCommand::SetKeyword& command) {
    _system._globals.SetKeyword(command.keyword, command.enabled);
}

// Changes only what shaders see. Culling goes on with the camera's _viewProjection.
void FrameRenderer::Run(const RenderCommand::SetViewProjection& command) {
    _system._globals.SetMatrix("_View", command.view);
    _system._globals.SetMatrix("_Projection", command.projection);
    _system._globals.SetMatrix("_ViewProjection", command.projection * command.view);
}

void FrameRenderer::Run(const RenderCommand::SetTarget& command) {
    _target = Resolve(command.target);
    // A scissor is in pixels of the old target, so it does not carry over to the new one.
    _scissor.reset();
    _system._device->SetTarget(_target);
    const Vec2 size(_target->Width(), _target->Height());
    _system._globals.SetVector("_TargetSize", Vec4(size, 1.f / size));
}

void FrameRenderer::Run(const RenderCommand::SetScissor& command) {
    _scissor = command.pixels;
}

// A clear within a rectangle always goes to the device and spoils the record; a full one is
// trimmed by the record, then updates it. If depth was cleared to 1 and not written since, another
// clear to 1 is dropped, while one to 0.5 goes through.
void FrameRenderer::Run(const RenderCommand::Clear& command) {
    ClearValues values = command.values;
    if (values.within) {
        // What is cleared in part no longer holds one value.
        if (_target == _cleared.target) {
            if (values.depth)
                _cleared.depth.reset();
            if (values.stencil)
                _cleared.stencil.reset();
        }
        if (values.stencil)
            _target->CountStencilWrite();
        if (values.background || values.depth || values.stencil)
            _system._device->Clear(values);
        return;
    }
    if (_target != _cleared.target) {
        // Only one target is remembered, so clearing A, then B, then A again clears A in full.
        _cleared = {_target};
    } else {
        if (values.depth == _cleared.depth)
            values.depth.reset();
        if (values.stencil == _cleared.stencil)
            values.stencil.reset();
    }
    // Reads the command's values, since the local copy has lost those that were redundant. What
    // the command leaves out keeps its earlier record.
    _cleared.depth = command.values.depth ? command.values.depth : _cleared.depth;
    _cleared.stencil = command.values.stencil ? command.values.stencil : _cleared.stencil;
    // Tested after the trimming, so a stencil clear that is dropped does not count as a write.
    if (values.stencil)
        _target->CountStencilWrite();
    if (values.background || values.depth || values.stencil)
        _system._device->Clear(values);
}

// Releasing the id first keeps it down to one target, and lets that same target be reused at once
// if the description matches. Targets released in this frame are tried before spares, and a new
// one is made last. A reused target is not cleared here.
void FrameRenderer::Run(const RenderCommand::GetTemporary& command) {
    Run(RenderCommand::ReleaseTemporary{command.id});
    std::shared_ptr<RenderTexture> target = TakeMatching(_released, command.description);
    if (!target)
        target = TakeMatching(_system._spareTargets, command.description);
    if (!target)
        target = std::make_shared<RenderTexture>(command.description);
    _system._globals.SetTexture(command.id, target);
    _temporaries.emplace_back(command.id, std::move(target));
}

// An unknown id does nothing, so GetTemporary can call this without checking. The predicate has
// side effects, which works because std::erase_if applies it once to each entry. Removing the
// global keeps shaders from reading a target that may soon serve another id.
void FrameRenderer::Run(const RenderCommand::ReleaseTemporary& command) {
    std::erase_if(_temporaries, [&](const auto& temporary) {
        if (temporary.first != command.id)
            return false;
        _released.push_back(temporary.second);
        _system._globals.Remove(command.id);
        return true;
    });
}

void FrameRenderer::Run(const RenderCommand::Copy& command) {
    _system._device->Copy(Resolve(command.from), Resolve(command.to));
    // The device's Copy leaves no target set, so the current one is bound again for the draws that
    // follow.
    _system._device->SetTarget(_target);
}

// A missing material throws, but a missing mesh simply draws nothing, as DrawPass finds no
// indices. The empty stencil argument leaves the pass's own state and bindings in force.
void FrameRenderer::Run(const RenderCommand::DrawMesh& command) {
    if (!command.surface)
        throw MissingObjectError("A mesh cannot be drawn without a material.");
    // Its bounds are read only by what keeps the stencil.
    const bool bounded = _depthDrawsTarget && command.geometry;
    DrawPass({.geometry = {command.geometry, command.objectToWorld},
              .material = command.surface.get(),
              .properties = &command.properties,
              .worldBounds = bounded ? command.geometry->GetBounds().Transformed(command.objectToWorld) : Bounds()},
             command.pass, command.range, {});
}

// A null texture pointer matches no temporary's name either, so it ends in the exception like an
// unknown name.
std::shared_ptr<RenderTexture> FrameRenderer::Resolve(const RenderTargetId& id) const {
    if (const auto* target = std::get_if<std::shared_ptr<RenderTexture>>(&id); target && *target)
        return *target;
    for (const auto& [name, target] : _temporaries) {
        if (id == RenderTargetId(name))
            return target;
    }
    throw MissingObjectError("A command names a render target that does not exist.");
}

} // namespace ember::inline engine
