/*
 * Files each provider under every tag it carries and once among all the tagged ones. `Any` and
 * `Count` run on the same walk as the lookups, so they see the same matches.
 */
#include "adventure/tags/TagsController.h"

namespace ember::adventure {

void TagsController::Register(ITagsProvider& provider) {
    for (const std::string& tag : provider.Tags()) {
        _objectsByTag[tag].insert(&provider);
        _objects.insert(&provider);
    }
}

void TagsController::Unregister(ITagsProvider& provider) {
    for (const std::string& tag : provider.Tags()) {
        auto set = _objectsByTag.find(tag);
        if (set == _objectsByTag.end())
            continue;
        // The set stays in the map under its tag even when its last provider has left.
        set.value().erase(&provider);
        _objects.erase(&provider);
    }
}

bool TagsController::Any(const TagSelector& selector) const {
    bool found = false;
    Walk(selector, [&](ITagsProvider&) {
        found = true;
        // The first match settles the answer, so the walk ends here.
        return false;
    });
    return found;
}

int TagsController::Count(const TagSelector& selector) const {
    int count = 0;
    Walk(selector, [&](ITagsProvider&) {
        ++count;
        return true;
    });
    return count;
}

void TagsController::Dispose() {
    _objects.clear();
    _objectsByTag.clear();
}

} // namespace ember::adventure
