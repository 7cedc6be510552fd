/*
 * Keeps the head count and the two status badges current by counting the whole list again on each
 * change. The panel listens to the city for arrivals, departures and the citizen limit, and to
 * each citizen for status changes, so a newcomer's subscription is added and a leaver's removed
 * one by one. OnDestroy undoes what Initialize and the arrivals have set up.
 */
#include "city/screens/main/CitizensPanel.h"

#include "base/Format.h"
#include "city/screens/main/CounterBadge.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/text/Text.h"

namespace ember::city {

void CitizensPanel::Initialize(CityViewModel& city) {
    _city = &city;
    const Action recount = Bind<&CitizensPanel::OnCitizenStatusChanged>(this);
    for (const auto& citizen : city.Citizens())
        citizen->Status().Subscribe(recount);
    city.OnCitizenAdded += Bind<&CitizensPanel::OnCitizenAdded>(this);
    city.OnCitizenRemoved += Bind<&CitizensPanel::OnCitizenRemoved>(this);
    // The one subscription here that also calls back at once: a city of 50 citizens gets a single
    // first count, not 51.
    city.MaxCitizenCount().SubscribeAndInvoke(recount);
}

void CitizensPanel::OnDestroy() {
    // Initialize has never run, so there is nothing to undo.
    if (!_city)
        return;
    // Binds the same method and object again; Unsubscribe relies on this action being equal to the
    // one that was subscribed.
    const Action recount = Bind<&CitizensPanel::OnCitizenStatusChanged>(this);
    for (const auto& citizen : _city->Citizens())
        citizen->Status().Unsubscribe(recount);
    _city->OnCitizenAdded -= Bind<&CitizensPanel::OnCitizenAdded>(this);
    _city->OnCitizenRemoved -= Bind<&CitizensPanel::OnCitizenRemoved>(this);
    _city->MaxCitizenCount().Unsubscribe(recount);
}

void CitizensPanel::OnCitizenAdded(const std::shared_ptr<CitizenViewModel>& citizen) {
    citizen->Status().SubscribeAndInvoke(Bind<&CitizensPanel::OnCitizenStatusChanged>(this));
}

void CitizensPanel::OnCitizenRemoved(const std::shared_ptr<CitizenViewModel>& citizen) {
    citizen->Status().Unsubscribe(Bind<&CitizensPanel::OnCitizenStatusChanged>(this));
    Recount(citizen.get());
}

// The city announces a leaver while it still lists them.
void CitizensPanel::Recount(const CitizenViewModel* leaver) {
    int citizens = 0;
    int overworked = 0;
    int hungry = 0;
    for (const auto& citizen : _city->Citizens()) {
        if (citizen.get() == leaver)
            continue;
        // Each test adds 0 or 1, and the three counts are independent: a citizen who is alive,
        // overworked and hungry raises all of them.
        citizens += citizen->Has(CitizenStatus::Alive) && !citizen->Has(CitizenStatus::Runaway);
        overworked += citizen->Has(CitizenStatus::Overwork);
        hungry += citizen->Has(CitizenStatus::Hunger);
    }
    _citizensCountText->SetText(Format("{0}/{1}", citizens, _city->MaxCitizenCount().Value()));
    _citizensStatusOverworkPanel->UpdateCounter(overworked);
    _citizensStatusHungerPanel->UpdateCounter(hungry);
}

} // namespace ember::city
