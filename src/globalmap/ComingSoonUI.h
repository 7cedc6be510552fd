#pragma once

#include "ui/UIPopupBase.h"

namespace ember::globalmap {

struct ComingSoonUIModel : ui::UIModel {
    explicit ComingSoonUIModel(std::string nextCityId) : NextCityId(std::move(nextCityId)) {}

    std::string NextCityId;
};

// Says that a city on the map is not in the game yet.
class ComingSoonUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;

    Handle<ui::UniversalButton> _okBtn;
    DESCRIBE(ComingSoonUI, UIPopupBase, _okBtn);
};

} // namespace ember::globalmap
