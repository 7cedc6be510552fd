/*
 * Gives hero screens one interface over heroes the city has and heroes it has yet to unlock. The
 * factory picks the implementation by whether the city's view model knows the hero. Both read
 * static facts from the config through the city core, while the unlocked one forwards live
 * properties and actions to the hero's view model. The locked one serves fixed preview values and
 * refuses the actions.
 */
#include "city/screens/heroes/CityHeroUIWrapper.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/screens/heroes/GradeUpHeroUI.h"
#include "city/screens/heroes/HeroDisplay.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::city {
namespace {

using localization::LocaleData;

// What a hero's configuration says, which is the same before it is unlocked and after.
class CityHeroUIWrapperBase : public ICityHeroUIWrapper {
public:
    // The index is a position in the city config's hero list. Config looks the hero up again on
    // each call, so the wrapper holds no reference into the list, but it relies on the order
    // staying the same.
    CityHeroUIWrapperBase(CityCore& core, int index) : _core(&core), _index(index) {}

    const std::string& Id() const override { return Balance().Guid(); }
    const std::string& LocaleName() const override { return Balance().NameTextId(); }
    const AssetRef<Sprite>& ShardIcon() const override { return Balance().ShardIconAsset(); }
    const AssetRef<Sprite>& FullIcon() const override { return Balance().FullIconAsset(); }
    const HeroRarityConfig* Rarity() const override { return Config().Rarity; }
    const SpecializationConfig* Specialization() const override { return Config().Specialization; }
    const HeroClassConfig* Class() const override { return Config().Class; }
    int MaxGrade() const override { return Config().MaxGrade; }
    BigDouble ExpToLevelUp() const override { return Config().ExpToLevelUp; }
    const std::vector<Ability>& Abilities() const override { return Balance().BattleConfig().Abilities(); }

    float GetBattleParamValueForLevel(HeroBattleParams param, int level) const override {
        return Balance().BattleConfig().GetParamValue(param, level);
    }

    LocaleData ProductionText() const override {
        const BuildingHeroBonusesViewModel* bonuses = FindBuildingBonuses();
        // Only the first bonus, at index 0, is named. Without a usable building the text is empty,
        // as it is for the value, so the two go blank together.
        return bonuses ? bonuses->GetBonusNameText(0, /*colorize=*/false) : NoText();
    }

protected:
    // Through the root, which throws once the city and its heroes have gone.
    const CityHeroRuntimeConfig& Config() const { return _core->GetCity().Config().Heroes[_index]; }

    LocaleData GetProductionValueText(bool busy) const {
        const BuildingHeroBonusesViewModel* bonuses = FindBuildingBonuses();
        if (!bonuses)
            return NoText();
        // A busy hero shows the value its building reports. An idle or locked one shows a preview
        // for its own level, as though it matched the building. Level is virtual, so a locked hero
        // is previewed at its total maximum level.
        return busy ? bonuses->GetBonusValueText(0, /*colorize=*/false)
                    : bonuses->GetBonusValueTextForLevel(0, Level().Value(), /*isMatch=*/true, /*colorize=*/false);
    }

    Handle<CityCore> _core;

private:
    static LocaleData NoText() { return LocaleData(localization::LocalizationHelper::GetText_Const("")); }

    const HeroConfig& Balance() const { return *Config().Balance; }

    const Building* FindWorkplace() const {
        const City& city = _core->GetCity();
        // The assigned building wins even if another one fits the hero's specialization. Otherwise
        // the first building in city order with that specialization stands in, so an idle hero
        // still has a bonus to preview. Null means that neither exists.
        if (const Building* assigned = city.Heroes().GetAssignedBuilding(Id()))
            return assigned;
        for (const auto& building : city.Buildings()) {
            if (building->Config().Structure->Specialization() == Specialization())
                return building.get();
        }
        return nullptr;
    }

    const BuildingHeroBonusesViewModel* FindBuildingBonuses() const {
        const auto building = _core->ViewModel().GetBuilding(FindWorkplace());
        if (!building)
            return nullptr;
        const BuildingHeroBonusesViewModel& bonuses = building->HeroBonuses();
        // Bonuses count only if the building takes heroes and has at least one, which is what
        // makes index 0 valid in the callers. The pointer leads into the building's view model, so
        // callers use it at once and don't store it.
        return bonuses.CanAssignHero() && bonuses.BonusCount() > 0 ? &bonuses : nullptr;
    }

