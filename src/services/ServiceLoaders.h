#pragma once

#include "session/loading/GameLoaderBase.h"

namespace ember::services {

// The first step of start-up, so that the others can be reported. It also opens the play session.
class AnalyticsLoader final : public session::GameLoaderBase {
public:
    AnalyticsLoader() : GameLoaderBase("AnalyticsLoader") {}
    bool AffectsProgressBar() const override { return false; }

private:
    Task<> LoadInternal() override;
};

class LocalNotifLoader final : public session::GameLoaderBase {
public:
    LocalNotifLoader() : GameLoaderBase("LocalNotifLoader") {}

private:
    Task<> LoadInternal() override;
};

} // namespace ember::services
