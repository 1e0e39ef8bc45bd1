// The first-run notice fits the view in both languages, on every store:
// the drawn picture has no text in the margins at the left and right edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "frame/startup/obj_splashscreen.hpp"
#include "tests/game/frame/drawn_game.hpp"

namespace korvanith {
namespace {

using frame_test::DrawnGame;

constexpr int kFadeFrames = 140;  // both fades, and a little more
constexpr int kEdge = 8;          // no text this near the view's sides

// The leftmost and rightmost columns that hold anything but the black
// background.
std::pair<int, int> drawnColumns(const std::vector<uint32_t>& picture) {
  int left = 640, right = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((picture[static_cast<std::size_t>(y * 640 + x)] & 0x00FFFFFFu) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

struct FitCase {
  const char* name;
  const char* platform;
  const char* lang;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FirstRunFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FirstRunFit, EveryTextStaysInsideTheView) {
  const FitCase& c = GetParam();
  DrawnGame g(c.platform, "room_firstrun", {{"true_config.ini", std::string("[LANG]\nLANG=\"") + c.lang + "\"\n"}});
  g.step(kFadeFrames);
  ASSERT_NE(g.game().world().first<obj_splashscreen>(), nullptr);
  const auto [left, right] = drawnColumns(g.picture());
  EXPECT_LE(left, right) << "the notice draws something";
  EXPECT_GE(left, kEdge) << "the main choice";
  EXPECT_LT(right, 640 - kEdge) << "the main choice";

  // The store prompt.
  g.game().input()->setKey('Z', true);
  g.step();
  g.game().input()->setKey('Z', false);
  g.step(2);
  ASSERT_EQ(g.game().world().first<obj_splashscreen>()->state, obj_splashscreen::StorePrompt);
  const auto [pleft, pright] = drawnColumns(g.picture());
  EXPECT_GE(pleft, kEdge) << "the store prompt";
  EXPECT_LT(pright, 640 - kEdge) << "the store prompt";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FirstRunFit,
    ::testing::Values(FitCase{"EnglishSwitch", "switch", "en"}, FitCase{"EnglishPlayStation", "ps4", "en"},
                      FitCase{"EnglishDesktop", "desktop", "en"}, FitCase{"JapaneseSwitch", "switch", "ja"},
                      FitCase{"JapanesePlayStation", "ps5", "ja"}, FitCase{"JapaneseDesktop", "desktop", "ja"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith
