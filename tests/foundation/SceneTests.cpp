/*
 * Exercises the scene tree helpers, the object pool, singleton components and type reflection
 * through a few small types. The scene tests run on the EngineTest fixture, which supplies the
 * log, the scenes and an engine; the reflection test needs just registered types. Where children
 * or a surplus singleton are to vanish, Step() runs before the check.
 */
#include "base/TypeOf.h"
#include "foundation/ObjectsPool.h"
#include "foundation/ReflectionUtility.h"
#include "foundation/SceneExtensions.h"
#include "foundation/Singletons.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using namespace TransformExtensions;
using testing::ElementsAre;
using testing::ThrowsMessage;
using SceneHelpers = test::EngineTest;

struct Stoker : AutoSingletonComponent<Stoker> {
    // Records whether Instance() already gives this object while the hook runs.
    void OnCreated() override { knewItself = &Instance() == this; }
    bool knewItself = false;
};

struct Conductor : SceneSingletonComponent<Conductor> {
    void Initialize() override { isInitialized = true; }
    bool isInitialized = false;
};

struct Cargo {
    virtual ~Cargo() = default;
    std::vector<int> weights;
    DESCRIBE(Cargo, void, weights);
    // Left out of DESCRIBE, so CopyOf leaves it at its default.
    int inspections = 0;
};
struct TimberCargo : Cargo {
    DESCRIBE(TimberCargo, Cargo);
};
struct CoalCargo : Cargo {
    DESCRIBE(CoalCargo, Cargo);
};

TEST_F(SceneHelpers, WalkAndSearchTrees) {
    const auto train = SceneObject::Create("Train", SceneObject::Create("Yard"));
    const auto engine = SceneObject::Create("Engine", train), wagon = SceneObject::Create("Wagon", train);
    const auto lamp = SceneObject::Create("Lamp", engine);
    // Depth first and without the root: lamp precedes wagon although it was created last.
    EXPECT_THAT(GetAllChildren(*train), ElementsAre(engine, lamp, wagon));
    // The path may start below a root, as Train is a child of Yard, but each further name must be
    // a direct child.
    EXPECT_EQ(GameObjectUtils::Find("Train.Engine.Lamp"), lamp);
    EXPECT_FALSE(GameObjectUtils::Find("Train.Lamp"));
    EXPECT_THAT([&] { GetTransform(*train, "Wagon/Lamp"); },
                ThrowsMessage<Error>(R"(Wrong hierarchy of Transform "Train". Can't get child: "Wagon/Lamp")"));
    EXPECT_THAT([&] { GetComponentInChild<Conductor>(*train, "Wagon"); },
                ThrowsMessage<Error>(R"(Child "Wagon" of transform "Train" has no component of Conductor.)"));

    EXPECT_FALSE(GameObjectExtensions::Clone(*wagon, false)->Parent());
    const auto second = GameObjectExtensions::Clone(*wagon);
    // The list names the children to keep. The second clone is among Train's children because
    // Clone keeps the parent unless told otherwise.
    DestroyChildren(*train, std::vector{second});
    Step();
    EXPECT_THAT(GetAllChildren(*train), ElementsAre(second));
    train->SetActive(false);
    EXPECT_FALSE(GameObjectUtils::Find("Train"));
}

TEST_F(SceneHelpers, ThePoolReusesLivingObjectsByName) {
    const auto original = SceneObject::Create("Spark");
    const Quat turned = FromEuler({0, 90, 0});
    const auto first = GameObjectsPool::PopOrCreate(*original, {1, 2, 3}, turned);
    const auto second = GameObjectsPool::PopOrCreate(*original, {}, {});
    GameObjectsPool::Push(*first);
    // A repeated push warns and must add no second entry, or two callers could be handed the same
    // object.
    GameObjectsPool::Push(*first);
    GameObjectsPool::Push(*second);
    EXPECT_EQ(_log.Warnings().size(), 1u);
    EXPECT_EQ(first->Path(), "GameObjectsPool/Spark");
    EXPECT_FALSE(first->IsActiveSelf());

    // Destroyed while pooled, so the next pop has to pass over it and give first.
    second->DestroyNow();
    EXPECT_EQ(GameObjectsPool::PopOrCreate(*original, {4, 5, 6}, {}), first);
    EXPECT_EQ(first->Position(), Vec3(4, 5, 6));
    // A reused object takes the position asked for but keeps its earlier rotation.
    EXPECT_LT(Angle(first->Rotation(), turned), 0.1f);
    EXPECT_TRUE(first->IsActiveInHierarchy() && first->GetScene() == &Scenes().ActiveScene());
    EXPECT_NE(GameObjectsPool::PopOrCreate(*original, {}, {}), first);
}

TEST_F(SceneHelpers, SingletonsOutliveScenesButNotTheEngine) {
    const Handle<Stoker> stoker = &Stoker::Instance();
    const auto first = SceneObject::Create("First")->AddComponent<Conductor>();
    const auto second = SceneObject::Create("Second")->AddComponent<Conductor>();
    // First already holds the instance, so second is never initialized and is gone after the step.
    EXPECT_TRUE(stoker->knewItself && first->isInitialized && !second->isInitialized);
    Step();
    EXPECT_FALSE(second);
    Scenes().Unload(&Scenes().ActiveScene());
    EXPECT_TRUE(stoker && first && Conductor::Instance() == first);

    Stoker::Destroy();
    // Instance() makes a new Stoker after Destroy(), whereas Conductor's gives null when none was
    // added.
    EXPECT_NE(stoker.Get(), &Stoker::Instance());
    EXPECT_EQ(Stoker::Instance().Owner().Name(), "Stoker");
    RestartEngine();
    EXPECT_FALSE(Conductor::Instance());
}

TEST(Reflection, ListsHeirsByNameAndClonesWhatIsDescribed) {
    RegisterTypes<TimberCargo, Cargo, CoalCargo>();
    const auto& cargo = TypeOf<Cargo>().As<RecordType>();
    // Sorted by name, not by order of registration, and without Cargo itself.
    EXPECT_THAT(ReflectionUtility::GetInheritedClasses(cargo),
                ElementsAre(&TypeOf<CoalCargo>(), &TypeOf<TimberCargo>()));
    EXPECT_THROW(ReflectionUtility::GetInheritedType(cargo, "Cargo"), ArgumentError);

    CoalCargo coal;
    coal.weights = {3, 4};
    coal.inspections = 2;
    const CoalCargo copy = CopyOf(coal);
    EXPECT_EQ(copy.weights, coal.weights);
    EXPECT_EQ(copy.inspections, 0);
}

} // namespace
} // namespace ember
