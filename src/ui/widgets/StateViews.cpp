/*
 * Passes a container's state name down to the views that belong to it, and each view looks up its
 * own entry for that name. The container finds its views at the first `SetState`, checks their
 * entries against its state list, and then notifies them on every call, even if the name is
 * unchanged.
 */
#include "ui/widgets/StateViews.h"

#include "base/Log.h"
#include "engine/text/Text.h"

#include <algorithm>

namespace ember::ui {
namespace {

bool Contains(const StateNames& states, std::string_view state) {
    return std::ranges::find(states, state) != states.end();
}

// The result points into `data`, so it holds only while that vector is unchanged. Null means that
// no entry includes the state.
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& data, std::string_view state) {
    const auto found =
        std::ranges::find_if(data, [&](const Entry& entry) { return Contains(entry.IncludeStates, state); });
    return found == data.end() ? nullptr : &*found;
}

template <class Entry>
void CheckEntries(const Component& view, const std::vector<Entry>& data, const StateNames& states) {
    for (const Entry& entry : data) {
        for (const std::string& state : entry.IncludeStates) {
            if (!Contains(states, state))
                Log::Error("{}: its container has no state \"{}\"", view.Owner().Path(), state);
        }
    }
}

} // namespace

void StateViewContainer::SetState(std::string state) {
    _state = std::move(state);
    if (!_views)
        _views = FindViews();
    for (const Handle<StateViewBase>& view : *_views) {
        // The handle is tested because the list is kept between calls and a view may have been
        // destroyed since.
        if (view)
            view->OnStateChange(_state);
    }
}

std::vector<Handle<StateViewBase>> StateViewContainer::FindViews() {
    auto views = Owner().GetComponentsInChildren<StateViewBase>(Inactive::Include);
    // The search also reaches views under nested containers. Those answer to the nearer container,
    // so they are dropped here.
    std::erase_if(views, [this](const Handle<StateViewBase>& view) {
        return view->Owner().GetComponentInParent<StateViewContainer>(Inactive::Include).Get() != this;
    });
    for (const Handle<StateViewBase>& view : views)
        view->SetStates(_states);
    return views;
}

void StateViewTextColor::SetStates(const StateNames& states) {
    CheckEntries(*this, _data, states);
}

void StateViewTextColor::OnStateChange(std::string_view state) {
    const StateViewData* entry = FindEntry(_data, state);
    // Without a matching entry the text goes back to the default colour, unlike the other two
    // views, which leave their target as it was.
    if (_target)
        _target->SetColor(entry ? entry->Color : _default);
}

void StateViewObjectActivate::SetStates(const StateNames& states) {
    CheckEntries(*this, _data, states);
}

void StateViewObjectActivate::OnStateChange(std::string_view state) {
    if (const StateViewData* entry = FindEntry(_data, state); entry && _target)
        _target->SetActive(entry->Value);
}

void StateViewTextStyle::SetStates(const StateNames& states) {
    CheckEntries(*this, _data, states);
}

void StateViewTextStyle::OnStateChange(std::string_view state) {
    if (const StateViewData* entry = FindEntry(_data, state); entry && _target)
        _target->SetStyle(entry->StyleName);
}

} // namespace ember::ui
