#include "cutscenes/CutsceneManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "session/GameSession.h"
#include "support/SessionTest.h"

#include <gtest/gtest.h>

namespace ember::cutscenes {
namespace {

using HidingObjectTest = test::SessionTest;

TEST_F(HidingObjectTest, AHiddenTagMovesTheObjectOffTheWorldCamerasAndShowingPutsEachLayerBack) {
    AddContent("Scaffold.json", R"({"layer": "Roof", "CutsceneHidingObject": {"tags": ["Scaffolding", "Works"]},
        "children": [{"name": "Boards", "layer": "Interactable"}, {"name": "Rope"}]})");
    const Handle<SceneObject> scaffold = Assets().Load<Template>("Scaffold").Instantiate();
    Step();
    CutsceneManager& manager = session::GameSession::GetManager<CutsceneManager>();
    const Handle<SceneObject> boards = scaffold->Find("Boards");

    const std::vector<std::string> works{"Works"};
    manager.SetHiddenTags(&works);
    EXPECT_EQ(scaffold->GetLayer(), Layer::CutsceneHidden);
    EXPECT_EQ(boards->GetLayer(), Layer::CutsceneHidden);
    // Added while hidden, it keeps its own layer, and is left alone when the rest comes back.
    const Handle<SceneObject> ladder = SceneObject::Create("Ladder", scaffold);
    ladder->SetLayer(Layer::Effects);
    manager.SetHiddenTags(&works);

    manager.SetHiddenTags(nullptr);
    EXPECT_EQ(scaffold->GetLayer(), Layer::Roof);
    EXPECT_EQ(boards->GetLayer(), Layer::Interactable);
    EXPECT_EQ(scaffold->Find("Rope")->GetLayer(), Layer::Roof);
    EXPECT_EQ(ladder->GetLayer(), Layer::Effects);

    const std::vector<std::string> others{"Bridge"};
    manager.SetHiddenTags(&others);
    EXPECT_EQ(scaffold->GetLayer(), Layer::Roof);
}

} // namespace
} // namespace ember::cutscenes
