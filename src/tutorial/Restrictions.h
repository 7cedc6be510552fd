#pragma once

#include "base/Delegate.h"
#include "session/IManager.h"

#include <string>
#include <string_view>
#include <vector>

// While a tutorial waits for one tap, or a screen covers the city, the rest of the world must not answer taps.
// The camera and the interface are never restricted.
namespace ember::tutorial {

class IRestriction {
public:
    virtual ~IRestriction() = default;

    // Called when it is registered, and when it is unregistered.
    virtual void Initialize() {}
    virtual void Dispose() {}
};

// The city's input ignores every tap on the world.
class NoCityEntitiesTapRestriction : public IRestriction {};

// Only the building with this configuration id may be tapped.
class OneBuildingTapRestriction : public IRestriction {
public:
    explicit OneBuildingTapRestriction(std::string buildingId) : _buildingId(std::move(buildingId)) {}

    const std::string& BuildingId() const { return _buildingId; }
    bool Check(std::string_view buildingId) const { return buildingId == _buildingId; }

private:
    std::string _buildingId;
};

// Only the adventure map's entity with this GUID may be tapped.
class OneAdventureEntityTapRestriction : public IRestriction {
public:
    explicit OneAdventureEntityTapRestriction(std::string entityId) : _entityId(std::move(entityId)) {}

    const std::string& EntityId() const { return _entityId; }
    bool Check(std::string_view entityId) const { return entityId == _entityId; }

private:
    std::string _entityId;
};

using RestrictionList = std::vector<std::shared_ptr<IRestriction>>;

struct RestrictionsAddEvent {
    RestrictionList Restrictions;
};

struct RestrictionsRemoveEvent {
    RestrictionList Restrictions;
};

// The restrictions in force, told apart by identity. It never drops one by itself, not even between game states.
class RestrictionsManager final : public session::IManager {
public:
    // Gives an action that lifts the restriction without disposing it; an empty one if it was in force already.
    Action Register(std::shared_ptr<IRestriction> restriction);

    void Unregister(const std::shared_ptr<IRestriction>& restriction);
    // All of exactly this class.
    void Unregister(const std::type_info& type);
    void UnregisterAll();

    template <class T>
    std::vector<const T*> Get(const Delegate<bool(const T&)>& predicate = {}) const {
        std::vector<const T*> found;
        for (const auto& restriction : _restrictions) {
            const auto* typed = dynamic_cast<const T*>(restriction.get());
            if (typed && (!predicate || predicate(*typed)))
                found.push_back(typed);
        }
        return found;
    }

    template <class T>
    bool Has(const Delegate<bool(const T&)>& predicate = {}) const {
        return !Get<T>(predicate).empty();
    }

private:
    enum class Disposal { Dispose, Keep };

    void Remove(const Delegate<bool(const IRestriction&)>& matches, Disposal disposal);

    RestrictionList _restrictions;
};

// Whether a tap may reach a thing now. `NoCityEntitiesTapRestriction` is for the input to ask about, before these.
namespace RestrictUtils {

RestrictionsManager& Manager();

bool CheckBuilding(std::string_view buildingId);
bool CheckCitizen();
bool CheckEntity(std::string_view entityId);

} // namespace RestrictUtils
} // namespace ember::tutorial
