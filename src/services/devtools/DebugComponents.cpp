/*
 * Helpers for looking at layout and animation in a running scene: one draws an outline in the
 * render system's overlay pass, and two drive an animator's mixer from public fields. The mixer
 * components set up their inputs in OnStart, rewrite the weights on every update and remove the
 * inputs when disabled.
 */
#include "services/devtools/DebugComponents.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace ember::services {
namespace {

// Hands the animator back to its own controller.
void StopMixing(Animator& animator) {
    animator.Mixer().SetInputCount(0);
}

} // namespace

void ScreenRectDebug::OnEnable() {
    _lineMaterial = std::make_shared<Material>(Shader::Find("Unlit"));
    _lineMaterial->SetColor("_BaseColor", {1, 0, 0, 1});
    _lines = std::make_shared<Mesh>("Outline");
    Rendering().DrawingOverlay += Bind<&ScreenRectDebug::Draw>(this);
}

void ScreenRectDebug::OnDisable() {
    Rendering().DrawingOverlay -= Bind<&ScreenRectDebug::Draw>(this);
}

void ScreenRectDebug::Draw(CommandBuffer& commands) {
    // A frame one pixel wide, between each corner and a twin of it further in.
    const Rect rect = RectTransform::Of(Owner()).ScreenRect();
    MeshData& frame = _lines->Edit();
    frame.Clear();
    // Each corner adds an outer and an inner vertex, eight in all. In a rectangle from 0 to 100
    // the outer ones lie at 0 and 100, the inner ones at 1 and 99.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        const auto outer = static_cast<uint32_t>(frame.positions.size());
        frame.positions.emplace_back(rect.Min() + rect.Size() * corner, 0);
        frame.positions.emplace_back(rect.Min() + 1.f + (rect.Size() - 2.f) * corner, 0);
        // Two triangles join this corner's pair to the next one's. For the last corner, where
        // `outer` is 6, the remainder turns 8 and 9 into 0 and 1 and so closes the ring.
        for (const uint32_t step : {0, 1, 2, 1, 3, 2})
            frame.indices.push_back((outer + step) % 8);
    }
    commands.SetScissor({});
    commands.DrawMesh(_lines, Mat4(1), _lineMaterial);
}

void PlayablesTestMixAnimator::OnStart() {
    ClipMixer& mixer = Animator->Mixer();
    mixer.SetInputCount(3);
    mixer[0] = {.clip = Clip};
    mixer[1].SetController(Controller1);
    mixer[2].SetController(Controller2);
}

void PlayablesTestMixAnimator::OnUpdate() {
    ClipMixer& mixer = Animator->Mixer();
    // Exactly one input gets full weight. An AnimIndex outside 0 to 2 silences all three, and
    // after OnDisable there are no inputs left to visit.
    for (int input = 0; input < mixer.InputCount(); ++input)
        mixer[input].weight = input == AnimIndex ? 1 : 0;
    Animator->SetFloat("Speed", Speed);
}

void PlayablesTestMixAnimator::OnDisable() {
    if (Animator)
        StopMixing(*Animator);
}

void PlayablesTestMixClips::OnStart() {
    ClipMixer& mixer = GetComponent<Animator>()->Mixer();
    mixer.SetInputCount(2);
    mixer[0] = {.clip = Clip0};
    mixer[1] = {.clip = Clip1};
}

void PlayablesTestMixClips::OnUpdate() {
    Weight = Clamp01(Weight);
    // OnDisable leaves the mixer with no inputs, so the count is checked before indexing.
    if (ClipMixer& mixer = GetComponent<Animator>()->Mixer(); mixer.InputCount() == 2) {
        mixer[0].weight = 1 - Weight;
        mixer[1].weight = Weight;
    }
}

void PlayablesTestMixClips::OnDisable() {
    if (const Handle<Animator> animator = GetComponent<Animator>())
        StopMixing(*animator);
}

} // namespace ember::services
