#pragma once

#include "base/Event.h"
#include "base/Task.h"
#include "foundation/Singletons.h"

namespace ember::inline engine {
class EventSystem;
}

namespace ember::ui {

// Governs the interface's event system: it is off while any blocker is held. Also hands the back key to the newest of a
// stack of listeners. The static operations do nothing while there is no instance; a `context` is only for the log.
class EventSystemContainer final : public SceneSingletonComponent<EventSystemContainer> {
public:
    class IBackButtonListener {
    public:
        virtual void OnBackButton() = 0;

    protected:
        virtual ~IBackButtonListener() = default;
    };

    // Whether input is on. Raised at every change of the count, and at the end of every frame.
    Event<bool> OnCounter;

    static Handle<EventSystem> GetEventSystem();

    static void IncreaseBlockerCount(std::string_view context) { IncreaseBlockerCount(1, context); }
    static void IncreaseBlockerCount(int count, std::string_view context);
    static void DecreaseBlockerCount(std::string_view context) { DecreaseBlockerCount(1, context); }
    static void DecreaseBlockerCount(int count, std::string_view context) { IncreaseBlockerCount(-count, context); }
    // Forgets the back key's listeners too.
    static void ResetBlockers(std::string_view context);
    // Holds until the end of the frame, when the count decides again.
    static void SetInputEnabled(bool value);

    static void LockBackButton();
    static void UnlockBackButton();

    bool BackLocked() const { return _backLocked; }
    int Counter() const { return _counter; }

    // A listener that is an inactive component swallows the key.
    void RegisterBackButtonListener(const Handle<IBackButtonListener>& listener);
    void UnregisterBackButtonListener(const Handle<IBackButtonListener>& listener);

private:
    void Initialize() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void AdjustBlockerCount(int delta, std::string_view context);
    // At its start and at the end of every frame.
    void ReassertInput();

    Handle<EventSystem> _eventSystem;
    bool _logging = false;
    DESCRIBE(EventSystemContainer, Component, _eventSystem, _logging);

    std::vector<Handle<IBackButtonListener>> _listeners;
    bool _backLocked = false;
    int _counter = 0;
};

// Makes one action of a click on its object's button and of the back key.
class ClickHandler final : public Component, public EventSystemContainer::IBackButtonListener {
public:
    Action OnClick;

    void OnClickHandler() const { OnClick(); }
    void OnBackButton() override { OnClick(); }

private:
    void OnCreated() override;

    DESCRIBE(ClickHandler, Component);
};

} // namespace ember::ui
