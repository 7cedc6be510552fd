#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ember::city {

// The list that the simulation and its runtime configurations keep their collections in. Indices are checked, because
// many of them come from a save, and emptying keeps the storage, so that a tick allocates nothing.
template <class T>
class CityList {
public:
    static constexpr int DefaultCapacity = 128;

    CityList() = default;
    explicit CityList(int capacity) { SetCapacity(capacity < 1 ? DefaultCapacity : capacity); }

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    int Capacity() const { return static_cast<int>(_items.capacity()); }
    T& operator[](int index) { return _items.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return _items.at(static_cast<size_t>(index)); }

    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    T& Add(T item) {
        if (Count() == Capacity())
            SetCapacity(std::max(Count() * GrowFactor / 100, Count() + MinimumGrow));
        return _items.emplace_back(std::move(item));
    }

    // Takes any other sized range whose elements convert to T.
    template <class Range>
    void AddRange(const Range& elements) {
        SetCapacity(Count() + static_cast<int>(elements.end() - elements.begin()));
        for (const auto& element : elements)
            _items.push_back(element);
    }

    // An index outside the list is ignored. Without ordering, the last element takes the freed place.
    void RemoveAt(int index, bool dontCareAboutOrdering = false) {
        if (index < 0 || index >= Count())
            return;
        if (dontCareAboutOrdering) {
            std::iter_swap(begin() + index, end() - 1);
            _items.pop_back();
        } else {
            _items.erase(begin() + index);
        }
    }
    void Remove(const T& item, bool dontCareAboutOrdering = false) { RemoveAt(IndexOf(item), dontCareAboutOrdering); }
    void Shrink(int size) {
        if (size < Count())
            _items.erase(begin() + std::max(size, 0), end());
    }
    void Clear() { _items.clear(); }

    int IndexOf(const T& item) const {
        auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // The first match, or null. A list of pointers (plain or owning) is searched by what they point to.
    template <class Predicate>
    auto* Find(Predicate predicate) {
        return FindIn(_items, predicate);
    }
    template <class Predicate>
    auto* Find(Predicate predicate) const {
        return FindIn(_items, predicate);
    }

    // Unlike a range-for, this survives an action that adds or removes elements.
    template <class Action>
    void ForEach(Action action) {
        for (size_t i = 0; i < _items.size(); ++i)
            action(_items[i]);
    }

private:
    static constexpr int MinimumGrow = 4;
    static constexpr int GrowFactor = 200; // per cent

    void SetCapacity(int capacity) { _items.reserve(static_cast<size_t>(capacity)); }

    template <class Item>
    static auto* Address(Item& item) {
        if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; })
            return std::to_address(item);
        else
            return &item;
    }

    template <class Items, class Predicate>
    static auto FindIn(Items& items, Predicate& predicate) {
        decltype(Address(items.front())) found = nullptr;
        for (auto& item : items) {
            if (auto* candidate = Address(item); candidate && predicate(*candidate))
                return found = candidate;
        }
        return found;
    }

    std::vector<T> _items;
};

} // namespace ember::city
