#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Text;
}

// Looks that are chosen by name. Code sets a container's state, and the views below it show what was authored for it.
namespace ember::ui {

using StateNames = std::vector<std::string>;

class StateViewBase : public Component {
public:
    // Told its container's states; reports an entry that names another.
    virtual void SetStates(const StateNames& states) = 0;
    virtual void OnStateChange(std::string_view state) = 0;

private:
    DESCRIBE(StateViewBase, Component);
};

// A view belongs to the nearest container at or above it. Nothing is applied until the state is first set.
class StateViewContainer final : public Component {
public:
    const std::string& State() const { return _state; }
    void SetState(std::string state);

private:
    std::vector<Handle<StateViewBase>> FindViews();

    StateNames _states;
    std::string _state;
    DESCRIBE(StateViewContainer, Component, _states, _state);

    std::optional<std::vector<Handle<StateViewBase>>> _views;
};

// Of a view's entries, the first that includes the state applies.
struct StateViewDataBase {
    StateNames IncludeStates;
    DESCRIBE(StateViewDataBase, void, IncludeStates);
};

class StateViewTextColor final : public StateViewBase {
public:
    struct StateViewData : StateViewDataBase {
        engine::Color Color;
        DESCRIBE(StateViewTextColor::StateViewData, StateViewDataBase, Color);
    };

    void SetStates(const StateNames& states) override;
    void OnStateChange(std::string_view state) override;

private:
    std::vector<StateViewData> _data;
    Color _default = Color::White();
    Handle<Text> _target;
    DESCRIBE(StateViewTextColor, StateViewBase, _data, _default, _target);
};

class StateViewObjectActivate final : public StateViewBase {
public:
    struct StateViewData : StateViewDataBase {
        bool Value = false;
        DESCRIBE(StateViewObjectActivate::StateViewData, StateViewDataBase, Value);
    };

    void SetStates(const StateNames& states) override;
    void OnStateChange(std::string_view state) override;

private:
    std::vector<StateViewData> _data;
    Handle<SceneObject> _target;
    DESCRIBE(StateViewObjectActivate, StateViewBase, _data, _target);
};

class StateViewTextStyle final : public StateViewBase {
public:
    struct StateViewData : StateViewDataBase {
        // One of the theme's text styles.
        std::string StyleName;
        DESCRIBE(StateViewTextStyle::StateViewData, StateViewDataBase, StyleName);
    };

    void SetStates(const StateNames& states) override;
    void OnStateChange(std::string_view state) override;

private:
    std::vector<StateViewData> _data;
    Handle<Text> _target;
    DESCRIBE(StateViewTextStyle, StateViewBase, _data, _target);
};

} // namespace ember::ui
