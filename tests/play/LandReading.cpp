/*
 * Answers both questions from the entity's twin in the ECS, found by instance id, and the
 * components on it.
 */
#include "play/LandReading.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "battle/BattleConfig.h"

namespace ember::test {

int Strength(const adventure::IAdventureContext& land, const adventure::IEntity& entity) {
    const adventure::Entity* twin = land.EcsController()->TryGetEntity(entity.InstanceId());
    const auto* mob = twin ? twin->TryGet<adventure::AdventureMob>() : nullptr;
    // Levels add up over the enemies: two of levels 3 and 4 give 7. Without a twin or a mob
    // component the sum stays 0.
    int levels = 0;
    if (mob)
        for (const battle::EnemyOnField& enemy : mob->BattleConfig.Load().EnemiesOnField())
            levels += enemy.Level(1);
    return levels;
}

bool IsPlainObstacle(const adventure::IAdventureContext& land, const adventure::IEntity& entity) {
    const adventure::Entity* twin = land.EcsController()->TryGetEntity(entity.InstanceId());
    // The twin is tested first because the rest dereferences it. An obstacle that also carries a
    // mob component gives false.
    return twin && twin->Has<adventure::IsObstacle>() && !twin->Has<adventure::AdventureMob>() &&
           !twin->Has<adventure::AdventureSurvivor>() && !twin->Has<adventure::ResourceGenerator>();
}

} // namespace ember::test
