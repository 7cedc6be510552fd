#pragma once

#include "base/Error.h"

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

    int Count() const { return static_cast<int>(_innerList.size()); }
    // A default T when the queue is empty.
    T Peek() const { return _innerList.empty() ? T{} : _innerList.front(); }
    void Clear() { _innerList.clear(); }

    void Push(T item) {
        _innerList.push_back(std::move(item));
        for (size_t i = _innerList.size() - 1; i > 0 && _less(_innerList[i], _innerList[(i - 1) / 2]); i = (i - 1) / 2)
            std::swap(_innerList[i], _innerList[(i - 1) / 2]);
    }

    T Pop() {
        if (_innerList.empty())
            throw InvalidOperationError("SortedQueue is empty.");
        std::swap(_innerList.front(), _innerList.back());
        T smallest = std::move(_innerList.back());
        _innerList.pop_back();
        SiftDown();
        return smallest;
    }

private:
    void SiftDown() {
        for (size_t parent = 0;;) {
            size_t best = parent;
            for (const size_t child : {2 * parent + 1, 2 * parent + 2})
                if (child < _innerList.size() && _less(_innerList[child], _innerList[best]))
                    best = child;
            if (best == parent)
                return;
            std::swap(_innerList[parent], _innerList[best]);
            parent = best;
        }
    }

    Less _less;
    std::vector<T> _innerList;
};

} // namespace ember::inline foundation
