/*
 * Keeps started purchases in order of arrival: new ones go to the back and the search takes the
 * first match.
 */
#include "shop/InappsState.h"

#include <algorithm>

namespace ember::shop {

InappReferrer::InappReferrer(std::string id, std::string referrerType, std::string referrerId, session::Rewards rewards)
    : _id(std::move(id)),
      _referrerType(std::move(referrerType)),
      _referrerId(std::move(referrerId)),
      _rewards(std::move(rewards)) {}

const InappReferrer* InappsState::GetReferrer(std::string_view id) const {
    const auto found = std::ranges::find(_states, id, &InappReferrer::ID);
    return found == _states.end() ? nullptr : &*found;
}

void InappsState::AddReferrer(InappReferrer referrer) {
    _states.push_back(std::move(referrer));
}

void InappsState::RemoveReferrer(const InappReferrer& referrer) {
    // Compares addresses, not ids, so of two purchases of one product only the one passed in goes.
    // A copy matches nothing, so pass what GetReferrer returned.
    const auto found = std::ranges::find_if(_states, [&](const InappReferrer& state) { return &state == &referrer; });
    if (found != _states.end())
        _states.erase(found);
}

} // namespace ember::shop
