#pragma once
// The King's end, handed back to the king sequence that started his battle.
// The sequence hides its own King marker (its field `king`, an instance id)
// while the battle runs; the King's end shows that marker again, and when
// he was beaten down rather than leaving by himself the marker takes his
// hurt picture. The sequence then reads `flag[247]` (1: he left) for its
// texts. The scene is found by name, so a build or a room without it only
// logs the end.
#include <string_view>

namespace korvanith {

inline constexpr std::string_view kKingScene = "obj_kingcutscene";
inline constexpr std::string_view kKingMarkerField = "king";
inline constexpr const char* kKingHurtSprite = "spr_chainking_hurt";

// Shows the King marker of the first `scene` instance; false, logged, when
// there is no scene or it holds no marker.
bool handKingBackToScene(std::string_view scene, bool leftByHimself);

}  // namespace korvanith
