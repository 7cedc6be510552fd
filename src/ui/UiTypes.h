#pragma once

namespace ember::ui {

void RegisterUiTypes();

} // namespace ember::ui
