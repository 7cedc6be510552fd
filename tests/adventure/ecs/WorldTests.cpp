/*
 * Exercises the entity runtime from the bottom up: World gives out ids and owns entities, filters
 * track which entities match and which of those changed, and Feature runs systems over these
 * changes. A change made through an entity reaches the filters of its world, where it stays marked
 * as dirty until somebody takes it. The Feature tests use small systems that write to a shared
 * Journal, so the order of its lines is the order of execution.
 */
#include "adventure/ecs/runtime/Feature.h"

#include "base/Handle.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Walking : IComponent {
    int Steps = 0;
};
struct Resting : IComponent {
    // Takes effect through CleanupRulesOf, whose result is passed to the World's constructor.
    // Component mode removes just this component in Cleanup and keeps the entity.
    static constexpr CleanupAttribute Cleanup{CleanupMode::Component};
};
struct Gone : IComponent {
    // Entity mode makes Cleanup delete the whole entity that carries the component.
    static constexpr CleanupAttribute Cleanup{CleanupMode::Entity};
};
// Derived from Walking to show that a lookup by the base class does not find it.
struct Limping : Walking {};

std::vector<int> Ids(const EntityList& entities) {
    std::vector<int> ids;
    for (const auto& entity : entities)
        ids.push_back(entity->Id());
    return ids;
}

// Taking the dirty entities also clears their marks, so a second call straight after gives an
// empty list.
std::vector<int> TakeDirty(Filter& filter) {
    EntityList dirty;
    filter.GetDirtyEntities(dirty);
    return Ids(dirty);
}

// Gives the whole membership, whether or not an entity has changed.
std::vector<int> Matching(Filter& filter) {
    EntityList entities;
    filter.GetEntities(entities);
    return Ids(entities);
}

TEST(World, GivesIdsPastTheOnesAskedForAndRootsBelowZero) {
    World world;
    EXPECT_EQ(world.CreateEntity().Id(), 0);
    EXPECT_EQ(world.CreateEntity().Id(), 1);
    // The next free id is one past the highest given so far. Asking for 10 moves it to 11, and
    // asking for 5 afterwards does not move it back. Roots count down on their own, so the next
    // ordinary id is still 12.
    EXPECT_EQ(world.CreateEntity(10).Id(), 10);
    EXPECT_EQ(world.CreateEntity(5).Id(), 5);
    EXPECT_EQ(world.CreateEntity().Id(), 11);
    EXPECT_EQ(world.CreateRootEntity().Id(), -1);
    EXPECT_EQ(world.CreateRootEntity().Id(), -2);
    EXPECT_EQ(world.CreateEntity().Id(), 12);

    // 7 was passed over by the jump to 10, so it is free once; the second request throws.
    world.CreateEntity(7);
    try {
        world.CreateEntity(7);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Entity with key 7 has been already added");
    }
    EXPECT_THROW(world.GetEntity(99), KeyNotFoundError);
    EXPECT_EQ(world.TryGetEntity(99), nullptr);
}

TEST(World, AnEntityIsDirtyWhenItEntersOrIsChangedAndLeavesBothSetsWhenItStopsMatching) {
    World world(CleanupRulesOf<Resting>());
    Filter& walkers = world.CreateFilter<Walking>().Exclude<Resting>();
    Entity& first = world.CreateEntity();
    Entity& second = world.CreateEntity();

    // The second entity walks first, so the dirty list reads 1, 0: it follows the order of
    // entering, not the ids.
    second.Add<Walking>();
    first.Add<Walking>();
    EXPECT_THAT(TakeDirty(walkers), ElementsAre(1, 0));
    EXPECT_THAT(TakeDirty(walkers), IsEmpty());

    Walking walking;
    walking.Steps = 3;
    // Replacing a component marks the entity dirty even though it matched before and still does.
    first.Add(walking);
    EXPECT_EQ(first.Get<Walking>().Steps, 3);
    EXPECT_THAT(TakeDirty(walkers), ElementsAre(0));

    // Removing what it lacks tells nobody.
    EXPECT_FALSE(first.Remove<Resting>());
    EXPECT_FALSE(walkers.Dirty());

    // The first Add marks entity 0 dirty. Resting then takes it out of the filter and the mark
    // goes with it, so a system would not be handed an entity that no longer matches.
    first.Add<Walking>();
    first.Add<Resting>();
    EXPECT_THAT(Matching(walkers), ElementsAre(1));
    EXPECT_FALSE(walkers.Dirty());

    // Removing Resting lets entity 0 match again, which counts as entering: it is dirty, and it
    // now stands behind 1.
    world.Cleanup();
    EXPECT_FALSE(first.Has<Resting>());
    EXPECT_THAT(TakeDirty(walkers), ElementsAre(0));
    EXPECT_THAT(Matching(walkers), ElementsAre(1, 0));
}

