#pragma once

#include "reactive/ObservableList.h"
#include "reactive/ObservableProperty.h"

namespace ember::inline reactive {

// What a view is subscribed to, for one that is given other things to show during its life. `Clear` undoes all of it,
// whatever the view has stored or forgotten since, and so does destruction. A source may die first.
//
//     _subscriptions.Clear();
//     _subscriptions.Follow(building->Level(), Bind<&LevelBadge::Show>(this));
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    // Calls back at every change.
    template <class T>
    void Add(const IObservableProperty<T>& property, const auto& callback) {
        Remember(property, callback, &IObservableProperty<T>::Unsubscribe);
        property.Subscribe(callback);
    }

    // These call back now as well.
    template <class T>
    void Follow(const IObservableProperty<T>& property, const auto& callback) {
        Remember(property, callback, &IObservableProperty<T>::Unsubscribe);
        property.SubscribeAndInvoke(callback);
    }
    template <class T>
    void Follow(const IObservableList<T>& list, const auto& callback) {
        Remember(list, callback, &IObservableList<T>::UnsubscribeFromChange);
        list.SubscribeToChangeAndInvoke(callback);
    }

    void Clear() {
        for (const Action& undo : std::exchange(_undo, {}))
            undo();
    }

private:
    template <class Source>
    void Remember(const Source& source, DelegateKey key, void (Source::*unsubscribe)(const DelegateKey&) const) {
        _undo.emplace_back(&source, [&source, key, unsubscribe] { (source.*unsubscribe)(key); });
    }

    std::vector<Action> _undo;
};

} // namespace ember::inline reactive
