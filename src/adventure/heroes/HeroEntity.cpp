/*
 * Binds a hero's figure to its configuration and unbinds it, leaving the figure hidden for other
 * code to show.
 */
#include "adventure/heroes/HeroEntity.h"

#include "engine/scene/SceneObject.h"

namespace ember::adventure {

void HeroEntity::Initialize(const AdventureHeroRuntimeConfig& config) {
    _runtimeConfig = &config;
    Owner().SetActive(false);
}

void HeroEntity::Release() {
    _runtimeConfig = nullptr;
    Owner().SetActive(false);
}

} // namespace ember::adventure
