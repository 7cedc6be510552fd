#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"
#include "session/requirements/IRequirement.h"

namespace ember::inline engine {
class Sprite;
}

namespace ember::city {

// How one kind of notification looks and when the feed may show it. The class of an entry is its kind.
class BaseCityNotificationConfig {
public:
    virtual ~BaseCityNotificationConfig() = default;

    const AssetRef<Sprite>& Icon() const { return _icon; }
    const std::string& TitleLocalizationKey() const { return _titleLocalizationKey; }
    const std::string& DescriptionLocalizationKey() const { return _descriptionLocalizationKey; }
    // Lower values are shown first.
    int Priority() const { return _priority; }
    // Seconds for which further ones are skipped once one is queued.
    int Cooldown() const { return _cooldown; }
    // Seconds before it is queued.
    int Delay() const { return _delay; }
    // Whether it may appear while another of its kind is on screen.
    bool AllowMultiple() const { return _allowMultiple; }
    const session::Requirements& Requirements() const { return _requirements; }
    // What a click on it needs in order to act.
    const session::Requirements& ActionRequirements() const { return _actionRequirements; }

private:
    AssetRef<Sprite> _icon;
    std::string _titleLocalizationKey;
    std::string _descriptionLocalizationKey;
    int _priority = 0;
    int _cooldown = 0;
    int _delay = 0;
    bool _allowMultiple = false;
    session::Requirements _requirements;
    session::Requirements _actionRequirements;
    DESCRIBE(BaseCityNotificationConfig, void, _icon, _titleLocalizationKey, _descriptionLocalizationKey, _priority,
             _cooldown, _delay, _allowMultiple, _requirements, _actionRequirements);
};

class LowFuelNotificationConfig final : public BaseCityNotificationConfig {
public:
    // The train is low on fuel while less burning time than this is left.
    int Duration() const { return _duration; }

private:
    int _duration = 600;
    DESCRIBE(LowFuelNotificationConfig, BaseCityNotificationConfig, _duration);
};

class BlizzardNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(BlizzardNotificationConfig, BaseCityNotificationConfig);
};

class CitizenDiedNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(CitizenDiedNotificationConfig, BaseCityNotificationConfig);
};

class CitizenDiseaseNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(CitizenDiseaseNotificationConfig, BaseCityNotificationConfig);
};

class CitizenSavedNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(CitizenSavedNotificationConfig, BaseCityNotificationConfig);
};

class CitizenSpawnedNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(CitizenSpawnedNotificationConfig, BaseCityNotificationConfig);
};

class ConstructionNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(ConstructionNotificationConfig, BaseCityNotificationConfig);
};

class DawnNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(DawnNotificationConfig, BaseCityNotificationConfig);
};

class FreeWorkplaceNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(FreeWorkplaceNotificationConfig, BaseCityNotificationConfig);
};

class HungerNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(HungerNotificationConfig, BaseCityNotificationConfig);
};

class IceStormNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(IceStormNotificationConfig, BaseCityNotificationConfig);
};

class LunchTimeNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(LunchTimeNotificationConfig, BaseCityNotificationConfig);
};

class NightNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(NightNotificationConfig, BaseCityNotificationConfig);
};

class OutOfFuelNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(OutOfFuelNotificationConfig, BaseCityNotificationConfig);
};

class QuestCompletedNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(QuestCompletedNotificationConfig, BaseCityNotificationConfig);
};

class QuestSpawnedNotificationConfig final : public BaseCityNotificationConfig {
    DESCRIBE(QuestSpawnedNotificationConfig, BaseCityNotificationConfig);
};

// The settings of the city's notification feed, shared by all cities.
class CityNotificationsConfig : public session::ConfigBase {
public:
    // Seconds that a notification stays on screen.
    int ShowingDuration() const { return _showingDuration; }

    // Null for a kind with no entry, which is then never shown.
    template <class Kind>
    const Kind* GetConfig() const {
        return static_cast<const Kind*>(Find(typeid(Kind)));
    }

    // Reports a kind that is listed twice. Its first entry counts.
    void OnAfterLoad();

private:
    const BaseCityNotificationConfig* Find(const std::type_info& kind) const;

    int _showingDuration = 5;
    std::vector<std::unique_ptr<BaseCityNotificationConfig>> _configs;
    DESCRIBE(CityNotificationsConfig, ConfigBase, _showingDuration, _configs);
};

} // namespace ember::city
