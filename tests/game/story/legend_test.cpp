// The legend played from the command line: its texts at the frames of its
// steps in both languages, the castle front's trip that cannot be skipped
// and goes back with a fade-in, and the skip from anywhere else, whose
// buffer holds presses back and whose timer alone ends the legend.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/legend/obj_legend.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using gametest::keys::kConfirm;
using Pages = std::vector<std::pair<std::string, int>>;

// The trace counts frames from 0: the legend's first drawn frame is 0. A
// writer made on a frame shows its page from the next one.
constexpr int frameOf(int legendFrame) { return legendFrame - 1; }
constexpr int at(int legendFrame) { return frameOf(legendFrame) + 1; }

Pages pagesOf(const scene_test::PlayedScene& played) {
  Pages out;
  for (const Json& j : traced(played.trace, "page"))
    out.emplace_back(j["key"].get<std::string>(), j["frame"].get<int>());
  return out;
}
std::vector<std::pair<std::string, int>> roomsOf(const scene_test::PlayedScene& played) {
  std::vector<std::pair<std::string, int>> out;
  for (const Json& j : traced(played.trace, "room"))
    out.emplace_back(j["to"].get<std::string>(), j["frame"].get<int>());
  return out;
}

class LegendIn : public ::testing::TestWithParam<std::string> {};

// Step 1 scrolls for 520 frames and waits 100 more; its fade and alarm
// bring the second picture on frame 709. Every later step counts its own
// frames from the one after it began.
TEST_P(LegendIn, TypesItsTextsAtTheFramesOfItsStepsAndGoesBackToTheCastleFront) {
  TestSession session("legend-" + GetParam());
  session.writeFile("save/true_config.ini", "[LANG]\nLANG=\"" + GetParam() + "\"\n");
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(session, "room_legend", {"plot=20"}, "", 3880);
  Pages pages = pagesOf(played);
  // The second page of the seventh text comes when the first is read; only
  // its place in the order is fixed.
  ASSERT_GE(pages.size(), 9u);
  EXPECT_EQ(pages[7].first, "obj_legend_7_1");
  EXPECT_GT(pages[7].second, pages[6].second);
  EXPECT_LT(pages[7].second, pages[8].second);
  pages.erase(pages.begin() + 7);
  const Pages expected = {
      {"obj_legend_1", at(6)},     {"obj_legend_2", at(220)},   {"obj_legend_3", at(220)},
      {"obj_legend_4", at(340)},   {"obj_legend_5", at(340)},   {"obj_legend_6", at(460)},
      {"obj_legend_7_0", at(709)}, {"obj_legend_8", at(979)},   {"obj_legend_9", at(1115)},
      {"obj_legend_10", at(1260)}, {"obj_legend_11", at(1398)}, {"obj_legend_12", at(1536)},
      {"obj_legend_13", at(1674)}, {"obj_legend_14", at(1811)}, {"obj_legend_15", at(1949)},
      {"obj_legend_16", at(2092)}, {"obj_legend_17", at(2157)}, {"obj_legend_18", at(2226)},
      {"obj_legend_19", at(2365)}, {"obj_legend_20", at(2503)}, {"obj_legend_21", at(2641)},
      {"obj_legend_22", at(2779)}, {"obj_legend_23", at(2917)}, {"obj_legend_24", at(3055)},
      {"obj_legend_25", at(3193)}, {"obj_legend_26", at(3361)}, {"obj_legend_27", at(3557)},
  };
  EXPECT_EQ(pages, expected);
  for (const Json& j : traced(played.trace, "page")) EXPECT_FALSE(j["text"].get<std::string>().empty()) << j["key"];
  const auto rooms = roomsOf(played);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].first, "room_legend");
  EXPECT_EQ(rooms[1], std::make_pair(std::string("room_castle_front"), frameOf(3877)));
  bool fadesIn = false;
  for (const Json& inst : played.dump["instances"]) fadesIn = fadesIn || inst["object"] == "obj_persistentfadein";
  EXPECT_TRUE(fadesIn) << "the castle front fades in from the legend";
  const Json& flags = played.dump["globals"]["flag"];
  EXPECT_TRUE(!flags.contains("6") || flags["6"] == 0) << "text can be skipped again";
}

