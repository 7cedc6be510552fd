#pragma once

namespace ember::test {

// Skips the cutscene and the dialogue that are playing, as their skip buttons do, for a test that has come for the
// city. Call it from a wait's test, so that a cutscene that comes later is skipped too.
void SkipCutscenes();

} // namespace ember::test
