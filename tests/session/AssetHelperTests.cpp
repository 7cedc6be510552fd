/*
 * Checks how assets are loaded and copied into the scene, mostly with one small lamp template.
 * Requests through a reference share one load and its outcome, whether good or bad, while each
 * caller can cancel its own wait. Copies depend on their parent still being there when the load
 * ends, and a scene change waits until the caller has returned.
 */
#include "session/AssetHelper.h"

#include "engine/scene/SceneManager.h"
#include "session/Constants.h"
#include "session/HandlerContainer.h"
#include "session/KeyedConfigAsset.h"
#include "session/ResourcesHelper.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

using testing::ElementsAre;

class AssetHelperTest : public test::EngineTest {
protected:
    AssetHelperTest() {
        AddContent("Prefabs/UI/Lamp.json",
                   R"({"position": [1, 0, 0], "HandlerContainer": {}, "children": [{"name": "Glass"}]})");
    }

    // It names the asset by key and can exist before the constructor has written the content.
    const AssetRef<Template> _lamp{"Prefabs/UI/Lamp"};
};

TEST_F(AssetHelperTest, RequestsShareOneLoadWhichOutlivesACancelledFirstOne) {
    const CancellationSource source;
    const auto first = AssetHelper::LoadTemplate(_lamp, source.Token());
    const auto second = AssetHelper::LoadTemplate(_lamp);
    // Cancelling ends the first caller's wait alone. The second still gets the template from the
    // shared load.
    source.Cancel();
    EXPECT_EQ(first.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(second.IsPending());

    const Template* loaded = Await(second);
    // `Result` is read without waiting, so the finished load must answer at once, and it does so
    // even for a token that is already cancelled.
    EXPECT_EQ(AssetHelper::LoadTemplate(_lamp).Result(), loaded);
    EXPECT_EQ(AssetHelper::LoadTemplate(_lamp, source.Token()).Result(), loaded);
    // The key is right but the asset behind it is a template, so asking for another type fails.
    EXPECT_THROW(AssetHelper::LoadAssetAsyncByRef(AssetRef<Constants>(_lamp.Key())).Result(), Error);
}

TEST_F(AssetHelperTest, AFailedSharedLoadIsNotTriedAgain) {
    AddContent("Broken.json", "{");
    const AssetRef<Template> broken("Broken");
    EXPECT_THROW(Await(AssetHelper::LoadTemplate(broken)), ContentError);
    // The repaired file makes no difference to the shared load, which keeps its failure. Loading
    // by plain key reads the file again and succeeds.
    _contentFolder.Write("Broken.json", "{}");
    EXPECT_THROW(AssetHelper::LoadTemplate(broken).Result(), ContentError);
    EXPECT_NO_THROW(Await(AssetHelper::LoadAssetAsync<Template>("Broken")));
}

TEST_F(AssetHelperTest, ACopyKeepsItsLocalPlacementAndNeedsItsParentAlive) {
    const auto doomed = SceneObject::Create("Doomed");
    const auto porch = SceneObject::Create("Porch");
    porch->SetPosition({0, 5, 0});
    // The parent goes while the load is still under way, so the task is cancelled and no copy is
    // made. The count at the end finds just the lamp on the porch.
    const auto orphan = AssetHelper::InstantiateTemplateAsync(_lamp, doomed);
    doomed->DestroyNow();

    const auto lamp = Await(AssetHelper::InstantiateAsync<HandlerContainer>(_lamp, porch));
    EXPECT_EQ(lamp->Owner().Path(), "Porch/Lamp");
    // The lamp's own (1, 0, 0) is taken as local to the porch at (0, 5, 0).
    EXPECT_EQ(lamp->Owner().Position(), Vec3(1, 5, 0));
    EXPECT_EQ(orphan.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(Scenes().FindComponents<HandlerContainer>().size(), 1u);
}

TEST_F(AssetHelperTest, ASceneNeverReplacesAnotherInsideTheCall) {
    const auto old = SceneObject::Create("Old");
    // Even with the content already in memory the swap may not happen inside the call, because the
    // caller could still be using objects of the old scene. `old` turns false once its object is
    // destroyed.
    _lamp.Load();
    const auto load = AssetHelper::LoadSceneAsync(_lamp.Key(), LoadMode::Single);
    EXPECT_TRUE(old);
    EXPECT_TRUE(Await(load)->Root().Find("Glass"));
    EXPECT_FALSE(old);
}

TEST_F(AssetHelperTest, ResourcesReportWhatIsMissing) {
    EXPECT_EQ(ResourcesHelper::InstantiateUIPrefab("Lamp")->Name(), "Lamp");
    EXPECT_THROW(ResourcesHelper::InstantiatePrefab(""), ArgumentError);
    EXPECT_THROW(ResourcesHelper::InstantiatePrefab("Constants"), InvalidKeyError);
    // This variant returns null quietly for a path that climbs out of the content folder;
    // `LoadAsset` returns null and also logs, hence the single error.
    EXPECT_EQ(ResourcesHelper::LoadAssetSafe<Template>("../content/Constants"), nullptr);
    EXPECT_EQ(ResourcesHelper::LoadAsset<Template>("Nothing"), nullptr);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Can't find asset: Nothing"));
}

TEST_F(AssetHelperTest, ACopyCanKeepItsPlaceInTheWorld) {
    const auto parent = SceneObject::Create("Parent");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale(Vec3(2));
    // Position and scale must come out as in the template. Taken as local instead, x would be 10 +
    // 2 * 1 = 12 and the scale 2.
    const auto copy = ResourcesHelper::Instantiate(_lamp.Load().Root(), parent, Keep::World);
    EXPECT_EQ(copy->Position(), Vec3(1, 0, 0));
    EXPECT_EQ(copy->WorldScale(), Vec3(1));
}

TEST_F(AssetHelperTest, AContainerHoldsOneAssetUntilItIsDestroyed) {
    struct Table : KeyedConfigAsset<Table> {};
    const auto first = std::make_shared<Table>();
    const auto second = std::make_shared<Table>();
    // The shared pointer keeps the container usable after its object has been destroyed, which the
    // last step needs.
    const auto container = SharedFrom(_lamp.Load().Instantiate<HandlerContainer>().Get());
    container->Initialize(first);
    container->Initialize(second);
    // One owner means the test alone: the second asset has pushed the first out of the container.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);

    container->Owner().DestroyNow();
    EXPECT_EQ(second.use_count(), 1);
    // After its destruction the container must not take hold of an asset again, as nothing would
    // release it then.
    container->Initialize(first);
    EXPECT_EQ(first.use_count(), 1);
}

} // namespace
} // namespace ember::session
