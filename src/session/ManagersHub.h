#pragma once

#include "session/IManager.h"

#include <concepts>
#include <typeinfo>
#include <vector>

namespace ember::session {

// The session's managers, one per type. A manager is found only by the type that it was registered under.
class ManagersHub {
public:
    ManagersHub() = default;
    ManagersHub(const ManagersHub&) = delete;
    ~ManagersHub() { Clear(); }

    // Throws when `T` is registered already.
    template <std::derived_from<IManager> T>
    T& Add(std::shared_ptr<T> manager) {
        Add(typeid(T), std::move(manager));
        return Get<T>();
    }

    template <std::derived_from<IManager> T, class... Arguments>
    T& Create(Arguments&&... arguments) {
        return Add(std::make_shared<T>(std::forward<Arguments>(arguments)...));
    }

    // Throws when there is none.
    template <std::derived_from<IManager> T>
    T& Get() const {
        return static_cast<T&>(Get(typeid(T)));
    }

    template <std::derived_from<IManager> T>
    bool Has() const {
        return Find(typeid(T)) != nullptr;
    }

    // Disposes the managers, oldest first, then destroys them, newest first.
    void Dispose();

private:
    struct Entry {
        const std::type_info* type;
        std::shared_ptr<IManager> manager;
    };

    void Add(const std::type_info& type, std::shared_ptr<IManager> manager);
    IManager& Get(const std::type_info& type) const;
    const Entry* Find(const std::type_info& type) const;
    void Clear();

    std::vector<Entry> _managers;
};

} // namespace ember::session
