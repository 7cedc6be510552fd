#pragma once

#include "base/Format.h"
#include "base/Log.h"
#include "base/OrderedMap.h"
#include "base/Task.h"
#include "foundation/DictionaryExtensions.h"
#include "foundation/ListExtensions.h"
#include "foundation/Scopes.h"

#include <functional>
#include <iterator>
#include <ranges>
#include <span>

// Operations on anything that a for loop can walk.
namespace ember::inline foundation::EnumerableExtensions {

template <class Sequence>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const Sequence&>()))>;

// A sequence that copies its source into a pooled list whenever a walk begins, and returns the list when the walk
// ends. It yields the elements, or spans of them.
template <class Source, bool InChunks>
class Snapshots {
public:
    class Walk {
    public:
        Walk(const Source& source, size_t step) : _step(step) {
            for (const auto& element : source)
                _snapshot->push_back(element);
        }

        decltype(auto) operator*() const {
            if constexpr (InChunks)
                return std::span(*_snapshot).subspan(_position, std::min(_step, _snapshot->size() - _position));
            else
                return (*_snapshot)[_position];
        }
        void operator++() { _position += _step; }
        bool operator==(std::default_sentinel_t) const { return _position >= _snapshot->size(); }

    private:
        ListScope<ElementOf<Source>> _snapshot;
        size_t _position = 0;
        size_t _step;
    };

    Snapshots(const Source& source, size_t step) : _source(source), _step(step) {}

    Walk begin() const { return {_source, _step}; }
    std::default_sentinel_t end() const { return {}; }

private:
    const Source& _source;
    size_t _step;
};

// Lets a loop change the list, set or map that it walks: for (auto& task : Cache(_tasks)) task->Cancel();
template <class Source>
Snapshots<Source, false> Cache(Source& source) {
    return {source, 1};
}

// Spans of at most chunkSize elements, valid until the walk ends.
template <class Source>
Snapshots<Source, true> Chunk(Source& source, int chunkSize) {
    if (chunkSize < 1)
        throw OutOfRangeError("A chunk holds at least one element, not {}", chunkSize);
    return {source, static_cast<size_t>(chunkSize)};
}

template <class T>
inline constexpr bool IsTask = false;
template <class T>
inline constexpr bool IsTask<Task<T>> = true;

// Walks a copy, so the action may change the source.
template <class Sequence, class Action>
    requires(!IsTask<std::invoke_result_t<Action&, const ElementOf<Sequence>&>>)
void ForEach(const Sequence& sequence, Action action) {
    for (auto&& element : Cache(sequence))
        action(element);
}

// With an action that gives a task: starts the task for each element once the one before it has finished, and stops
// at the first failure.
template <class Sequence, class Start>
    requires IsTask<std::invoke_result_t<Start&, const ElementOf<Sequence>&>>
Task<> ForEach(Sequence sequence, Start start) {
    for (const auto& element : sequence)
        co_await start(element);
}

// The pointers, plain or smart, whose object is a T, picked out as a walk reaches them: a walk sees the sequence as
// it is then.
template <class T, class Sequence>
auto CastItems(const Sequence& sequence) {
    const auto asT = [](const auto& element) -> T* { return element ? dynamic_cast<T*>(&*element) : nullptr; };
    return std::views::all(sequence) | std::views::transform(asT) |
           std::views::filter([](const T* item) { return item != nullptr; });
}

template <class Sequence>
bool IsNullOrEmpty(const Sequence* sequence) {
    return !sequence || std::begin(*sequence) == std::end(*sequence);
}

template <class Sequence>
const Sequence& ThisOrEmpty(const Sequence* sequence) {
    static const Sequence empty;
    return sequence ? *sequence : empty;
}

// For filters in which nothing listed means everything allowed.
template <class Sequence, class T>
bool IsEmptyOrContains(const Sequence& sequence, const T& item) {
    return std::empty(sequence) || std::ranges::find(sequence, item) != std::end(sequence);
}

template <class Sequence, class Collection>
void AddTo(const Sequence& sequence, Collection& collection) {
    for (const auto& element : sequence)
        collection.insert(collection.end(), element);
}

