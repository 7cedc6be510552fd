/*
 * Presents one simulated citizen to the interface and lets the player give that citizen a home or
 * work. The simulation knows places as raw nodes and objects, so the getters sample those pointers
 * and converters turn them into the city's view models, with null for whatever is absent.
 * Assignments look for a free place in the simulated building, write it to the model and save the
 * city. The sampled home and work follow later.
 */
#include "city/viewmodels/CitizenViewModel.h"

#include "city/simulation/CitizenNames.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityProcessViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "foundation/EnumUtils.h"
#include "localization/LocaleData.h"

namespace ember::city {
namespace {

const InteractableObject* TargetOf(const Citizen& citizen) {
    const NavGraphNode* node = citizen.GetBehaviourTree().Context().Target;
    return node ? node->GetObject() : nullptr;
}

// A place must be both active and free. With the first place taken and the second inactive, the
// third is returned; null means that none is left.
const InteractableObject* FindFreePlace(const BuildingViewModel& building, InteractableObjectType type) {
    return building.Model().Objects().Find(
        [type](const auto& object) { return object.Type() == type && object.IsActive() && object.IsFree(); });
}

// Each ailment is compared with the previous status on its own. A citizen who stays hungry is
// reported once, and one who gains both in the same sampling causes two posts.
void ReportAilments(CitizenStatus status, CitizenStatus oldStatus) {
    const auto gained = [&](CitizenStatus flag) {
        return FlagsUtils::IsFlagSet(status, flag) && !FlagsUtils::IsFlagSet(oldStatus, flag);
    };
    if (gained(CitizenStatus::Disease))
        PostNews(CityNews::CitizenDisease);
    if (gained(CitizenStatus::Hunger))
        PostNews(CityNews::Hunger);
}

} // namespace

// `_process` is worked out from `_target`, so the target must stay declared and registered ahead
// of it.
CitizenViewModel::CitizenViewModel(CityViewModel& city, std::shared_ptr<Citizen> citizen)
    : BaseViewModel(std::move(citizen)),
      _city(&city),
      _simulatedCity(city.SharedModel()),
      _stamina(RegisterInterpolatedProperty([this] { return GetRelativeParamValue(Model().Stamina()); },
                                            Bind<&LerpUnclamped<float>>())),
      _satiety(RegisterInterpolatedProperty([this] { return GetRelativeParamValue(Model().Satiety()); },
                                            Bind<&LerpUnclamped<float>>())),
      _warmness(RegisterInterpolatedProperty([this] { return GetRelativeParamValue(Model().Warmness()); },
                                             Bind<&LerpUnclamped<float>>())),
      _position(
          RegisterInterpolatedProperty([this] { return Model().Position().Position(); }, Bind<&LerpUnclamped<Vec3>>())),
      _status(RegisterProperty([this] { return Model().Status(); })),
      _target(RegisterConvertedProperty([this] { return TargetOf(Model()); },
                                        [this](const InteractableObject* object) { return FindTarget(object); })),
      _process(RegisterProperty([this] { return FindRunningProcess(); })),
      _home(RegisterConvertedProperty([this] { return Model().Home(); },
                                      [this](const NavGraphNode* node) { return FindBuilding(node); })),
      _work(RegisterConvertedProperty([this] { return Model().Work(); },
                                      [this](const NavGraphNode* node) { return FindBuilding(node); })) {
    // No first call is made here, unlike for a building's readiness, so ailments present at
    // construction are not posted.
    _status.Subscribe(Bind<&ReportAilments>());
}

int CitizenViewModel::Id() const {
    return Model().Identifier();
}

int CitizenViewModel::Skin() const {
    return Model().Skin();
}

bool CitizenViewModel::Gender() const {
    return Model().Gender();
}

// The model's name is not display text: together with the gender it selects a text key, which is
// localized at each call.
std::string CitizenViewModel::Name() const {
    return localization::LocaleData(CitizenNames::TextKey(Gender(), Model().Name())).GetLocalizedText();
}

float CitizenViewModel::GetRelativeParamValue(const CitizenParam& need) {
    return CitizenParam::ToRelative(need.CurrentValue());
}

bool CitizenViewModel::Has(CitizenStatus flag) const {
    return FlagsUtils::IsFlagSet(_status.Value(), flag);
}

// Objects are matched by address, so only the view model of this very object will do. An object
// whose node leads to a building is sought among that building's objects alone, any other among
// the outdoor ones. The local `building` keeps its list alive during the loop.
std::shared_ptr<InteractableObjectViewModel> CitizenViewModel::FindTarget(const InteractableObject* object) const {
    if (!object)
        return nullptr;
    const auto building = FindBuilding(object->Node());
    for (const auto& candidate : building ? building->Objects() : _city->OutdoorObjects()) {
        if (&candidate->Model() == object)
            return candidate;
    }
    return nullptr;
}

// Works from the sampled target and its sampled progress, not from the model. A target without a
// process, or with one that stands still, gives null.
std::shared_ptr<CityProcessViewModel> CitizenViewModel::FindRunningProcess() const {
    const auto& target = _target.Value();
    return target && target->Process() && target->Process()->Progress().Value().Running ? target->Process() : nullptr;
}

std::shared_ptr<BuildingViewModel> CitizenViewModel::FindBuilding(const NavGraphNode* node) const {
    return node ? _city->GetBuilding(node->GetBuilding()) : nullptr;
}

// With a building, this fails if no place is free, and the present work is kept. With null,
// `place` is null too, so `SetWork` clears the work; that fails if there is none to give up. A
// citizen who is not alive is refused in both cases.
bool CitizenViewModel::AssignWork(const BuildingViewModel* building) {
    const auto* place = building ? FindFreePlace(*building, InteractableObjectType::WorkPlace) : nullptr;
    if (!Model().Has(CitizenStatus::Alive) || (building ? !place : !Model().Work()))
        return false;
    Model().SetWork(place);
    _city->Save();
    return true;
}

// A building that is not a dwelling leaves `bed` null, so it is refused just like a full dwelling.
bool CitizenViewModel::AssignHome(const BuildingViewModel* building) {
    const bool isDwelling = building && building->Type() == BuildingType::Dwelling;
    const auto* bed = isDwelling ? FindFreePlace(*building, InteractableObjectType::Bed) : nullptr;
    if (!Model().Has(CitizenStatus::Alive) || (building ? !bed : !Model().Home()))
        return false;
    Model().SetHome(bed);
    _city->Save();
    return true;
}

} // namespace ember::city
