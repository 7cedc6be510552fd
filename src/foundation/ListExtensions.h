#pragma once

#include "base/Checked.h"
#include "foundation/RandomUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

// What the game asks of a vector and the standard library does not offer in one call. Random picks without a source
// draw from the engine's generator. "A default" is T{}: null for a pointer, zero for a number.
namespace ember::inline foundation::ListExtensions {

// The position of the first element that equals `wanted` or, given a predicate, passes it. -1 if there is none.
template <class List, class Wanted>
int IndexOf(const List& list, const Wanted& wanted) {
    for (int i = 0; i < std::ssize(list); ++i) {
        if constexpr (std::is_invocable_v<const Wanted&, decltype(list[i])>) {
            if (wanted(list[i]))
                return i;
        } else if (list[i] == wanted) {
            return i;
        }
    }
    return -1;
}

template <class List, class Wanted>
bool Contains(const List& list, const Wanted& wanted) {
    return IndexOf(list, wanted) >= 0;
}

// Removes the first match only.
template <class T, class Wanted>
bool Remove(std::vector<T>& list, const Wanted& wanted) {
    const int index = IndexOf(list, wanted);
    if (index >= 0)
        list.erase(list.begin() + index);
    return index >= 0;
}

template <class T>
T PullOut(std::vector<T>& list, int index) {
    T item = std::move(At(list, index));
    list.erase(list.begin() + index);
    return item;
}

// Takes out the element at the index, or the last. An empty list gives a default.
template <class T>
T Pop(std::vector<T>& list, int index = -1) {
    return list.empty() ? T{} : PullOut(list, index < 0 ? static_cast<int>(list.size()) - 1 : index);
}

// The last element, or a default.
template <class T>
T Peek(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}

template <class T>
const T& GetLast(const std::vector<T>& list) {
    if (list.empty())
        throw InvalidOperationError("Collection is empty.");
    return list.back();
}

// The element at the index must exist, and becomes the first.
template <class T>
void RemoveBefore(std::vector<T>& list, int index) {
    if (index < 0 || index >= std::ssize(list))
        throw OutOfRangeError("Index is out of range");
    list.erase(list.begin(), list.begin() + index);
}

template <class T>
T& InsertAndGet(std::vector<T>& list, int index, std::type_identity_t<T> newItem) {
    if (index < 0 || index > std::ssize(list))
        throw OutOfRangeError("Index is out of range");
    return *list.insert(list.begin() + index, std::move(newItem));
}

template <class T>
std::vector<T> GetSubArray(const std::vector<T>& list, int startIndex, int length) {
    if (startIndex < 0 || length < 0 || length > std::ssize(list) - startIndex)
        throw OutOfRangeError("Index is out of range");
    return {list.begin() + startIndex, list.begin() + startIndex + length};
}

template <class T>
std::vector<T> GetSubArray(const std::vector<T>& list, int startIndex) {
    return GetSubArray(list, startIndex, static_cast<int>(list.size()) - startIndex);
}

// Walks the live list, so the action may append to it, and what it appends is visited.
template <class T, class Action>
void ForEach(const std::vector<T>& list, Action action) {
    for (size_t i = 0; i < list.size(); ++i)
        action(T(list[i]));
}

template <class T>
std::vector<T>& SwapSelf(std::vector<T>& list, int index0, int index1) {
    std::swap(At(list, index0), At(list, index1));
    return list;
}

template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    return RandomUtils::Shuffle(list, Random::Generator());
}

// Swaps every position with a random one, which is not quite uniform. Only elements that pass the test move.
template <class T, class Predicate>
std::vector<T>& ShuffleSelf(std::vector<T>& list, Predicate mayMove) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
        if (const int other = Random::Range(0, count); mayMove(list[i]) && mayMove(list[other]))
            SwapSelf(list, i, other);
    return list;
}

template <class T>
std::vector<T>& ShuffleSelf(std::vector<T>& list) {
    return ShuffleSelf(list, [](const T&) { return true; });
}

// The random picks give a default, without a draw, for an empty list.
template <class T>
T GetRandomItem(const std::vector<T>& list) {
    return list.empty() ? T{} : RandomUtils::GetRandomElementFromList(Random::Generator(), list);
}

// The same item for the same seed. The engine's generator is left alone.
template <class T>
T GetRandomItem(const std::vector<T>& list, int seed) {
    PlatformRandom random(seed);
    return list.empty() ? T{} : RandomUtils::GetRandomElementFromList(random, list);
}

// From (item, weight) pairs. The last item stands in when no weight is positive.
template <class T>
T GetRandomItem(const std::vector<std::pair<T, float>>& list, IRandom& random) {
    if (list.empty())
        return T{};
    double total = 0;
    for (const auto& [item, weight] : list)
        total += std::clamp(weight, 0.f, std::numeric_limits<float>::max());
    const float threshold = static_cast<float>(total) * static_cast<float>(random.NextDouble());
    float sum = 0;
    for (const auto& [item, weight] : list)
        if (weight > 0 && (sum += weight) >= threshold)
            return item;
    return list.back().first;
}

template <class T>
T GetAndRemoveRandomItem(std::vector<T>& list) {
    return list.empty() ? T{} : PullOut(list, Random::Range(0, static_cast<int>(list.size())));
}

} // namespace ember::inline foundation::ListExtensions