INSTANTIATE_TEST_SUITE_P(Languages, LegendIn, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The legend room entered as the story leaves it, the input services on.
class Legend : public gametest::TestGame {
 public:
  explicit Legend(double plot, const std::string& lang = "en") : TestGame("legend") {
    options().room = "room_legend";
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
    make();
    global().plot = plot;
    enter("room_legend");
  }
  obj_legend* legend() { return game().world().first<obj_legend>(); }
  // Frames until the room changes, at most `limit`.
  int framesToLeave(int limit) {
    int frames = 0;
    while (game().roomName() == "room_legend" && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

// Every text of the legend stays on the screen and clear of the texts
// beside it, on every frame, in both languages.
TEST_P(LegendIn, EveryTextFitsTheScreenBesideTheOthers) {
  Legend l(obj_legend::kStoryTripPlot, GetParam());
  engine::Graphics& gfx = *l.game().graphics();
  gfx.textRecord().setOn(true);
  int faults = 0, seen = 0;
  while (l.game().roomName() == "room_legend" && faults < 5) {
    l.step();
    seen += gfx.textRecord().texts().empty() ? 0 : 1;
    for (const std::string& fault : textfit_test::textFitFaults(gfx.textRecord().texts(), {})) {
      ADD_FAILURE() << fault;
      ++faults;
    }
  }
  gfx.textRecord().setOn(false);
  EXPECT_GT(seen, 3000) << "frames with text";
}

struct SkipCase {
  const char* name;
  int earlyPresses;  // presses, every other frame, from the first frame
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class LegendSkip : public ::testing::TestWithParam<SkipCase> {};

// Each early press holds the ten-frame buffer back by its frame; the first
// press after the buffer skips, and the logo follows on the 20th frame
// counted from that press.
TEST_P(LegendSkip, TheBufferHoldsPressesBackAndTheLogoFollowsOnThe20thFrame) {
  Legend l(0);
  ASSERT_NE(l.legend(), nullptr);
  for (int i = 0; i < GetParam().earlyPresses; ++i) {
    l.press(kConfirm);
    l.step();  // a quiet frame between presses
  }
  EXPECT_EQ(l.legend()->skip_buffer, 10 - GetParam().earlyPresses);
  while (l.legend()->skip_buffer > 0) l.step();
  EXPECT_EQ(l.legend()->skipped, 0) << "no press came once the buffer ran out";
  l.hold(kConfirm);
  l.step();
  l.release(kConfirm);
  EXPECT_EQ(l.legend()->skipped, 1);
  EXPECT_EQ(l.framesToLeave(40), 19);
  EXPECT_EQ(l.game().roomName(), "PLACE_LOGO");
}

INSTANTIATE_TEST_SUITE_P(Cases, LegendSkip,
                         ::testing::Values(SkipCase{"NoEarlyPress", 0}, SkipCase{"FourEarlyPresses", 4}),
                         test_names::byName);

TEST(LegendTrip, ConfirmNeverSkipsTheCastleFrontsTrip) {
  Legend l(obj_legend::kStoryTripPlot);
  for (int i = 0; i < 100; ++i) {
    l.press(kConfirm);
    l.step();
  }
  ASSERT_NE(l.legend(), nullptr);
  EXPECT_EQ(l.legend()->skipped, 0);
  EXPECT_EQ(l.game().roomName(), "room_legend");
}

// A skip turns the scheduled end off: late in the last picture, the skip's
// own timer ends the legend, on the logo, never at the castle front.
TEST(LegendSkip, ALateSkipEndsOnItsOwnTimer) {
  Legend l(0);
  obj_legend* s = l.legend();
  ASSERT_NE(s, nullptr);
  while (l.game().roomName() == "room_legend" && !(s->con == 10 && s->contimer >= 950)) l.step();
  ASSERT_EQ(s->con, 10);
  l.press(kConfirm);
  EXPECT_EQ(s->skipped, 1);
  EXPECT_EQ(l.framesToLeave(40), 19);
  EXPECT_EQ(l.game().roomName(), "PLACE_LOGO");
}

// The fades move in quarter steps: the opening fade-in shows 0.75 on the
// first frame and clears on the 38th.
TEST(LegendFade, TheOverlayMovesInQuarterSteps) {
  Legend l(obj_legend::kStoryTripPlot);
  obj_legend* s = l.legend();
  ASSERT_NE(s, nullptr);
  l.step();
  EXPECT_EQ(obj_legend::quarterStep(s->chunkamt), 0.75);
  l.step(36);
  EXPECT_EQ(obj_legend::quarterStep(s->chunkamt), 0.25) << "frame 37";
  l.step();
  EXPECT_EQ(obj_legend::quarterStep(s->chunkamt), 0) << "frame 38";
  EXPECT_EQ(obj_legend::quarterStep(0.5), 0.5);
  double summed = 1;
  for (int i = 0; i < 25; ++i) summed -= 0.02;
  EXPECT_EQ(obj_legend::quarterStep(summed), 0.5) << "25 steps of 0.02 keep their quarter";
  EXPECT_EQ(obj_legend::quarterStep(0.99), 0.75);
  EXPECT_EQ(obj_legend::quarterStep(1.04), 1);
}

}  // namespace
}  // namespace korvanith
