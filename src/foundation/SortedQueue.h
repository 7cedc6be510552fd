#pragma once

#include "base/Error.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ember::inline foundation {

// A priority queue from which the smallest item comes first. It is not std::priority_queue because the order among
// equal items shows on screen and must not depend on the standard library: equal A, B, C come out as A, C, B.
template <class T, class Less = std::less<T>>
class SortedQueue {
public:
    explicit SortedQueue(Less less = {}, size_t capacity = 0) : _less(std::move(less)) { _innerList.reserve(capacity); }
    explicit SortedQueue(size_t capacity) : SortedQueue({}, capacity) {}

    int Count() const { return static_cast<int>(_count); }
    // A default T when the queue is empty.
    T Peek() const { return _count == 0 ? T{} : _innerList.front(); }
    // Lets go of every item.
    void Clear() {
        std::fill_n(_innerList.begin(), _count, T{});
        _count = 0;
    }
    // Empties the queue at once. The items stay held until pushes write over them.
    void Reset() { _count = 0; }

    // Moves the parents down into the hole rather than swapping, which gives the same order.
    void Push(T item) {
        if (_count == _innerList.size())
            _innerList.push_back(std::move(item));
        else
            _innerList[_count] = std::move(item);
        size_t i = _count++;
        if (i == 0 || !_less(_innerList[i], _innerList[(i - 1) / 2]))
            return;
        T rising = std::move(_innerList[i]);
        for (; i > 0 && _less(rising, _innerList[(i - 1) / 2]); i = (i - 1) / 2)
            _innerList[i] = std::move(_innerList[(i - 1) / 2]);
        _innerList[i] = std::move(rising);
    }

    T Pop() {
        if (_count == 0)
            throw InvalidOperationError("SortedQueue is empty.");
        T smallest = std::move(_innerList.front());
        T last = std::exchange(_innerList[--_count], T{});
        if (_count > 0)
            SiftDown(std::move(last));
        return smallest;
    }

private:
    // From the root, `sinking` changes place with the smaller child while that child is smaller than it; of two
    // equal children the left one goes up. The same order as trying the left child against the sinking item and then
    // the right against the better of the two, with one comparison fewer to guess.
    void SiftDown(T sinking) {
        T* items = _innerList.data();
        const size_t count = _count;
        size_t parent = 0;
        for (size_t child = 1; child < count; child = 2 * parent + 1) {
            // Without a branch, which would be guessed wrong half the time.
            const bool hasRight = child + 1 < count;
            child += size_t(hasRight & _less(items[child + size_t(hasRight)], items[child]));
            if (!_less(items[child], sinking))
                break;
            items[parent] = std::move(items[child]);
            parent = child;
        }
        items[parent] = std::move(sinking);
    }

    Less _less;
    // Items up to `_count`; the slots after them are free.
    std::vector<T> _innerList;
    size_t _count = 0;
};

} // namespace ember::inline foundation