template <class Sequence, class T>
std::vector<T>& ToList(const Sequence& sequence, std::vector<T>& list, bool append = false) {
    if (!append)
        list.clear();
    AddTo(sequence, list);
    return list;
}

template <class Sequence>
std::string ConcatToString(const Sequence& sequence, std::string_view separator = {}) {
    std::string text;
    std::string_view lead;
    for (const auto& element : sequence)
        text.append(std::exchange(lead, separator)).append(FormatValue(element));
    return text;
}

// Appends the elements that pass. True if the result then holds anything, old or new.
template <class Sequence, class Collection, class Predicate>
bool TrySelect(const Sequence& sequence, Collection& result, Predicate predicate) {
    for (const auto& element : sequence)
        if (predicate(element))
            result.insert(result.end(), element);
    return !result.empty();
}

template <class First, class Second, class Matches = std::equal_to<>>
bool ContainsAny(const First& first, const Second& second, Matches matches = {}) {
    return std::find_first_of(std::begin(first), std::end(first), std::begin(second), std::end(second), matches) !=
           std::end(first);
}

// Keeps the first of each kind, in order. Quadratic.
template <class Sequence, class Same = std::equal_to<>>
std::vector<ElementOf<Sequence>> RemoveDuplicates(const Sequence& sequence, Same same = {}) {
    std::vector<ElementOf<Sequence>> result;
    for (const auto& value : sequence)
        if (std::ranges::none_of(result, [&](const auto& kept) { return same(kept, value); }))
            result.push_back(value);
    return result;
}

// Throws at a repeated key.
template <class Sequence, class KeySelector, class ElementSelector>
auto ToDictionary(const Sequence& sequence, KeySelector keyOf, ElementSelector valueOf) {
    using Element = const ElementOf<Sequence>&;
    OrderedMap<std::decay_t<std::invoke_result_t<KeySelector, Element>>,
               std::decay_t<std::invoke_result_t<ElementSelector, Element>>>
        map;
    for (const auto& element : sequence) {
        auto key = keyOf(element);
        DictionaryExtensions::Add(map, std::move(key), valueOf(element));
    }
    return map;
}

// Of equal elements the first wins, or the last if asked. An empty sequence logs an error and gives a default. The
// first element's key is asked for twice: once to start from, and again in the walk over all of them.
template <class Sequence, class KeySelector>
ElementOf<Sequence> FindExtremeElement(const Sequence& sequence, KeySelector compareBy, bool lastElement, bool isMax) {
    auto best = std::begin(sequence);
    if (best == std::end(sequence)) {
        Log::Error("Collection is empty - returning default value.");
        return {};
    }
    auto bestKey = std::invoke(compareBy, *best);
    for (auto candidate = best; candidate != std::end(sequence); ++candidate) {
        auto key = std::invoke(compareBy, *candidate);
        if ((isMax ? bestKey < key : key < bestKey) || (lastElement && key == bestKey)) {
            best = candidate;
            bestKey = std::move(key);
        }
    }
    return *best;
}

template <class Sequence, class KeySelector>
ElementOf<Sequence> FindMax(const Sequence& sequence, KeySelector compareBy, bool lastElement = false) {
    return FindExtremeElement(sequence, compareBy, lastElement, true);
}

template <class Sequence, class KeySelector>
ElementOf<Sequence> FindMin(const Sequence& sequence, KeySelector compareBy, bool lastElement = false) {
    return FindExtremeElement(sequence, compareBy, lastElement, false);
}

template <class Sequence>
std::vector<ElementOf<Sequence>> AsShuffled(const Sequence& sequence) {
    std::vector<ElementOf<Sequence>> copy;
    ListExtensions::ShuffleSelf(ToList(sequence, copy));
    return copy;
}

// From any sequence of (item, weight) pairs.
template <class Sequence>
auto GetRandomItem(const Sequence& sequence, IRandom& random) {
    ListScope<std::pair<std::remove_const_t<typename ElementOf<Sequence>::first_type>, float>> pairs;
    return ListExtensions::GetRandomItem(ToList(sequence, *pairs), random);
}

} // namespace ember::inline foundation::EnumerableExtensions
