#pragma once

#include "adventure/tags/TagSelector.h"
#include "advisor/AdvisorManager.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace ember::city {
class BuildingConfig;
class BuildingStructureBase;
class CityResourceConfig;
enum class BuildingType;
} // namespace ember::city

// The steps that move the city's camera to what the player should look at. Each works in the loaded city of its id,
// and is not done when that city is not loaded.
namespace ember::advisor {

// Looks at a building, and opens its window (the construction window for one not yet built) if asked. With `arrow`,
// an arrow stands over the building's top for the markers' usual time.
class AdvisorFocusBuilding : public AdvisorActionBase {
public:
    AdvisorFocusBuilding(std::string cityId, std::string buildingId, bool openUi, float zoom, float duration,
                         Ease ease = Ease::Unset, bool arrow = false);
    AdvisorFocusBuilding(std::string cityId, const city::BuildingConfig* building, bool openUi, float zoom,
                         float duration, Ease ease = Ease::Unset, bool arrow = false);

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    std::string _buildingId;
    bool _openUi;
    bool _arrow;
    float _zoom;
    float _duration;
    Ease _ease;
};

// The first building of the city of that type.
class AdvisorFocusBuildingType final : public AdvisorFocusBuilding {
public:
    AdvisorFocusBuildingType(std::string cityId, city::BuildingType type, bool openUi);
};

// The first building of the city with that structure.
class AdvisorFocusBuildingByStructure final : public AdvisorFocusBuilding {
public:
    AdvisorFocusBuildingByStructure(std::string cityId, const city::BuildingStructureBase* structure, bool openUi);
};

// The first building that makes the resource, or else the train.
class AdvisorFocusResourceFactory final : public AdvisorFocusBuilding {
public:
    AdvisorFocusResourceFactory(std::string cityId, const city::CityResourceConfig* resource, bool openUi);
};

// Moves the camera to a citizen; `zoom` is a share of the camera's range, 0 the closest.
class AdvisorFocusCitizen final : public AdvisorActionBase {
public:
    AdvisorFocusCitizen(std::string cityId, int citizenId, float zoom, float duration, Ease ease = Ease::Unset)
        : _cityId(std::move(cityId)), _citizenId(citizenId), _zoom(zoom), _duration(duration), _ease(ease) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    int _citizenId;
    float _zoom;
    float _duration;
    Ease _ease;
};

// Moves the camera to a point of the world, at that size of view.
class AdvisorFocusPosition final : public AdvisorActionBase {
public:
    AdvisorFocusPosition(std::string cityId, Vec3 position, float zoom, float duration, Ease ease = Ease::Unset)
        : _cityId(std::move(cityId)), _position(position), _zoom(zoom), _duration(duration), _ease(ease) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    Vec3 _position;
    float _zoom;
    float _duration;
    Ease _ease;
};

// Points at where the resource comes from: the building that makes it, or the train.
class AdvisorFindCityResource final : public AdvisorActionBase {
public:
    AdvisorFindCityResource(std::string cityId, const city::CityResourceConfig* resourceConfig)
        : _cityId(std::move(cityId)), _resourceConfig(resourceConfig) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    const city::CityResourceConfig* _resourceConfig;
};

// Brings the camera to the adventure's first obstacle that is ready to be cleared, or else to its objective.
class AdvisorFocusAdventure final : public AdvisorActionBase {
public:
    explicit AdvisorFocusAdventure(std::string cityId) : _cityId(std::move(cityId)) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
};

// Brings the camera to the middle of a low-fog zone of the map, or, while fog lies on it, points with an arrow at what
// the heroes can clear in the open nearest its middle.
class AdvisorFocusAdventureLowFogId final : public AdvisorActionBase {
public:
    AdvisorFocusAdventureLowFogId(std::string cityId, uint32_t lowFogId)
        : _cityId(std::move(cityId)), _lowFogId(lowFogId) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    uint32_t _lowFogId;
};

// Brings the camera to the first map entity of the first selector that finds one. A positive zoom only moves the
// camera, to that size of view; otherwise the entity's own framing is used, with an arrow and a highlight if asked,
// which stay until taken away when permanent. Not done when no selector finds an entity.
class AdvisorFocusAdventureTag final : public AdvisorActionBase {
public:
    template <class Selectors = std::vector<adventure::TagSelector>>
    AdvisorFocusAdventureTag(std::string cityId, const Selectors& tagSelectors, bool arrow, bool highlight, float zoom,
                             float duration, Ease ease = Ease::Unset, bool isPermanent = false)
        : _cityId(std::move(cityId)),
          _tagSelectors(std::begin(tagSelectors), std::end(tagSelectors)),
          _arrow(arrow),
          _highlight(highlight),
          _zoom(zoom),
          _duration(duration),
          _ease(ease),
          _isPermanent(isPermanent) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    std::vector<adventure::TagSelector> _tagSelectors;
    bool _arrow;
    bool _highlight;
    float _zoom;
    float _duration;
    Ease _ease;
    bool _isPermanent;
};

} // namespace ember::advisor
