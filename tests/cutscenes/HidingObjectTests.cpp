/*
 * Checks how objects leave the world cameras' view while a cutscene hides their tags. The manager
 * is given a list of tags, and an object that matches has its layer, and those of its children,
 * swapped for the hidden one; null brings the old layers back. The first test uses a plain object
 * with its own tags, the second a map entity, whose config supplies the tags instead.
 */
#include "adventure/AdventureContextFixture.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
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
    // Rope names no layer and takes Roof from its parent, so three children and parent layers have
    // to be remembered one by one.
    AddContent("Scaffold.json", R"({"layer": "Roof", "CutsceneHidingObject": {"tags": ["Scaffolding", "Works"]},
        "children": [{"name": "Boards", "layer": "Interactable"}, {"name": "Rope"}]})");
    const Handle<SceneObject> scaffold = Assets().Load<Template>("Scaffold").Instantiate();
    Step();
    CutsceneManager& manager = session::GameSession::GetManager<CutsceneManager>();
    const Handle<SceneObject> boards = scaffold->Find("Boards");

    // One of the object's two tags is enough to hide it.
    const std::vector<std::string> works{"Works"};
    manager.SetHiddenTags(&works);
    EXPECT_EQ(scaffold->GetLayer(), Layer::CutsceneHidden);
    EXPECT_EQ(boards->GetLayer(), Layer::CutsceneHidden);
    // Added while hidden, it keeps its own layer, and is left alone when the rest comes back.
    const Handle<SceneObject> ladder = SceneObject::Create("Ladder", scaffold);
    ladder->SetLayer(Layer::Effects);
    // Hiding what is hidden already must not record the layers afresh. The scaffold would then
    // remember CutsceneHidden as its own layer and stay out of sight after the tags are cleared.
    manager.SetHiddenTags(&works);

    manager.SetHiddenTags(nullptr);
    EXPECT_EQ(scaffold->GetLayer(), Layer::Roof);
    EXPECT_EQ(boards->GetLayer(), Layer::Interactable);
    EXPECT_EQ(scaffold->Find("Rope")->GetLayer(), Layer::Roof);
    EXPECT_EQ(ladder->GetLayer(), Layer::Effects);

    const std::vector<std::string> others{"Bridge"};
    // A list that shares no tag with the object leaves it where it is.
    manager.SetHiddenTags(&others);
    EXPECT_EQ(scaffold->GetLayer(), Layer::Roof);
}

TEST_F(HidingObjectTest, OnAMapEntityTheEntitysTagsInPlayAreAskedAndTheAuthoredOnesAreNot) {
    AddContent("Entities/Scaffold.json", R"({"$type": "EntityConfig", "tags": ["Scaffolding"], "components": []})");
    AddContent("Views/Scaffold.json", R"({"layer": "Interactable", "MapEntity": {},
        "CutsceneHidingObject": {"tags": ["Bridge"]}})");
    // Declared before the land, so it is destroyed after the context that was given its address.
    adventure::EntityConfigRepository repository;
    adventure::ContextFixture land;
    land.context->SetEntityConfigRepository(&repository);
    const Handle<adventure::MapEntity> entity =
        Assets().Load<Template>("Views/Scaffold").Instantiate<adventure::MapEntity>();
    // From here on the entity has its config, and with it the tag Scaffolding, while the view's
    // component was authored with Bridge.
    entity->Initialize(*land.context, Await(repository.LoadConfigAsync("Entities/Scaffold")), {});
    Step();
    CutsceneManager& manager = session::GameSession::GetManager<CutsceneManager>();
    const SceneObject& view = entity->AsWorldEntity().Owner();

    const std::vector<std::string> bridge{"Bridge"};
    // Bridge stands only on the view's component, so on an entity it hides nothing.
    manager.SetHiddenTags(&bridge);
    EXPECT_EQ(view.GetLayer(), Layer::Interactable);
    const std::vector<std::string> scaffolding{"Scaffolding"};
    manager.SetHiddenTags(&scaffolding);
    EXPECT_EQ(view.GetLayer(), Layer::CutsceneHidden);
    manager.SetHiddenTags(nullptr);
    EXPECT_EQ(view.GetLayer(), Layer::Interactable);
}

} // namespace
} // namespace ember::cutscenes
