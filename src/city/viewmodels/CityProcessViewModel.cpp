/*
 * Presents one running process: the timer as interpolated progress and the number of finished runs
 * as observables, with identity taken from the parameters. Availability is asked of the simulation
 * at each call.
 */
#include "city/viewmodels/CityProcessViewModel.h"

#include "city/simulation/CityProcess.h"
#include "city/viewmodels/CityProcessParamsViewModel.h"

namespace ember::city {

CityProcessViewModel::CityProcessViewModel(std::shared_ptr<CityProcessParamsViewModel> paramsViewModel,
                                           std::shared_ptr<const CityProcess> process)
    : BaseViewModel(std::move(process)),
      _params(std::move(paramsViewModel)),
      _progress(RegisterInterpolatedProperty(
          [this] { return ViewModelsHelper::GetProcess(Model().Timer(), Model().PauseTime() > 0); },
          Bind<&ViewModelsHelper::InterpolateProcess>())),
      _finishedCount(RegisterProperty([this] { return Model().FinishedCount(); })) {
    // Checked once here, because Id, Name and Params dereference the pointer without a test of
    // their own.
    if (!_params)
        throw ArgumentError("paramsViewModel is null.");
}

const std::string& CityProcessViewModel::Id() const {
    return _params->Id();
}

const std::string& CityProcessViewModel::Name() const {
    return _params->Name();
}

bool CityProcessViewModel::CheckIsAvailable() const {
    return Model().CheckIsAvailable();
}

} // namespace ember::city