    int _index;
};

class CityUnlockedHeroWrapper final : public CityHeroUIWrapperBase {
public:
    CityUnlockedHeroWrapper(CityCore& core, int index, std::shared_ptr<CityHeroViewModel> hero)
        : CityHeroUIWrapperBase(core, index), _hero(std::move(hero)) {}

    bool Locked() const override { return false; }
    const IObservableProperty<int>& Level() const override { return _hero->Level(); }
    const IObservableProperty<int>& Grade() const override { return _hero->Grade(); }
    const IObservableProperty<int>& MaxLevel() const override { return _hero->MaxLevel(); }
    const IObservableProperty<bool>& CanLevelUp() const override { return _hero->CanLevelUp(); }
    const IObservableProperty<bool>& CanGradeUp() const override { return _hero->CanGradeUp(); }
    // Busy is read at the moment of the call. The text is a snapshot, so a caller has to ask again
    // after the hero is assigned or released.
    LocaleData ProductionValueText() const override { return GetProductionValueText(_hero->Busy().Value()); }

    void LevelUp() override { _hero->LevelUp(); }
    void GradeUp() override {
        SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<GradeUpHeroUI>(
            std::make_shared<GradeUpHeroUIModel>(*_core, _hero)));
    }

private:
    std::shared_ptr<CityHeroViewModel> _hero;
};

class CityLockedHeroWrapper final : public CityHeroUIWrapperBase {
public:
    CityLockedHeroWrapper(CityCore& core, int index) : CityHeroUIWrapperBase(core, index) {
        // A locked hero is presented at its full potential, with the highest level and grade.
        // These values are set once here and don't follow the city.
        _level.SetValue(Config().TotalMaxLevel);
        _grade.SetValue(Config().MaxGrade);
        const std::optional<int> shards = HeroDisplay::FindShards(core, Id());
        // With 30 shards required, 30 are enough and 29 are not. If no shard count is found, the
        // answer is false.
        _canGradeUp.SetValue(shards && *shards >= Config().ShardsToGradeUp);
    }

    bool Locked() const override { return true; }
    const IObservableProperty<int>& Level() const override { return _level; }
    const IObservableProperty<int>& Grade() const override { return _grade; }
    // The same property serves as level and maximum level, so the two are always equal for a
    // locked hero.
    const IObservableProperty<int>& MaxLevel() const override { return _level; }
    const IObservableProperty<bool>& CanLevelUp() const override { return _canLevelUp; }
    const IObservableProperty<bool>& CanGradeUp() const override { return _canGradeUp; }
    LocaleData ProductionValueText() const override { return GetProductionValueText(/*busy=*/false); }

    // Both actions throw instead of doing nothing, so callers must check Locked first. CanGradeUp
    // may be true here, and alone it doesn't permit the call.
    void LevelUp() override { throw InvalidOperationError("Can't level up locked hero {}", Id()); }
    void GradeUp() override { throw InvalidOperationError("Can't grade up locked hero {}", Id()); }

private:
    ObservableProperty<int> _level;
    ObservableProperty<int> _grade;
    ObservableProperty<bool> _canLevelUp;
    ObservableProperty<bool> _canGradeUp;
};

} // namespace

std::unique_ptr<ICityHeroUIWrapper> ICityHeroUIWrapper::Create(CityCore& core, const std::string& heroId) {
    int index = 0;
    for (const CityHeroRuntimeConfig& config : core.GetCity().Config().Heroes) {
        if (config.Balance->Guid() == heroId) {
            // The choice is made once. A wrapper made for a locked hero stays locked after the
            // hero is unlocked, so the screen needs a new one from here.
            if (auto hero = core.ViewModel().GetHero(heroId))
                return std::make_unique<CityUnlockedHeroWrapper>(core, index, std::move(hero));
            return std::make_unique<CityLockedHeroWrapper>(core, index);
        }
        // Advances in step with the loop, so that the index handed to the wrapper finds this same
        // config later.
        ++index;
    }
    // An id that isn't in the city's config is an error, not a locked hero, so the result is never
    // null.
    throw InvalidOperationError("Hero not found: {}", heroId);
}

} // namespace ember::city
