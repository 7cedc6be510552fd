#include "app/GameTypes.h"

#include "city/CityTypes.h"
#include "engine/EngineTypes.h"
#include "session/SessionTypes.h"
#include "session/requirements/RequirementTypes.h"
#include "localization/LocalizationTypes.h"
#include "sound/SoundTypes.h"

namespace ember::app {

void RegisterGameTypes() {
    RegisterEngineTypes();
    session::RegisterSessionTypes();
    session::RegisterRequirementTypes();
    city::RegisterCityTypes();
    localization::RegisterLocalizationTypes();
    sound::RegisterSoundTypes();
}

} // namespace ember::app
