#pragma once

namespace ember::ui {

void RegisterUiTypes();
// Those of effects/. The function above calls it.
void RegisterEffectTypes();

} // namespace ember::ui
