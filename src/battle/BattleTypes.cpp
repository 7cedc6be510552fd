/*
 * Registers the battle's config, fighter, bullet, effect, field and screen types in one call, so
 * that content can name them. `HeroDragComponent` has no `DESCRIBE` and is not among them.
 */
#include "battle/BattleTypes.h"

#include "base/TypeOf.h"
#include "battle/BattleConfig.h"
#include "battle/BattleField.h"
#include "battle/BattleFx.h"
#include "battle/Bullets.h"
#include "battle/CharacterBase.h"
#include "battle/FieldCamera.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Image.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "shop/RewardSlot.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::battle {

void RegisterBattleTypes() {
    RegisterTypes<BattleConfig, BattleEnemyConfig, EnemyOnField, FieldPosition>();
    RegisterTypes<CharacterBase, HeroCharacter, EnemyCharacter, BulletBase, BulletArc, BulletForward>();
    // An effect holds its actions as pointers to `FxActivateActionBase`, so the concrete actions
    // are listed beside the base; a new action that content should name belongs here too.
    RegisterTypes<BattleFxBase, FxActivateActionBase, FxActivateAction_ClearTrails,
                  FxActivateAction_PlayAllParticlesInHierachy, FxActivateAction_PlayAnimationL,
                  FxActivateAction_PlayParticles>();
    RegisterTypes<BattleFieldStructure, FieldSlotController, FieldCamera>();
    // The two `HeroSlot` types share a short name and differ only by scope, so the qualifiers must
    // stay.
    RegisterTypes<BattleMainUI, TopPanel, SettingsPanel, PausePanel, ItemCostPanel, SelectHeroPanel, RealtimeHeroPanel,
                  Selection::HeroSlot, Fight::HeroSlot, BattleWinUI, BattleLoseUI>();
}

} // namespace ember::battle
