#pragma once

#include "base/Task.h"
#include "battle/BattleEvents.h"
#include "battle/CharacterData.h"
#include "foundation/GlobalEventManager.h"

#include <map>

namespace ember::inline engine {
class Scene;
class SceneObject;
class Template;
} // namespace ember::inline engine

namespace ember::battle {

class BattleConfig;
class BattleFieldStructure;
class BattleMainUI;
class CharacterBase;
class EnemyCharacter;
class HeroCharacter;

// One fight, made by the caller and shared by all its attempts. Events point into `Heroes`, so it never changes.
struct BattleContext {
    const BattleConfig* Config = nullptr;
    std::vector<HeroData> Heroes;
    // The energy that one start costs.
    int BattleCost = 0;
};

// One attempt of a battle, from the curtain falling over the city to the field being unloaded again. The city root
// makes a new one for each attempt and keeps it until `Play` ends; whatever else holds it (fighters, screens) holds
// a handle. The first result and the first exit win: a late death or a second tap changes nothing.
class BattleCore final
    : public Object,
      public ISubscriber<RequestSelectHeroEvent, RequestDeselectHeroEvent, RequestSelectToSlotEvent> {
public:
    BattleCore() = default;
    ~BattleCore() override;

    // Once. Ends with the result when the field has gone, or cancelled with the token.
    Task<BattleResult> Play(std::shared_ptr<const BattleContext> context, CancellationToken token);
    // The heroes on the field begin to fight. The screen calls it after the start was paid.
    void StartBattle();
    Task<> ExitBattle(BattleResult result);
    // What a win pays, once, however soon its popup is closed. Then the city is asked to save.
    void GiveRewards();

    void OnEnemyDie(EnemyCharacter& enemy);
    void OnHeroDie(HeroCharacter& hero);

    // The place nearest `wanted`, up the picture, where a damage number covers none of those still shown, which
    // `AddNumber` keeps until they go: a heap of fighters would otherwise print them over each other.
    Vec3 FreeNumberPlace(Vec3 wanted) const;
    void AddNumber(Handle<SceneObject> number);

    // Each hero takes the first free slot of its row, as far as slots go.
    void AutoSelect();
    void SelectHero(FieldSlot& slot, const HeroData& hero);

    const BattleContext& Context() const { return *_context; }
    const Handle<BattleFieldStructure>& Field() const { return _field; }
    const Handle<BattleMainUI>& MainUi() const { return _mainUi; }
    std::vector<Handle<HeroCharacter>> SelectedHeroes() const;
    int SelectedHeroesCount() const { return static_cast<int>(SelectedHeroes().size()); }
    bool IsFinished() const { return _finished; }
    bool IsLeaving() const { return _leaving; }

    // Alive on the field: enemies in spawn order, heroes in slot order from the start.
    std::vector<Handle<EnemyCharacter>> Enemies;
    std::vector<Handle<HeroCharacter>> Heroes;

private:
    void OnEvent(const RequestSelectHeroEvent& event) override;
    void OnEvent(const RequestDeselectHeroEvent& event) override;
    void OnEvent(const RequestSelectToSlotEvent& event) override;

    // Null, with the reason in the log, for a field that cannot hold this battle.
    Task<const Template*> LoadFieldTemplate();
    Task<> Load();
    Task<> CloseCityUIs();
    void LoadField();
    Task<> LoadHeroes();
    Task<> SpawnEnemies();
    Task<> PrepareHitLooks();
    void OnBattleFinished(bool won);
    Task<> ShowResult(bool won);
    // Ends an attempt that cannot go on, as its exit would.
    Task<> Abandon(std::exception_ptr failure, BattleResult result);
    // What must not outlive the attempt, however it ends: the time scale, the screens and the field. Twice is harmless.
    void Release();

    std::shared_ptr<const BattleContext> _context;
    std::map<const HeroData*, const Template*> _heroResources;
    std::vector<std::unique_ptr<EnemyData>> _enemyData;
    std::vector<Handle<SceneObject>> _numbers;
    const Template* _fieldTemplate = nullptr;
    Handle<Scene> _fieldScene;
    Handle<Scene> _previousActiveScene;
    Handle<BattleFieldStructure> _field;
    Handle<BattleMainUI> _mainUi;
    BattleResult _battleResult = BattleResult::None;
    CancellationToken _cts;
    bool _played = false;
    bool _finished = false;
    bool _won = false;
    bool _rewarded = false;
    bool _leaving = false;
};

} // namespace ember::battle
