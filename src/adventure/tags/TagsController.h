#pragma once

#include "adventure/tags/ITagsProvider.h"
#include "adventure/tags/TagSelector.h"
#include "base/Error.h"
#include "base/OrderedMap.h"

#include <string>
#include <vector>

namespace ember::adventure {

// The index of one running adventure's tagged entities, and the one way to find them by tags. The map registers an
// entity when it places it and unregisters it before it announces its removal; the index holds them, never owns them.
// An `All` query walks only its first tag's set and an `Any` query only its tags' sets, so a provider with two of an
// `Any` query's tags is found twice. Registering or unregistering inside a walk is a broken contract.
class TagsController {
public:
    TagsController() = default;
    TagsController(const TagsController&) = delete;
    TagsController& operator=(const TagsController&) = delete;

    // One without tags is not entered, not even among all the tagged ones.
    void Register(ITagsProvider& provider);
    // Its present tags decide which sets it leaves.
    void Unregister(ITagsProvider& provider);

    // The matches, in the order of the sets walked. Throws when a match is not a T.
    template <class T>
    std::vector<T*> Get(const TagSelector& selector) const {
        std::vector<T*> results;
        GetAll(selector, results);
        return results;
    }
    // Appends to what `collection` holds.
    template <class T>
    void GetAll(const TagSelector& selector, std::vector<T*>& collection) const {
        Walk(selector, [&](ITagsProvider& provider) {
            collection.push_back(Cast<T>(provider));
            return true;
        });
    }
    bool Any(const TagSelector& selector) const;
    // Duplicates included.
    int Count(const TagSelector& selector) const;

    void Dispose();

private:
    // `visit` returns false to stop.
    template <class Visit>
    void Walk(const TagSelector& selector, Visit visit) const;

    template <class T>
    static T* Cast(ITagsProvider& provider) {
        if constexpr (std::is_same_v<T, ITagsProvider>) {
            return &provider;
        } else {
            T* cast = dynamic_cast<T*>(&provider);
            if (!cast)
                throw InvalidOperationError("A tagged {} is no {}", typeid(provider).name(), typeid(T).name());
            return cast;
        }
    }

    OrderedMap<std::string, OrderedSet<ITagsProvider*>> _objectsByTag;
    OrderedSet<ITagsProvider*> _objects;
};

template <class Visit>
void TagsController::Walk(const TagSelector& selector, Visit visit) const {
    const std::vector<std::string>& include = selector.Include();
    if (include.empty()) {
        for (ITagsProvider* provider : _objects)
            if (selector.MatchExclude(provider->Tags()) && !visit(*provider))
                return;
        return;
    }
    if (selector.IncludeMatchType() == MatchType::All) {
        const auto set = _objectsByTag.find(include.front());
        if (set == _objectsByTag.end())
            return;
        for (ITagsProvider* provider : set->second)
            if (selector.Match(provider->Tags()) && !visit(*provider))
                return;
        return;
    }
    if (selector.IncludeMatchType() != MatchType::Any)
        throw OutOfRangeError("matchType {} is no match type", static_cast<int>(selector.IncludeMatchType()));
    for (const std::string& tag : include) {
        const auto set = _objectsByTag.find(tag);
        if (set == _objectsByTag.end())
            continue;
        for (ITagsProvider* provider : set->second)
            if (selector.MatchExclude(provider->Tags()) && !visit(*provider))
                return;
    }
}

} // namespace ember::adventure
