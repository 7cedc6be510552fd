/*
 * Keeps the list of tap restrictions in force and answers whether a building, a citizen or a map
 * entity may be tapped now. Registering and removing change one shared list and publish an event
 * for each change; the checks read the list afresh at every call, so a lifted restriction counts
 * no more at once. Restrictions are matched by object identity, except where a whole class is
 * removed.
 */
#include "tutorial/Restrictions.h"

#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"

#include <algorithm>

namespace ember::tutorial {

Action RestrictionsManager::Register(std::shared_ptr<IRestriction> restriction) {
    IRestriction& added = Required(restriction);
    if (std::ranges::count(_restrictions, restriction) > 0)
        return {};
    _restrictions.push_back(restriction);
    added.Initialize();
    GlobalEventManager::Publish(RestrictionsAddEvent{{restriction}});
    // The action holds its own reference, so the address it compares stays valid however late it
    // is called. Once the restriction is out of the list, calling it changes nothing.
    return {this, [this, restriction] {
                Remove([&](const IRestriction& active) { return &active == restriction.get(); }, Disposal::Keep);
            }};
}

void RestrictionsManager::Unregister(const std::shared_ptr<IRestriction>& restriction) {
    Remove([&](const IRestriction& active) { return &active == restriction.get(); }, Disposal::Dispose);
}

void RestrictionsManager::Unregister(const std::type_info& type) {
    Remove([&](const IRestriction& active) { return typeid(active) == type; }, Disposal::Dispose);
}

void RestrictionsManager::UnregisterAll() {
    Remove([](const IRestriction&) { return true; }, Disposal::Dispose);
}

void RestrictionsManager::Remove(const Delegate<bool(const IRestriction&)>& matches, Disposal disposal) {
    // Stable, so the restrictions that stay keep their order of registration; those that match end
    // up in the tail.
    const auto tail =
        std::ranges::stable_partition(_restrictions, [&](const auto& active) { return !matches(*active); });
    if (tail.empty())
        return;
    // Copied before the erase: the event's own references keep the objects alive through their
    // disposal and the publishing.
    const RestrictionsRemoveEvent removed{{tail.begin(), tail.end()}};
    _restrictions.erase(tail.begin(), tail.end());
    if (disposal == Disposal::Dispose) {
        for (const auto& restriction : removed.Restrictions)
            restriction->Dispose();
    }
    GlobalEventManager::Publish(removed);
}

namespace RestrictUtils {
namespace {

template <class Restriction>
bool AnyAdmits(std::string_view id) {
    return Manager().Has<Restriction>([id](const Restriction& restriction) { return restriction.Check(id); });
}

bool IsNothingSingledOut() {
    return !Manager().Has<OneBuildingTapRestriction>() && !Manager().Has<OneAdventureEntityTapRestriction>();
}

} // namespace

RestrictionsManager& Manager() {
    return session::GameSession::GetManager<RestrictionsManager>();
}

bool CheckBuilding(std::string_view buildingId) {
    return IsNothingSingledOut() || AnyAdmits<OneBuildingTapRestriction>(buildingId);
}

bool CheckCitizen() {
    return IsNothingSingledOut();
}

// A singled out building outranks a singled out entity. With restrictions for building A and
// entity X both in force, A may be tapped and X may not.
bool CheckEntity(std::string_view entityId) {
    return IsNothingSingledOut() ||
           (!Manager().Has<OneBuildingTapRestriction>() && AnyAdmits<OneAdventureEntityTapRestriction>(entityId));
}

} // namespace RestrictUtils
} // namespace ember::tutorial
