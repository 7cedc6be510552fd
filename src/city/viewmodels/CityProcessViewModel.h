#pragma once

#include "city/viewmodels/BaseViewModel.h"
#include "city/viewmodels/ViewModelsHelper.h"

namespace ember::city {

class CityProcess;
class CityProcessParamsViewModel;

// The production cycle of one object.
class CityProcessViewModel final : public BaseViewModel<const CityProcess> {
public:
    CityProcessViewModel(std::shared_ptr<CityProcessParamsViewModel> paramsViewModel,
                         std::shared_ptr<const CityProcess> process);

    const std::string& Id() const;
    const std::string& Name() const;
    // Shared by every object that runs this process.
    const CityProcessParamsViewModel& Params() const { return *_params; }

    const IObservableProperty<ProcessTime>& Progress() const { return _progress; }
    const IObservableProperty<int>& FinishedCount() const { return _finishedCount; }

    // Whether a run is under way, or the city can pay for a new one.
    bool CheckIsAvailable() const;

private:
    std::shared_ptr<CityProcessParamsViewModel> _params;
    const IObservableProperty<ProcessTime>& _progress;
    const IObservableProperty<int>& _finishedCount;
};

} // namespace ember::city
