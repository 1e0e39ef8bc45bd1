// Pictures of numbered messages in both languages, drawn by the software
// renderer as a player would see them: pages typed out whole, the choice
// boxes with their labels, the answers. Each picture must show text in the
// box. Set KORVANITH_MESSAGE_SHOTS to a folder to keep the pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/messages/message_dialogue.hpp"

namespace korvanith::message_test {
namespace {

// How the box is opened: the world, the message, the asker's style,
// portrait and expression, and the box's side (0 top, 1 bottom).
struct Request {
  bool dark;
  double number, typer, fc, fe, side;
};

// What the player does, one letter a step: "s" takes a picture, "c"
// confirms the page, "0" to "3" answer the open choice box.
struct ShotCase {
  const char* name;
  Request request;
  std::function<void()> setup;
  const char* steps;
};
std::ostream& operator<<(std::ostream& out, const ShotCase& c) { return out << c.name; }

const auto nothing = [] {};

const std::vector<ShotCase>& shotCases() {
  static const std::vector<ShotCase> cases = {
      {"m100_classmate", {false, 100, 12, 3, 0, 1}, nothing, "scccccs1s"},
      {"m104_zared", {false, 104, 10, 1, 0, 1}, nothing, "scccs"},
      {"m120_hooded", {true, 120, 6, 2, 0, 1}, [] { global().flag[flags::kPortraitSet2] = 1; }, "scccsccsc0s"},
      {"m122_skip",
       {true, 122, 6, 2, 0, 1},
       [] {
         global().flag[flags::kPortraitSet2] = 1;
         global().choice = 1;
       },
       "sccsccccccccs"},
      {"m130_running", {true, 130, 31, 2, 0, 1}, nothing, "scs1s"},
      {"m176_doom", {true, 176, 6, 1, 0, 1}, [] { global().choice = 2; }, "sccscs"},
      {"m181_zovi", {false, 181, 55, 15, 2, 1}, [] { global().flag[flags::kZoviVisit] = 2; }, "scscs2s"},
      {"m197_bulb", {false, 197, 5, 0, 0, 1}, [] { global().choice = 0; }, "cccscscs0s"},
      {"m210_shells", {false, 210, 5, 0, 0, 1}, nothing, "scsccs2s"},
      {"m225_wall", {true, 225, 6, 0, 0, 1}, [] { global().gold = 12; }, "scccs0s"},
      {"m240_teacher",
       {true, 240, 6, 0, 0, 0},
       [] {
         global().char_ = {1, 2, 3};
       },
       "scs1sccs"},
      {"m255_forest", {true, 255, 31, 2, 0, 1}, nothing, "scsccccccccscs"},
  };
  return cases;
}

// Steps with cancel held until the page is typed out whole (or a choice box
// is open), then lets two frames draw it as it stays.
void showWhole(MessageGame& g) {
  g.hold(kCancel);
  for (int i = 0; i < 300; ++i) {
    const bool choosing = g.game().world().exists<obj_choicer_old>() || g.game().world().exists<obj_choicer_neo>();
    obj_writer* w = g.writer();
    if (choosing || (w && w->halt != 0) || !d_ex()) break;
    g.step();
  }
  g.release(kCancel);
  g.step(2);
}

// Counts the lit pixels inside the box.
int litPixelsInTheBox(MessageGame& g, double side) {
  SDL_Surface* picture = g.game().graphics()->copyPicture();
  if (!picture) return 0;
  const auto* px = static_cast<const uint32_t*>(picture->pixels);
  const int pitch = picture->pitch / 4;
  const int top = side == 0 ? 20 : 330;
  int lit = 0;
  for (int y = top; y < top + 130; ++y)
    for (int x = 44; x < 596; ++x)
      if ((px[y * pitch + x] & 0x00FFFFFF) != 0) ++lit;
  SDL_FreeSurface(picture);
  return lit;
}

using ShotParam = std::tuple<ShotCase, std::string>;
class MessagePictures : public ::testing::TestWithParam<ShotParam> {};

TEST_P(MessagePictures, ShowTheirPagesInTheBox) {
  const ShotCase& c = std::get<0>(GetParam());
  const std::string& lang = std::get<1>(GetParam());
  const Request& r = c.request;
  MessageGame g(r.dark, lang, true);
  const char* keep = std::getenv("KORVANITH_MESSAGE_SHOTS");
  const std::filesystem::path folder = keep ? std::filesystem::path(keep) : g.dir();
  std::filesystem::create_directories(folder);
  c.setup();
  // The asker's style and portrait, as a scene sets them before a first
  // request and the choice box gives them back before an answer; the row
  // may set its own.
  GameState& s = global();
  s.interact = 1;
  s.typer = r.typer;
  s.fc = r.fc;
  s.fe = r.fe;
  s.msc = r.number;
  scr_text(r.number, nullptr);
  d_make()->side = r.side;
  g.step();
  int shot = 0;
  for (const char* step = c.steps; *step; ++step) {
    showWhole(g);
    if (*step == 'c') {
      g.tap(kConfirm);
    } else if (*step >= '0' && *step <= '3') {
      answer(g, *step - '0');
    } else {
      ASSERT_EQ(*step, 's') << c.steps;
      ASSERT_TRUE(d_ex()) << "the box closed before picture " << shot;
      const std::string path =
          (folder / (std::string(c.name) + "_" + lang + "_" + std::to_string(shot++) + ".png")).string();
      ASSERT_TRUE(g.game().graphics()->screenshot(path)) << path;
      EXPECT_GT(litPixelsInTheBox(g, r.side), 300) << path;
      if (obj_writer* w = g.writer()) {
        EXPECT_EQ(w->mystringUtf8().find("[scr_text"), std::string::npos) << path;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, MessagePictures,
                         ::testing::Combine(::testing::ValuesIn(shotCases()), ::testing::Values("en", "ja")),
                         [](const ::testing::TestParamInfo<ShotParam>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param);
                         });

}  // namespace
}  // namespace korvanith::message_test
