#pragma once

#include "base/Describe.h"
#include "city/simulation/SavedRanges.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ember::city {

// Names one entry of a queue for as long as that entry is queued.
struct CityQueueTicket {
    int Id = 0;
    int Version = 0;
    bool operator==(const CityQueueTicket&) const = default;
};

// A queue as it is saved. Its owner stores each item as a number.
struct CityQueueState {
    struct Element {
        int Item = 0;
        int Id = 0;
        int Version = 0;
        bool Live = false;
        DESCRIBE(Element, void, OmitZeros, Item, Id, Version, Live);
    };

    std::vector<Element> Elements; // from the head onward, holes included
    int Head = 0;
    int Tail = 0;
    int Size = 0;
    int Removed = 0;
    int Version = 0;
    int Capacity = 0;
    DESCRIBE(CityQueueState, void, OmitZeros, Elements, Head, Tail, Size, Removed, Version, Capacity);

    // Throws the invalid-data error unless the figures describe a ring that can exist.
    void Validate() const;
};

// A first-in, first-out queue on a ring, which an entry can also leave from the middle. That leaves a hole, which is
// reclaimed when it reaches the head.
template <class T>
class CityQueue {
public:
    using State = CityQueueState;
    using Ticket = CityQueueTicket;

    static constexpr int DefaultCapacity = 128;

    // Walks the live entries from the head.
    class Enumerator {
    public:
        Enumerator(const CityQueue& queue, int offset) : _queue(&queue), _offset(offset) {}

        const T& operator*() const { return _queue->FromHead(_offset).Item; }
        bool operator!=(const Enumerator& other) const { return _offset != other._offset; }
        Enumerator& operator++() {
            do
                ++_offset;
            while (_offset < _queue->_size && !_queue->FromHead(_offset).Live);
            return *this;
        }

    private:
        const CityQueue* _queue;
        int _offset;
    };

    explicit CityQueue(int capacity = DefaultCapacity)
        : _array(static_cast<size_t>(capacity < 1 ? DefaultCapacity : capacity)) {}

    int Count() const { return _size - _removed; }
    bool IsEmpty() const { return _size == 0; }
    int Capacity() const { return static_cast<int>(_array.size()); }
    std::optional<T> First() const { return IsEmpty() ? std::nullopt : std::optional<T>(_array[_head].Item); }

    Enumerator begin() const { return {*this, 0}; }
    Enumerator end() const { return {*this, _size}; }

    bool Contains(const T& item) const {
        for (const T& queued : *this) {
            if (queued == item)
                return true;
        }
        return false;
    }

    // Empties the queue. Tickets given out before no longer name anything.
    void Reset() {
        _head = _size = _removed = 0;
        ++_version;
    }

    Ticket Reset(T singleItem) {
        Reset();
        return Enqueue(std::move(singleItem));
    }

    Ticket Enqueue(T item) {
        if (_size == Capacity())
            SetCapacity(std::max(_size * GrowFactor / 100, _size + MinimumGrow));
        const Ticket ticket{Tail(), _version};
        FromHead(_size++) = {std::move(item), ticket, true};
        return ticket;
    }

    std::optional<T> Dequeue() {
        std::optional<T> first = First();
        if (first) {
            MakeHole(FromHead(0));
            CleanupRemoved();
        }
        return first;
    }

    // Does nothing when the ticket's entry has already left.
    void Remove(Ticket ticket) {
        if (Slot* slot = FindSlot(ticket))
            MakeHole(*slot);
        CleanupRemoved();
    }

    // Removes every entry equal to the item.
    void Remove(const T& item) {
        for (int offset = 0; offset < _size; ++offset) {
            if (Slot& slot = FromHead(offset); slot.Live && slot.Item == item)
                MakeHole(slot);
        }
        CleanupRemoved();
    }

    template <class Selector>
    State GetState(Selector selector) const {
        State state{{}, _head, Tail(), _size, _removed, _version, Capacity()};
        state.Elements.resize(static_cast<size_t>(_size));
        for (int offset = 0; offset < _size; ++offset) {
            if (const Slot& slot = FromHead(offset); slot.Live)
                state.Elements[offset] = {selector(slot.Item), slot.Issued.Id, slot.Issued.Version, true};
        }
        return state;
    }

    template <class Selector>
    void SetState(const State& state, Selector selector) {
        state.Validate();
        _array.assign(static_cast<size_t>(state.Capacity), {});
        _head = state.Head;
        _size = state.Size;
        _removed = state.Removed;
        _version = state.Version;
        for (int offset = 0; offset < _size; ++offset) {
            if (const State::Element& element = state.Elements[offset]; element.Live)
                FromHead(offset) = {selector(element.Item), {element.Id, element.Version}, true};
        }
    }

private:
    static constexpr int MinimumGrow = 4;
    static constexpr int GrowFactor = 200; // per cent

    struct Slot {
        T Item{};
        Ticket Issued; // the slot's index and the queue's version when the entry was stored
        bool Live = false;
    };

    int Tail() const { return (_head + _size) % Capacity(); }
    Slot& FromHead(int offset) { return _array[(_head + offset) % Capacity()]; }
    const Slot& FromHead(int offset) const { return _array[(_head + offset) % Capacity()]; }

    // A ticket of the current version is a slot index. An older one has to be searched for, since the ring has moved.
    Slot* FindSlot(Ticket ticket) {
        if (ticket.Version == _version) {
            if (ticket.Id < 0 || ticket.Id >= Capacity())
                return nullptr;
            const bool occupied = (ticket.Id - _head + Capacity()) % Capacity() < _size;
            return occupied && _array[ticket.Id].Live ? &_array[ticket.Id] : nullptr;
        }
        for (int offset = 0; offset < _size; ++offset) {
            if (Slot& slot = FromHead(offset); slot.Live && slot.Issued == ticket)
                return &slot;
        }
        return nullptr;
    }

    void MakeHole(Slot& slot) {
        slot = {};
        ++_removed;
    }

    void CleanupRemoved() {
        for (; _size > 0 && !_array[_head].Live; --_size, --_removed)
            _head = (_head + 1) % Capacity();
        if (_size == 0)
            _head = 0;
    }

    void SetCapacity(int capacity) {
        std::rotate(_array.begin(), _array.begin() + _head, _array.end());
        _array.resize(static_cast<size_t>(capacity));
        _head = 0;
        ++_version;
    }

    std::vector<Slot> _array;
    int _head = 0; // always live while the queue is not empty
    int _size = 0; // occupied slots, holes included
    int _removed = 0;
    int _version = 0;
};

} // namespace ember::city
