#pragma once

#include "reactive/ObservableInterpolation.h"
#include "reactive/ObservableList.h"
#include "reactive/ObservableProperty.h"

#include <functional>
#include <memory>
#include <vector>

namespace ember::inline engine {
class Sprite;
template <class T>
class AssetRef;
} // namespace ember::inline engine

namespace ember::city {

// Turns getters on the simulation into observables. The city's processor drives a tree of these with three passes: one
// on either side of a frame's last tick, and an interpolation in every frame. A pass takes the children, then the
// registered values in order, then the hook; it logs what any of them throws, and goes on.
//
// A subclass keeps what it registers as reference members, so they are sampled in the order of their declaration.
class SimulationViewModel : public Object {
public:
    SimulationViewModel(const SimulationViewModel&) = delete;
    SimulationViewModel& operator=(const SimulationViewModel&) = delete;
    ~SimulationViewModel() override;

    void BeforeSimulationTick();
    void AfterSimulationTick();
    // In real milliseconds.
    void Interpolate(int64_t startTime, int64_t endTime, int64_t time);

    // Drops every subscriber, here and in the children. Lists and sprites are emptied; other values stay readable.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

protected:
    SimulationViewModel();

    virtual void OnBeforeSimulationTick() {}
    virtual void OnAfterSimulationTick() {}
    virtual void OnInterpolate(int64_t /*startTime*/, int64_t /*endTime*/, int64_t /*time*/) {}
    virtual void OnDispose() {}

    // An observable that is disposed with the view model, and that no pass touches.
    template <class Observable, class... Arguments>
    Observable& RegisterDisposable(Arguments&&... arguments) {
        auto observable = std::make_shared<Observable>(std::forward<Arguments>(arguments)...);
        _disposables.push_back([observable] { observable->Dispose(); });
        return *observable;
    }

    // Shows the simulation as it stood before the frame's last tick.
    template <class Getter, class T = std::decay_t<std::invoke_result_t<Getter>>>
    ObservableProperty<T>& RegisterProperty(Getter getter) {
        auto& property = RegisterDisposable<ObservableProperty<T>>();
        Sample(_beforeSimulationTick, [&property, getter] { property.SetValue(getter()); });
        return property;
    }

    // Spreads the change made by the frame's last tick over the time until the next.
    template <class Getter, class T = std::decay_t<std::invoke_result_t<Getter>>>
    const IObservableProperty<T>&
    RegisterInterpolatedProperty(Getter getter, typename ObservableInterpolation<T>::Interpolator interpolator) {
        auto& property = RegisterDisposable<ObservableInterpolation<T>>(std::move(interpolator));
        Sample(_beforeSimulationTick, [&property, getter] { property.SetStart(getter()); });
        Sample(_afterSimulationTick, [&property, getter] { property.SetEnd(getter()); });
        _interpolate.push_back(
            [&property](int64_t start, int64_t end, int64_t time) { property.Interpolate(start, end, time); });
        property.Interpolate(0, 0, 0);
        return property;
    }

    // Converts only when the raw value changes.
    template <class Getter, class Converter, class Raw = std::decay_t<std::invoke_result_t<Getter>>,
              class T = std::decay_t<std::invoke_result_t<Converter, Raw>>>
    const IObservableProperty<T>& RegisterConvertedProperty(Getter rawValueGetter, Converter converter) {
        auto& raw = RegisterProperty(rawValueGetter);
        auto& property = RegisterDisposable<ObservableProperty<T>>();
        raw.SubscribeAndInvoke([&raw, &property, converter] { property.SetValue(converter(raw.Value())); });
        return property;
    }

    // The source, here and below, is a range that lives as long as the view model.
    template <class T, class Source, class Converter = std::identity>
    const IObservableList<T>& RegisterListProperty(const Source& source, Converter converter = {}) {
        auto& list = RegisterDisposable<ObservableList<T>>();
        Sample(_beforeSimulationTick, [&list, &source, converter] { list.UpdateList(source, converter); });
        return list;
    }

    // Converts nothing while `equalityCheck(source element, list element)` holds at every position.
    template <class T, class Source, class Converter, class Equality>
    const IObservableList<T>& RegisterListProperty(const Source& source, Converter converter, Equality equalityCheck) {
        auto& list = RegisterDisposable<ObservableList<T>>();
        Sample(_beforeSimulationTick, [&list, &source, converter, equalityCheck] {
            if (!std::ranges::equal(source, list, equalityCheck))
                list.UpdateList(source, converter);
        });
        return list;
    }

    // Null until the sprite has loaded, and for good if the reference is empty or the load fails.
    const IObservableProperty<const Sprite*>& RegisterStaticSpriteProperty(const AssetRef<Sprite>& reference);

    // The list stays the subclass's own, and each pass sees it as it then is. A child may be registered twice.
    template <class Child>
    void RegisterChildren(const std::vector<std::shared_ptr<Child>>& children) {
        _children.push_back({[&children] { return children.size(); },
                             [&children](size_t index) -> SimulationViewModel& { return *children.at(index); }});
    }
    void RegisterChild(std::shared_ptr<SimulationViewModel> child);

private:
    using Actions = std::vector<std::function<void()>>;

    struct ChildrenCollection {
        std::function<size_t()> Count;
        std::function<SimulationViewModel&(size_t)> At;

        template <class Visit>
        void ForEach(Visit visit) const;
    };

    // Runs the action now, and in each such pass.
    static void Sample(Actions& pass, std::function<void()> action);

    std::vector<ChildrenCollection> _children;
    Actions _disposables;
    Actions _beforeSimulationTick;
    Actions _afterSimulationTick;
    std::vector<std::function<void(int64_t, int64_t, int64_t)>> _interpolate;
    std::vector<ObservableProperty<const Sprite*>*> _staticSpriteProperties;
    bool _disposed = false;
};

// A view model of one part of a city. Views share it and may outlast the city's simulation, so it shares in turn the
// memory of the city that its model lies in. It points at its parents through handles.
template <class TModel>
class BaseViewModel : public SimulationViewModel {
public:
    TModel& Model() const { return *_model; }
    const std::shared_ptr<TModel>& SharedModel() const { return _model; }

protected:
    explicit BaseViewModel(std::shared_ptr<TModel> model) : _model(std::move(model)) { Required(_model); }

    // Another part of the same city, as a child's model.
    template <class Part>
    std::shared_ptr<Part> Share(Part& part) const {
        return {_model, &part};
    }

private:
    std::shared_ptr<TModel> _model;
};

} // namespace ember::city
