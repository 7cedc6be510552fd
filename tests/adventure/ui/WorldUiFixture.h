#pragma once

#include "adventure/AdventureContextFixture.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/TypeOf.h"
#include "city/view/CameraController.h"
#include "city/view/CameraUtils.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/UiTest.h"
#include "ui/UIConstants.h"

namespace ember::adventure::test {

// Something a tooltip can stand over.
class TooltipTarget final : public Component, public ITooltipTarget {
    DESCRIBE(TooltipTarget, Component);
};

// A session with an adventure's context, its world canvas and attachment over a camera that looks straight down at
// the origin, and a tooltip template of each kind the tests name. Tooltips lie under "Adventure/UI/".
class WorldUiTest : public ember::test::UiTest {
protected:
    WorldUiTest() {
        [[maybe_unused]] static const bool registered = (RegisterTypes<TooltipTarget>(), true);
        AddContent("Stage.json", R"({"children": [
            {"name": "Rig", "CameraController": {"camera": "Camera"}, "children": [
                {"name": "Camera", "position": [0, 20, 0], "rotation": [90, 0, 0], "Camera": {}}]}]})");
        AuthorTooltip("PlainTooltip", "WorldTooltip");
    }

    // A tooltip of `view` under `key`, 200 by 100, with a button.
    void AuthorTooltip(std::string_view key, std::string_view view, std::string_view fields = "{}") {
        AddContent(fmt::format("Adventure/UI/{}.json", key),
                   fmt::format(R"({{"Canvas": {{}}, "CanvasGroup": {{}}, "{}": {},
                "TooltipWorldAttachTarget": {{}}, "RectTransform": {{"size": [200, 100]}}, "Image": {{}}}})",
                               view, fields));
    }

    // Makes the context and its services; call it once the content is authored.
    void StartAdventure() {
        _rig = AssetRef<Template>("Stage").Load().Instantiate()->GetComponentInChildren<city::CameraController>();
        _rig->Initialize(Vec3(0));
        context.emplace(fixture.state, fixture.config, nullptr, &*_rig, &Ui(), fixture.observer, "city_test");
        const Handle<SceneObject> canvas = AssetRef<Template>("Adventure/UI/WorldCanvas").Load().Instantiate();
        canvas->GetComponent<Canvas>()->SetCameraSpace(Ui().GetCamera(), ui::UIConstants::UiCameraDistance);
        context->SetWorldCanvas(canvas->GetComponent<Canvas>());
        attach.emplace(*context);
        context->SetWorldAttachSystem(&*attach);
        tooltips = std::make_unique<WorldTooltipsController>(*context);
        context->SetTooltipsController(tooltips.get());
        tooltips->Initialize();
        Step();
    }

    ~WorldUiTest() override {
        if (tooltips)
            tooltips->Dispose();
    }

    static Handle<TooltipTarget> NewTarget(std::string name = "Target") {
        return SceneObject::Create(std::move(name))->AddComponent<TooltipTarget>();
    }

    // The point of the ground's plane that is seen at a place of the view, from 0 at the bottom left to 1 at the top
    // right.
    Vec3 WorldAtViewport(Vec2 viewport) const {
        const Camera& camera = _rig->GetCamera();
        return camera.ViewportToWorldPoint({viewport, city::CameraUtils::GetViewportPosition(*_rig, Vec3(0)).z});
    }

    // The tooltip screens on the world canvas.
    int Screens() const { return context->WorldCanvas()->Owner().ChildCount(); }

    ContextFixture fixture;
    std::optional<AdventureContext> context;
    std::optional<WorldAttachSystem> attach;
    std::unique_ptr<WorldTooltipsController> tooltips;
    Handle<city::CameraController> _rig;
};

} // namespace ember::adventure::test
