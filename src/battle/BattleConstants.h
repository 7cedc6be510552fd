#pragma once

namespace ember::battle::BattleConstants {

// The animator triggers of every fighter.
inline constexpr char AnimIdle[] = "Idle";
inline constexpr char AnimMove[] = "Run";
inline constexpr char AnimMelee[] = "Melee";
inline constexpr char AnimShoot[] = "Shoot";
inline constexpr char AnimWin[] = "Win";
inline constexpr char AnimDie[] = "Die";
// Seconds of game time between a death and the removal of the body.
inline constexpr float DieAnimationDuration = 2;
// Seconds of game time that a landed blow's effect is kept: its star, sparks and snow have all gone within it.
inline constexpr float HitFxDuration = 1;

} // namespace ember::battle::BattleConstants
