#pragma once

#include "reactive/SubscribersList.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

namespace ember::inline reactive {

// A list that tells of its changes, as a view sees it: hand it out as a const reference. Subscribers hear of an element
// before the list takes it in or lets it go; the clear and change signals come last. Each subscription has a form with
// a context, which the callback gets first and which is no part of its identity.
template <class T>
class IObservableList : public Object {
public:
    template <class... Parameters>
    using Callback = std::type_identity_t<Delegate<void(const Parameters&...)>>;
    using Filter = Delegate<bool(const T&)>;

    // Throws at its next step if the list has changed under it.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const IObservableList* list, int index) : _list(list), _index(index), _version(list->_version) {}

        const T& operator*() const { return (*_list)[_index]; }
        Iterator& operator++() {
            if (_version != _list->_version)
                throw InvalidOperationError("The list changed while it was being walked.");
            ++_index;
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const IObservableList* _list = nullptr;
        int _index = 0;
        uint32_t _version = 0;
    };

    int Count() const { return static_cast<int>(_values.size()); }
    const T& operator[](int index) const { return At(_values, index); }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }

    // An empty filter makes Any and All false, and FirstOrDefault take the first element.
    bool Any() const { return !_values.empty(); }
    bool Any(const Filter& filter) const { return filter && std::ranges::any_of(*this, filter); }
    bool All(const Filter& filter) const { return filter && std::ranges::all_of(*this, filter); }
    T FirstOrDefault(const Filter& filter = {}) const {
        const Iterator found = filter ? std::ranges::find_if(*this, filter) : begin();
        return found != end() ? *found : T{};
    }

    // An update has emptied the list.
    void SubscribeToClear(const Callback<>& callback) const { Add(_clearSubscribers, callback); }
    template <class Context>
    void SubscribeToClear(Context context, const Callback<Context>& callback) const {
        Add(_clearSubscribers, callback, context);
    }
    void UnsubscribeFromClear(const DelegateKey& callback) const { _clearSubscribers.RemoveSubscriber(callback); }

    // An element is about to be appended.
    void SubscribeToAdd(const Callback<T>& callback) const { Add(_addElementSubscribers, callback); }
    template <class Context>
    void SubscribeToAdd(Context context, const Callback<Context, T>& callback) const {
        Add(_addElementSubscribers, callback, context);
    }
    void UnsubscribeFromAdd(const DelegateKey& callback) const { _addElementSubscribers.RemoveSubscriber(callback); }

    // An element is about to be cut off the end.
    void SubscribeToRemove(const Callback<T>& callback) const { Add(_removeElementSubscribers, callback); }
    template <class Context>
    void SubscribeToRemove(Context context, const Callback<Context, T>& callback) const {
        Add(_removeElementSubscribers, callback, context);
    }
    void UnsubscribeFromRemove(const DelegateKey& callback) const {
        _removeElementSubscribers.RemoveSubscriber(callback);
    }

    // An update has changed anything at all.
    void SubscribeToChange(const Callback<>& callback) const { Add(_changeSubscribers, callback); }
    template <class Context>
    void SubscribeToChange(Context context, const Callback<Context>& callback) const {
        Add(_changeSubscribers, callback, context);
    }
    void SubscribeToChangeAndInvoke(const Callback<>& callback) const {
        SubscribeToChange(callback);
        callback();
    }
    template <class Context>
    void SubscribeToChangeAndInvoke(Context context, const Callback<Context>& callback) const {
        SubscribeToChange(context, callback);
        callback(context);
    }

    // A position is about to get another element. The callback takes the old one, then the new.
    void SubscribeToChange(const Callback<T, T>& callback) const { Add(_changeElementSubscribers, callback); }
    template <class Context>
    void SubscribeToChange(Context context, const Callback<Context, T, T>& callback) const {
        Add(_changeElementSubscribers, callback, context);
    }

