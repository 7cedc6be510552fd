#include "session/ManagersHub.h"

#include "base/Error.h"

namespace ember::session {

void ManagersHub::Add(const std::type_info& type, std::shared_ptr<IManager> manager) {
    if (Find(type))
        throw InvalidOperationError("Type: {} already added to managers list!", DiagnosticName(type));
    _managers.push_back({&type, std::move(manager)});
}

IManager& ManagersHub::Get(const std::type_info& type) const {
    const Entry* entry = Find(type);
    if (!entry)
        throw InvalidOperationError("Game manager not set: {}", DiagnosticName(type));
    if (!entry->manager)
        throw InvalidOperationError("Game manager by key: {} is not of that type", DiagnosticName(type));
    return *entry->manager;
}

const ManagersHub::Entry* ManagersHub::Find(const std::type_info& type) const {
    // The game is linked statically, so a type has one `type_info`, and no names need be compared.
    for (const Entry& entry : _managers) {
        if (entry.type == &type)
            return &entry;
    }
    return nullptr;
}

void ManagersHub::Dispose() {
    for (size_t i = 0; i < _managers.size(); ++i) {
        if (IManager* manager = _managers[i].manager.get())
            manager->Dispose();
    }
    Clear();
}

void ManagersHub::Clear() {
    while (!_managers.empty()) {
        // Taken off the list first: its destructor may look for the others.
        const Entry last = std::move(_managers.back());
        _managers.pop_back();
    }
}

} // namespace ember::session
