#pragma once

#include "base/Error.h"
#include "base/OrderedMap.h"
#include "json/CollectionConverters.h"

#include <any>
#include <atomic>
#include <memory>
#include <vector>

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

// A timed process, as its listeners see it.
class IProcessItem {
public:
    virtual ~IProcessItem() = default;
    virtual std::any ObjectKey() const = 0;
};

// A timed process of something keyed by `TKey`.
template <class TKey>
struct ProcessItem : AdventureStateElement, IProcessItem {
    ProcessItem() = default;
    ProcessItem(TKey key, std::string name, std::string guid, int64_t timestamp)
        : Key(std::move(key)), Name(std::move(name)), Guid(std::move(guid)), Timestamp(timestamp) {}

    std::any ObjectKey() const override { return Key; }

    TKey Key{};
    // Both of the entity's configuration.
    std::string Name;
    std::string Guid;
    // When it ends, in Unix seconds.
    int64_t Timestamp = 0;
    DESCRIBE(ProcessItem, void, Key, Name, Guid, Timestamp);

    // Whether a clock could have written the end: from 1970 to some thirty thousand years on. Within that, what is
    // left of it is a difference that cannot overflow.
    bool HasPossibleEnd() const { return Timestamp >= 0 && Timestamp <= LatestEnd; }
    static constexpr int64_t LatestEnd = int64_t{1} << 40;
};

// Keyed by the entity's instance id.
struct EntityProcessItem final : ProcessItem<int> {
    using ProcessItem::ProcessItem;
    DESCRIBE(EntityProcessItem, ProcessItem<int>);
};

// The running processes of one kind, by key.
template <class TKey, class Item>
class ProcessState : public AdventureStateElement {
public:
    const OrderedMap<TKey, Item>& Processes() const { return _processes; }

    // Throws when the key has one already. Neither of these asks for a save.
    void AddProcess(Item item) {
        const TKey key = item.Key;
        if (!_processes.try_emplace(key, std::move(item)).second)
            throw ArgumentError("{} has a process already.", key);
    }
    void RemoveProcess(const TKey& key) { _processes.erase(key); }

    // Drops the processes whose end no clock could have written, which would otherwise count as done, and gives
    // their keys. Asks for a save when any went.
    std::vector<TKey> DropImpossibleEnds() {
        std::vector<TKey> dropped;
        for (const auto& [key, item] : _processes)
            if (!item.HasPossibleEnd())
                dropped.push_back(key);
        for (const TKey& key : dropped)
            _processes.erase(key);
        if (!dropped.empty())
            SetDirty();
        return dropped;
    }

protected:
    OrderedMap<TKey, Item> _processes;
};

class EntityProcessState final : public ProcessState<int, EntityProcessItem> {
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