TEST(World, AFilterMadeLateMatchesWhatIsThereWithoutMarkingIt) {
    World world;
    world.CreateEntity().Add<Walking>();
    world.CreateEntity();
    world.CreateEntity().Add<Walking>();

    // The new filter is filled from entities 0 and 2, but being there already is not a change.
    Filter& walkers = world.CreateFilter<Walking>();
    EXPECT_THAT(Matching(walkers), ElementsAre(0, 2));
    EXPECT_FALSE(walkers.Dirty());
}

TEST(World, ComponentsAreFoundOnlyUnderTheirOwnClass) {
    World world;
    Entity& entity = world.CreateEntity();
    entity.Add<Limping>();
    EXPECT_FALSE(entity.Has<Walking>());
    EXPECT_EQ(entity.TryGet<Walking>(), nullptr);
    EXPECT_THROW(entity.Get<Walking>(), KeyNotFoundError);
    // The type given must be the object's own class, or a later lookup of Walking would find a
    // Limping.
    EXPECT_THROW(entity.Add(ComponentTypeOf<Walking>(), std::make_shared<Limping>()), ArgumentError);

    // A configured component is one object on every entity that has it.
    const auto shared = std::make_shared<Walking>();
    // Adding a shared pointer stores that pointer and makes no copy, so a change to the object
    // would show on both entities.
    entity.Add(shared);
    world.CreateEntity().Add(shared);
    EXPECT_EQ(&world.GetEntity(1).Get<Walking>(), shared.get());
    EXPECT_EQ(&entity.Get<Walking>(), shared.get());
}

TEST(World, ADeletedEntityReachesNoFilterAndItsHandlesNeverLeadToTheNextOfItsId) {
    World world;
    Filter& walkers = world.CreateFilter<Walking>();
    Filter& resters = world.CreateFilter<Resting>();
    Entity& entity = world.CreateEntity(4);
    entity.Add<Walking>();
    const Handle<Entity> handle = &entity;
    // Keeps the object alive past its deletion, as a routine holding it would. The handle empties
    // all the same, since it follows the deletion and not the memory.
    const std::shared_ptr<Entity> kept = world.Entities().at(4);

    world.DeleteEntity(4);
    // Deleting an id that is already gone does nothing.
    world.DeleteEntity(4);
    EXPECT_FALSE(handle);
    EXPECT_THAT(Matching(walkers), IsEmpty());
    EXPECT_FALSE(walkers.Dirty());

    // A routine that still has it, finishing after the deletion.
    kept->Add<Resting>();
    kept->Remove<Walking>();
    EXPECT_TRUE(kept->Has<Resting>());
    EXPECT_FALSE(kept->IsInWorld());
    EXPECT_THAT(Matching(resters), IsEmpty());
    EXPECT_FALSE(resters.Dirty());

    // The id is used again by a new entity. The old handle stays empty, so it cannot be mistaken
    // for a way to the new one.
    world.CreateEntity(4).Add<Walking>();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_THAT(TakeDirty(walkers), ElementsAre(4));
}

TEST(World, EntityCleanupGoesFirstAndLaterRemovalsNeverTouchTheDeleted) {
    World world(CleanupRulesOf<Gone, Resting>());
    // Removing Resting from the deleted entity 0 would make it match this filter and turn up as
    // dirty, so finding only 1 below proves it was left alone.
    Filter& awake = world.CreateFilter<Walking>().Exclude<Resting>();
    Entity& leaving = world.CreateEntity();
    leaving.Add<Walking>();
    leaving.Add<Resting>();
    leaving.Add<Gone>();
    Entity& staying = world.CreateEntity();
    staying.Add<Walking>();
    staying.Add<Resting>();
    const std::shared_ptr<Entity> kept = world.Entities().at(0);

    world.Cleanup();
    EXPECT_EQ(world.TryGetEntity(0), nullptr);
    EXPECT_TRUE(kept->Has<Resting>());
    EXPECT_THAT(TakeDirty(awake), ElementsAre(1));
    EXPECT_THAT(Matching(awake), ElementsAre(1));
}

TEST(World, DisposingEmptiesItAndLeavesItsEntitiesAlone) {
    auto world = std::make_unique<World>();
    Filter& walkers = world->CreateFilter<Walking>();
    Entity& entity = world->CreateEntity();
    const Handle<Entity> handle = &entity;
    entity.Add<Walking>();
    world->Dispose();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(world->Entities().empty());
    // A system may still dispose its filter afterwards.
    walkers.Dispose();
    // Comes last because walkers refers to a filter of this world.
    world.reset();
}

