/*
 * Holds the content that describes a kind of building: its type, names, icons, sounds, trade and
 * the things inside it. The fields are private, listed in `DESCRIBE` and offered through getters
 * alone. Buildings refer to things and trades by plain pointers without owning them, and a thing
 * is recognized by the address of its id object.
 */
#pragma once

#include "city/config/CitySoundConfig.h"
#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"

namespace ember::inline engine {
// A declaration is enough, as the classes below hold only asset references to it.
class Sprite;
}

namespace ember::city {

// Factory is 4 and Watchtower is set to 6, so 5 names no type and Train is 7. Code that loops over
// the values or indexes a table by them must allow for the gap.
enum class BuildingType { Dwelling, Kitchen, Hospital, HuntingLodge, Factory, Watchtower = 6, Train };
// Repeats the enumerators by hand, so a new one has to be added here too.
DESCRIBE_ENUM(BuildingType, Dwelling, Kitchen, Hospital, HuntingLodge, Factory, Watchtower, Train);

enum class InteractableObjectType { Bed, RestingObject, WorkPlace, Buffet, DiningPlace, HuntingPlace, ResourceStorage };
DESCRIBE_ENUM(InteractableObjectType, Bed, RestingObject, WorkPlace, Buffet, DiningPlace, HuntingPlace,
              ResourceStorage);

// The identity of something that stands in a building and that an upgrade can switch on.
class PropsObjectIdBase : public session::ConfigBase {
    // Adds no fields: what matters is which object it is, since rewards find their target by
    // comparing pointers.
    DESCRIBE(PropsObjectIdBase, ConfigBase);
};

// A thing that is only looked at.
class PropsObjectId final : public PropsObjectIdBase {
    DESCRIBE(PropsObjectId, PropsObjectIdBase);
};

// A thing that citizens use.
class InteractableObjectId final : public PropsObjectIdBase {
public:
    InteractableObjectType Type() const { return _type; }

private:
    // Bed is also the value 0, so an object whose type was never set cannot be told from a real
    // bed.
    InteractableObjectType _type = InteractableObjectType::Bed;
    DESCRIBE(InteractableObjectId, PropsObjectIdBase, _type);
};

// A trade. A hero gives full bonuses only to a building of the same one.
class SpecializationConfig : public session::ConfigBase {
public:
    const AssetRef<Sprite>& Glyph() const { return _glyph; }
    const AssetRef<Sprite>& GlyphLight() const { return _glyphLight; }
    const std::string& LocaleName() const { return _localeName; }

private:
    AssetRef<Sprite> _glyph;
    AssetRef<Sprite> _glyphLight;
    std::string _localeName;
    DESCRIBE(SpecializationConfig, ConfigBase, _glyph, _glyphLight, _localeName);
};

// What a kind of building is in any city, whatever its balance there.
class BuildingStructureBase : public session::ConfigBase {
public:
    BuildingType Type() const { return _type; }
    const std::string& LocaleName() const { return _localeName; }
    const AssetRef<Sprite>& Icon() const { return _icon; }
    const BuildingSoundSettings& SoundOnFocus() const { return _soundOnFocusSettings; }
    const BuildingSoundSettings& SoundOnConstructionCompleted() const { return _soundOnConstructionCompleted; }
    const AssetRef<Sprite>& WidgetIcon() const { return _widgetIcon; }
    const SpecializationConfig* Specialization() const { return _specialization; }
    bool CanOvertime() const { return _canOvertime; }
    // The runtime objects of a building are made from the balance's process mappings, not from
    // this list.
    const std::vector<const InteractableObjectId*>& InteractableObjects() const { return _interactableObjects; }
    // Each entry becomes one runtime object, so an id listed twice stands for two things, which
    // rewards switch on one at a time.
    const std::vector<const PropsObjectId*>& Props() const { return _props; }

    void OnAfterLoad() {
        // Checked at load, because later code copies the pointers into runtime lists without a
        // check of its own.
        session::RequireEntries(_interactableObjects, "interactableObjects");
        session::RequireEntries(_props, "props");
    }

private:
    BuildingType _type = BuildingType::Dwelling;
    std::string _localeName;
    AssetRef<Sprite> _icon;
    BuildingSoundSettings _soundOnFocusSettings;
    BuildingSoundSettings _soundOnConstructionCompleted;
    AssetRef<Sprite> _widgetIcon;
    // May stay null, as loading does not require a trade, so users have to handle a building
    // without one.
    const SpecializationConfig* _specialization = nullptr;
    bool _canOvertime = false;
    std::vector<const InteractableObjectId*> _interactableObjects;
    std::vector<const PropsObjectId*> _props;
    DESCRIBE(BuildingStructureBase, ConfigBase, _type, _localeName, _icon, _soundOnFocusSettings,
             _soundOnConstructionCompleted, _widgetIcon, _specialization, _canOvertime, _interactableObjects, _props);
};

class BuildingStructureTrain final : public BuildingStructureBase {
public:
    // Comes in addition to `SoundOnFocus`, which a train still has from its base.
    const BuildingSoundSettings& SoundOnFocusTurbo() const { return _soundOnFocusTurboSettings; }

private:
    BuildingSoundSettings _soundOnFocusTurboSettings;
    // Names just the field added here; those of the base come in through `BuildingStructureBase`.
    DESCRIBE(BuildingStructureTrain, BuildingStructureBase, _soundOnFocusTurboSettings);
};

} // namespace ember::city