    void UnsubscribeFromChange(const DelegateKey& callback) const {
        _changeSubscribers.RemoveSubscriber(callback);
        _changeElementSubscribers.RemoveSubscriber(callback);
    }

protected:
    template <class... Values>
    using Subscribers = SubscribersList<std::tuple<Values...>>;

    IObservableList() = default;

    mutable Subscribers<> _clearSubscribers;
    mutable Subscribers<> _changeSubscribers;
    mutable Subscribers<T> _addElementSubscribers;
    mutable Subscribers<T> _removeElementSubscribers;
    mutable Subscribers<T, T> _changeElementSubscribers;
    std::vector<T> _values;
    uint32_t _version = 0;

private:
    template <class Values>
    static void Add(SubscribersList<Values>& subscribers, const auto& callback, const auto&... context) {
        subscribers.AddSubscriber(callback, [=](const Values& values) {
            std::apply([&](const auto&... value) { callback(context..., value...); }, values);
        });
    }
};

// The owner's side: it hands over the whole new contents, and the list works out what to tell.
template <class T>
class ObservableList final : public IObservableList<T> {
public:
    // Compares by position, so an insertion shows as a change at every later position and an addition at the end.
    template <class Source = std::initializer_list<T>>
    void UpdateList(const Source& source) {
        UpdateList(source, std::identity());
    }

    // The converter is called once for each element of the source, in order.
    template <class Source, class Converter>
    void UpdateList(const Source& source, Converter converter) {
        const int oldCount = this->Count();
        const auto newCount = static_cast<int>(std::ranges::distance(source));
        // A subscriber may change the source, or destroy this list.
        const auto newElement = [&](int index) -> decltype(auto) {
            return *std::next(std::begin(source), CheckIndex(source, index));
        };
        const Life life = this->GetLife();
        const uint32_t versionBefore = this->_version;

        for (int i = 0; i < std::min(oldCount, newCount) && life.IsAlive(); ++i)
            Replace(i, converter(newElement(i)), life);
        if (newCount < oldCount && life.IsAlive())
            CutOff(newCount, oldCount, life);
        for (int i = oldCount; i < newCount && life.IsAlive(); ++i)
            Append(converter(newElement(i)), life);

        if (life.IsAlive() && oldCount > 0 && newCount == 0)
            this->_clearSubscribers.Invoke();
        if (life.IsAlive() && this->_version != versionBefore)
            this->_changeSubscribers.Invoke();
    }

    // Drops the subscribers and the elements, and tells nobody.
    void Dispose() {
        this->_clearSubscribers.Clear();
        this->_changeSubscribers.Clear();
        this->_addElementSubscribers.Clear();
        this->_removeElementSubscribers.Clear();
        this->_changeElementSubscribers.Clear();
        Edit().clear();
    }

private:
    static int CheckIndex(const auto& sequence, int index) {
        if (const auto count = std::ranges::distance(sequence); index >= count)
            ThrowOutOfRange(index, static_cast<size_t>(count));
        return index;
    }

    std::vector<T>& Edit() {
        ++this->_version;
        return this->_values;
    }

    void Replace(int index, const T& element, const Life& life) {
        if (IsSameValue((*this)[index], element))
            return;
        T kept = element;
        this->_changeElementSubscribers.Invoke((*this)[index], kept);
        if (life.IsAlive())
            At(Edit(), index) = std::move(kept);
    }

    void CutOff(int newCount, int oldCount, const Life& life) {
        for (int i = newCount; i < oldCount && life.IsAlive(); ++i)
            this->_removeElementSubscribers.Invoke((*this)[i]);
        if (life.IsAlive() && newCount < this->Count())
            Edit().erase(this->_values.begin() + newCount, this->_values.end());
    }

    void Append(T element, const Life& life) {
        this->_addElementSubscribers.Invoke(element);
        if (life.IsAlive())
            Edit().push_back(std::move(element));
    }
};

} // namespace ember::inline reactive