// Records what every system saw, in one list shared by the feature's systems.
struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public ReactiveSystem {
public:
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Fills the base's _cancellationSource with a source that is cancelled at once. The system is
    // then passed over, and its dirty entities wait until Resume empties the member.
    void Cancel() {
        _cancellationSource.emplace();
        _cancellationSource->Cancel();
    }
    void Resume() { _cancellationSource.reset(); }

protected:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<Walking>(); }
    void Execute(Entity& entity) override { _journal.lines.push_back(_name + " " + std::to_string(entity.Id())); }

    Journal& _journal;
    std::string _name;
};

// Marks every walker it sees as resting.
class Resetter final : public Recorder {
public:
    using Recorder::Recorder;

private:
    Filter* GetFilter(World& world) override { return &world.CreateFilter<Walking>(); }
    void Execute(Entity& entity) override {
        Recorder::Execute(entity);
        // Adding Walking anew marks the entity dirty in the filters over Walking, this system's
        // own included, so every pass leaves work for the next.
        entity.Add<Walking>();
    }
};

class Counter final : public UpdateSystem, public IInitializeSystem {
public:
    Counter(Journal& journal, int failures) : _journal(journal), _failures(failures) {}

    void Initialize(World&) override {
        _journal.lines.emplace_back("initialize");
        // Counts down the failures left: with 1 the first call throws and the second succeeds,
        // with 0 none throws.
        if (_failures-- > 0)
            throw InvalidOperationError("Not yet.");
    }

private:
    // It has no filter: Execute gets the world itself and runs whether or not anything changed.
    Filter* GetFilter(World&) override { return nullptr; }
    void Execute(World& world) override {
        _journal.lines.push_back("update " + std::to_string(world.Entities().size()));
    }

    Journal& _journal;
    int _failures;
};

TEST(Feature, RunsEachKindAsABlockAndHandsChangesOnToLaterSystems) {
    World world;
    Journal journal;
    Feature feature(world);
    feature.AddSystem(std::make_unique<Recorder>(journal, "before"));
    feature.AddSystem(std::make_unique<Resetter>(journal, "resetter"));
    feature.AddSystem(std::make_unique<Recorder>(journal, "after"));
    feature.AddSystem(std::make_unique<Counter>(journal, 1));
    world.CreateEntity().Add<Walking>();

    // A failure while initializing ends the pass before any other system runs, and the entity
    // stays dirty. The next Execute initializes again.
    EXPECT_THROW(feature.Execute(), InvalidOperationError);
    EXPECT_THAT(journal.lines, ElementsAre("initialize"));
    journal.lines.clear();

    feature.Execute();
    // Counter was added last but comes first, because initializing and updating go before the
    // reactive systems. Among those, the order of adding holds.
    EXPECT_THAT(journal.lines, ElementsAre("initialize", "update 1", "before 0", "resetter 0", "after 0"));
    journal.lines.clear();

    // The resetter's change reached the system before it in the next pass, and itself too.
    feature.Execute();
    EXPECT_THAT(journal.lines, ElementsAre("update 1", "before 0", "resetter 0", "after 0"));
}

TEST(Feature, ADisabledOrCancelledSystemKeepsItsDirtyEntities) {
    World world;
    Journal journal;
    Feature feature(world);
    auto recorder = std::make_unique<Recorder>(journal, "recorder");
    // Taken before the move; the feature then owns the object, but its address stays the same.
    Recorder& cancelled = *recorder;
    feature.AddSystem(std::move(recorder));
    feature.AddSystem(std::make_unique<Counter>(journal, 0));
    feature.DisableSystem<Recorder>();
    feature.DisableSystem<Counter>();
    world.CreateEntity().Add<Walking>();
    world.CreateEntity().Add<Walking>();

    feature.Execute();
    // Counter is disabled and so writes no "update" line, yet it is still initialized.
    EXPECT_THAT(journal.lines, ElementsAre("initialize"));

    feature.EnableSystem<Recorder>();
    cancelled.Cancel();
    feature.Execute();
    EXPECT_THAT(journal.lines, ElementsAre("initialize"));

    cancelled.Resume();
    // Disabling a base leaves its heirs running.
    feature.DisableSystem<ReactiveSystem>();
    feature.Execute();
    // Both entities were marked before the first pass and come through now, after one pass
    // disabled and one cancelled.
    EXPECT_THAT(journal.lines, ElementsAre("initialize", "recorder 0", "recorder 1"));
}

} // namespace
} // namespace ember::adventure
