#pragma once

namespace ember::inline foundation {

void RegisterFoundationTypes();

} // namespace ember::inline foundation
