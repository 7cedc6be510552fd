/*
 * Sets up the callbacks and the title before awaiting the opening animation; for a city id "oslo"
 * the title gets "oslo.name".
 */
#include "globalmap/ComingSoonUI.h"

#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::globalmap {

Task<> ComingSoonUI::InitializeInternal() {
    SetCloseCallback();
    _okBtn->SetCallback(Bind<&UIPopupBase::TweenOutAndClose>(this));
    _title->Initialize(Model<ComingSoonUIModel>().NextCityId + ".name");
    co_await TweenInAsync();
}

} // namespace ember::globalmap
