// A headless game draws nothing, and the objects that cost the most a frame
// (the writer, the hero boxes and their buttons, the selection bars, the
// tension bar, the box frames) then leave out what only drawing needs. The
// same battle played twice, once so and once with the drawing layer noting
// every text and sprite (as a drawn frame does), must go the same way frame
// for frame, and leave the drawing state the same after every frame: what
// an undrawn frame leaves is what the next drawn frame starts from.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/display/battle_text.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization_state.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

constexpr int kFrames = 900;

// The drawing state an object's draw event may leave behind.
struct DrawingState {
  std::uint32_t colour = 0;
  double alpha = 0;
  int font = 0, halign = 0, valign = 0;
  bool fog = false, additive = false;
  std::string fontKey;  // the font last chosen by its key (a global)
  bool operator==(const DrawingState&) const = default;
};

std::string describe(const DrawingState& s) {
  std::ostringstream out;
  out << "colour " << s.colour << ", alpha " << s.alpha << ", font " << s.font << " (" << s.fontKey << "), align "
      << s.halign << "/" << s.valign << ", fog " << s.fog << ", additive " << s.additive;
  return out.str();
}

struct Played {
  std::string trace;
  std::vector<DrawingState> states;  // after each frame
};

// The battle-test room: defend at every turn, the soul kept unhurt, with or
// without the drawing layer noting what is drawn.
Played playTheBattle(bool noted) {
  BattleGame b;
  std::ostringstream trace;
  b.game().trace().open(trace);
  engine::Graphics& gfx = *b.game().graphics();
  gfx.textRecord().setOn(noted);
  EXPECT_EQ(b.game().drawingShows(), noted);
  b.unhurt = true;
  b.dodge = true;
  b.start();
  Played out;
  bool pressed = false;
  for (int f = 0; f < kFrames; ++f) {
    GameState& g = global();
    const bool menus = b.inMenus();
    if (menus && !pressed) g.bmenucoord[bmenu::kButtons][static_cast<std::size_t>(battle().charturn)] = button::kDefend;
    b.setKey(kConfirm, (menus || anyWriter()) && !pressed);
    pressed = (menus || anyWriter()) && !pressed;
    b.step();
    out.states.push_back({gfx.colour(), gfx.alpha(), gfx.font(), gfx.halign(), gfx.valign(), gfx.fog(),
                          gfx.blendAdditive(), localization().plimt_font});
  }
  b.game().trace().close();
  out.trace = trace.str();
  return out;
}

TEST(UndrawnFrames, PlayAndLeaveTheDrawingStateAsDrawnFramesDo) {
  const Played undrawn = playTheBattle(false);
  const Played noted = playTheBattle(true);
  ASSERT_EQ(undrawn.states.size(), noted.states.size());
  for (std::size_t f = 0; f < undrawn.states.size(); ++f) {
    ASSERT_TRUE(undrawn.states[f] == noted.states[f])
        << "after frame " << f << ": undrawn " << describe(undrawn.states[f]) << "; drawn "
        << describe(noted.states[f]);
  }
  EXPECT_GT(undrawn.trace.size(), 1000u);
  EXPECT_TRUE(undrawn.trace == noted.trace) << "the undrawn battle went another way";
}

}  // namespace
}  // namespace korvanith::battle_test
