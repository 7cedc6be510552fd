#pragma once

#include "city/config/CityNotificationsConfig.h"
#include "city/screens/notifications/BaseCityNotification.h"

// The kinds of news. Their comments say where a tap leads; one without a comment leads nowhere.
namespace ember::city {

class CitizenViewModel;

// About one living citizen, whom it names. A tap leads to them.
class BaseCitizenNotification : public BaseCityNotification {
public:
    bool PrepareToShow() override;
    std::string GetValue() const override;
    bool Click() override;

    // Set between creation and delivery.
    std::shared_ptr<CitizenViewModel> Citizen;
};

// To the citizen.
class CitizenSavedNotification final : public BaseCitizenNotification {
public:
    using ConfigType = CitizenSavedNotificationConfig;
};

// To the citizen.
class CitizenSpawnedNotification final : public BaseCitizenNotification {
public:
    using ConfigType = CitizenSpawnedNotificationConfig;
};

class CitizenDiedNotification final : public BaseCityNotification {
public:
    using ConfigType = CitizenDiedNotificationConfig;
    bool PrepareToShow() override { return true; }
};

// To the first who is ill.
class CitizenDiseaseNotification final : public BaseCityNotification {
public:
    using ConfigType = CitizenDiseaseNotificationConfig;
    bool PrepareToShow() override;
    std::string GetValue() const override;
    bool Click() override;
};

// To the kitchen.
class HungerNotification final : public BaseCityNotification {
public:
    using ConfigType = HungerNotificationConfig;
    bool PrepareToShow() override;
    std::string GetValue() const override;
    bool Click() override;
};

// To the first building that lacks a worker.
class FreeWorkplaceNotification final : public BaseCityNotification {
public:
    using ConfigType = FreeWorkplaceNotificationConfig;
    bool PrepareToShow() override;
    std::string GetValue() const override;
    bool Click() override;
};

// To what is ready to be built or cleared, the nearer of the city's and the land's.
class ConstructionNotification final : public BaseCityNotification {
public:
    using ConfigType = ConstructionNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

class BlizzardNotification final : public BaseCityNotification {
public:
    using ConfigType = BlizzardNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

class IceStormNotification final : public BaseCityNotification {
public:
    using ConfigType = IceStormNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// To the middle of the city.
class DawnNotification final : public BaseCityNotification {
public:
    using ConfigType = DawnNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// To the kitchen.
class LunchTimeNotification final : public BaseCityNotification {
public:
    using ConfigType = LunchTimeNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// To the middle of the city.
class NightNotification final : public BaseCityNotification {
public:
    using ConfigType = NightNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// To the train. Its value is the minutes of fuel that are left.
class LowFuelNotification final : public BaseCityNotification {
public:
    using ConfigType = LowFuelNotificationConfig;
    bool PrepareToShow() override;
    std::string GetValue() const override;
    bool Click() override;
};

// To the train.
class OutOfFuelNotification final : public BaseCityNotification {
public:
    using ConfigType = OutOfFuelNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// A tap opens the quest book.
class QuestCompletedNotification final : public BaseCityNotification {
public:
    using ConfigType = QuestCompletedNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

// A tap opens the quest book.
class QuestSpawnedNotification final : public BaseCityNotification {
public:
    using ConfigType = QuestSpawnedNotificationConfig;
    bool PrepareToShow() override;
    bool Click() override;
};

} // namespace ember::city
