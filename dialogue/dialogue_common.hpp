#pragma once
// Small facts that the dialogue objects share: the language, the world's
// scale, the view's corner and the drawing depths.
#include <string_view>

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {

// The box's frame lies behind its portrait, and both behind the text.
inline constexpr double kDepthBox = -200000;
inline constexpr double kDepthFace = -200010;
inline constexpr double kDepthWriter = -200020;
inline constexpr double kDepthChoice = -200030;

// Asked for every letter drawn: a view compares the lengths first.
inline bool japanese() { return std::string_view(localization().lang) == "ja"; }
// 1 in the light world, 2 in the dark world.
inline double worldScale() { return global().darkzone > 0.5 ? 2.0 : 1.0; }
inline double viewX(engine::Game& game) { return game.room().view.x; }
inline double viewY(engine::Game& game) { return game.room().view.y; }

// The player object, found by name so that the text engine does not depend
// on the overworld; null while there is none.
engine::Instance* findPlayer(engine::Game& game);

}  // namespace korvanith
