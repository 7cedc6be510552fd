/*
 * Groups the tuning values of a city's people into small read-only classes, with defaults in the
 * fields and getters as the only public access. The outer class holds the groups by value and
 * hands them out by reference, so a reference is good for as long as the config lives. Nothing is
 * computed or range-checked here; the numbers reach the reader as they were set.
 */
#pragma once

#include "engine/assets/AssetRef.h"

#include <vector>

namespace ember::inline engine {
// A declaration is enough to name the asset type in the skin lists; code that uses its members
// needs the full definition.
class Template;
}

namespace ember::city {

// How fast a city's people tire, hunger, freeze and walk, and what they look like.
class CitizenParamsConfig {
public:
    // Factors of the change of stamina per hour.
    class Stamina {
    public:
        double WorkCoefficient() const { return _workCoefficient; }
        double OvertimeCoefficient() const { return _overtimeCoefficient; }
        double RestCoefficient() const { return _restCoefficient; }
        double HomelessCoefficient() const { return _homelessCoefficient; }
        double PointsDividerInProcessUi() const { return _pointsDividerInProcessUi; }

    private:
        double _workCoefficient = 2;
        double _overtimeCoefficient = 2;
        double _restCoefficient = 3;
        double _homelessCoefficient = 0.5;
        double _pointsDividerInProcessUi = 1;
        // The second argument names the described base class, void here as there is none. Fields
        // filled from data belong in this list, while values worked out in code stay out of it, as
        // CityConfig does with its merged gacha list.
        DESCRIBE(Stamina, void, _workCoefficient, _overtimeCoefficient, _restCoefficient, _homelessCoefficient,
                 _pointsDividerInProcessUi);
    };

    class Satiety {
    public:
        double WorkCoefficient() const { return _workCoefficient; }

    private:
        double _workCoefficient = 2;
        DESCRIBE(Satiety, void, _workCoefficient);
    };

    // Warmness changes with the size of the temperature, raised to one exponent below zero and another above.
    class Warmness {
    public:
        double ThermalConductivityCoefficient() const { return _thermalConductivityCoefficient; }
        double MinusTemperatureExponent() const { return _minusTemperatureExponent; }
        double PlusTemperatureExponent() const { return _plusTemperatureExponent; }

    private:
        double _thermalConductivityCoefficient = 1;
        // An exponent above 1 makes strong cold count more than in proportion: a size of 10
        // becomes about 15.8 and 20 about 36.4. With the default of 1 above zero, 10 stays 10.
        double _minusTemperatureExponent = 1.2;
        double _plusTemperatureExponent = 1;
        DESCRIBE(Warmness, void, _thermalConductivityCoefficient, _minusTemperatureExponent, _plusTemperatureExponent);
    };

    class Moving {
    public:
        double WalkSpeed() const { return _walkSpeed; }
        double RunSpeed() const { return _runSpeed; }

    private:
        double _walkSpeed = 1.44;
        // Twice the walking speed by default, but the two are set independently, so changing one
        // does not move the other.
        double _runSpeed = 2.88;
        DESCRIBE(Moving, void, _walkSpeed, _runSpeed);
    };

    class Skins {
    public:
        const std::vector<AssetRef<Template>>& MaleSkins() const { return _maleSkins; }
        const std::vector<AssetRef<Template>>& FemaleSkins() const { return _femaleSkins; }

    private:
        // Both lists start empty and no entry is required here, so code that picks a skin must
        // allow for an empty list.
        std::vector<AssetRef<Template>> _maleSkins;
        std::vector<AssetRef<Template>> _femaleSkins;
        DESCRIBE(Skins, void, _maleSkins, _femaleSkins);
    };

    const Stamina& StaminaParams() const { return _staminaParams; }
    const Satiety& SatietyParams() const { return _satietyParams; }
    const Warmness& WarmnessParams() const { return _warmnessParams; }
    const Moving& MovingParams() const { return _movingParams; }
    const Skins& SkinsParams() const { return _skinsParams; }
    bool AllowDisease() const { return _allowDisease; }

private:
    Stamina _staminaParams;
    Satiety _satietyParams;
    Warmness _warmnessParams;
    Moving _movingParams;
    Skins _skinsParams;
    // Disease is on unless a city's data turns it off.
    bool _allowDisease = true;
    DESCRIBE(CitizenParamsConfig, void, _staminaParams, _satietyParams, _warmnessParams, _movingParams, _skinsParams,
             _allowDisease);
};

} // namespace ember::city
