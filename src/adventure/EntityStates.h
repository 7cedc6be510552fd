#pragma once

#include "base/OrderedMap.h"
#include "json/CollectionConverters.h"

#include <atomic>
#include <memory>

// What the save remembers about single entities of an adventure map, by their instance ids.
namespace ember::adventure {

// Adventure records are changed in place, outside commands, so they share one flag that asks for a save. Making a
// record raises it too, which happens on the thread that reads the progress.
class AdventureStateElement {
public:
    static bool Dirty() { return _dirty; }
    static void Reset() { _dirty = false; }

protected:
    AdventureStateElement() { SetDirty(); }

    static void SetDirty() { _dirty = true; }

private:
    static inline std::atomic<bool> _dirty = false;
};

// A timed process of an entity.
struct EntityProcessItem : AdventureStateElement {
    EntityProcessItem() = default;
    EntityProcessItem(int key, std::string name, std::string guid, int64_t timestamp)
        : Key(key), Name(std::move(name)), Guid(std::move(guid)), Timestamp(timestamp) {}

    int Key = 0;
    // Both of the entity's configuration.
    std::string Name;
    std::string Guid;
    // When it ends, in Unix seconds.
    int64_t Timestamp = 0;
    DESCRIBE(EntityProcessItem, void, Key, Name, Guid, Timestamp);
};

class EntityProcessState : public AdventureStateElement {
public:
    const OrderedMap<int, EntityProcessItem>& Processes() const { return _processes; }

    // Throws when the entity has one already. Neither of these asks for a save.
    void AddProcess(EntityProcessItem item);
    void RemoveProcess(int id) { _processes.erase(id); }

private:
    OrderedMap<int, EntityProcessItem> _processes;
    DESCRIBE(EntityProcessState, void, SavedAs("Processes", _processes, Converter<JsonConverterIntDictionary>()));
};

// Which of an obstacle's cost slots have been paid.
class BlockerState : public AdventureStateElement {
public:
    const OrderedSet<int>& CompletedSlots() const { return _completedSlots; }
    bool IsCompleted(int slotId) const { return _completedSlots.contains(slotId); }
    void Complete(int slotId);

private:
    OrderedSet<int> _completedSlots;
    DESCRIBE(BlockerState, void, SavedAs("CompletedSlots", _completedSlots, Converter<JsonConverterHashSet>()));
};

class ResourceGeneratorState : public AdventureStateElement {
public:
    // On the city's clock, in Unix milliseconds.
    int64_t StartTime() const { return _startTime; }
    bool Started() const { return _started; }
    void Start(int64_t currentTime);

private:
    int64_t _startTime = 0;
    bool _started = false;
    DESCRIBE(ResourceGeneratorState, void, SavedAs("StartTime", _startTime), SavedAs("Started", _started));
};

// Records made on first use. Their entities keep them, so each has an address of its own and is shared.
template <class Item>
class EntityRecords : public AdventureStateElement {
public:
    std::shared_ptr<Item> GetItem(int id) {
        std::shared_ptr<Item>& item = _items[id];
        if (!item)
            item = std::make_shared<Item>();
        return item;
    }

    // Null when there is none.
    std::shared_ptr<Item> TryGetItem(int id) const {
        const auto found = _items.find(id);
        return found == _items.end() ? nullptr : found->second;
    }

    // Does not ask for a save.
    bool Remove(int id) { return _items.erase(id) > 0; }

private:
    OrderedMap<int, std::shared_ptr<Item>> _items;
    DESCRIBE(EntityRecords, void, SavedAs("Items", _items, Converter<JsonConverterIntDictionary>()));
};

using BlockersState = EntityRecords<BlockerState>;
using ResourceGeneratorsState = EntityRecords<ResourceGeneratorState>;

// An entity that was not authored, but made by upgrading one that was.
struct EntityState {
    int InstanceId = 0;
    int RootInstanceId = 0;
    // The guid of its configuration.
    std::string AssetKey;
    DESCRIBE(EntityState, void, InstanceId, RootInstanceId, AssetKey);
};

// Its presence says that the player has interacted with an entity.
struct EntityInteractionState {
    DESCRIBE(EntityInteractionState, void);
};

} // namespace ember::adventure
