/*
 * Gathers the type registration of the whole game into one call, engine and foundation first and
 * the user interface last. Each module lists its own types behind one function, so a new type
 * belongs in its module's list, and only a new module needs a line here.
 */
#include "app/GameTypes.h"

#include "adventure/AdventureTypes.h"
#include "adventure/map/MapTypes.h"
#include "app/GameHolder.h"
#include "base/TypeOf.h"
#include "battle/BattleTypes.h"
#include "city/CityTypes.h"
#include "cutscenes/CutsceneTypes.h"
#include "dialogues/DialogueTypes.h"
#include "engine/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "globalmap/GlobalMapTypes.h"
#include "localization/LocalizationTypes.h"
#include "quests/QuestTypes.h"
#include "rendering/RenderingTypes.h"
#include "services/ServiceTypes.h"
#include "session/SessionTypes.h"
#include "session/requirements/RequirementTypes.h"
#include "shop/ShopTypes.h"
#include "sound/SoundTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiTypes.h"

namespace ember::app {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterFoundationTypes();
    session::RegisterSessionTypes();
    session::RegisterRequirementTypes();
    city::RegisterCityTypes();
    adventure::RegisterMapTypes();
    adventure::RegisterAdventureTypes();
    battle::RegisterBattleTypes();
    dialogues::RegisterDialogueTypes();
    cutscenes::RegisterCutsceneTypes();
    globalmap::RegisterGlobalMapTypes();
    quests::RegisterQuestTypes();
    services::RegisterServiceTypes();
    shop::RegisterShopTypes();
    localization::RegisterLocalizationTypes();
    rendering::RegisterRenderingTypes();
    sound::RegisterSoundTypes();
    tutorial::RegisterTutorialTypes();
    // This module has no list of its own, so its one component is registered directly. It has to
    // be known before the start scene, which holds it, is loaded.
    RegisterTypes<GameHolder>();
    ui::RegisterUiTypes();
}

} // namespace ember::app
