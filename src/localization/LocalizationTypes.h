/*
 * Declares the one call that registers this namespace's component type.
 */
#pragma once

namespace ember::localization {

void RegisterLocalizationTypes();

} // namespace ember::localization
