// Every page of the prison's scenes, in English and in Japanese, stays inside
// its box: the cells' arrival and escape with each of Zared's answers to the
// lock, the reunion, and Zared's part alone with the talk after the battle.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "story/castle/prison/obj_dadodibattle2_event.hpp"
#include "story/castle/prison/obj_prisonevent.hpp"
#include "tests/game/textfit/text_fit_check.hpp"
#include "tests/game/textfit/text_fit_screens.hpp"

namespace korvanith::textfit_test {
namespace {

enum class Part { Cells, Reunion, Hall };
using FitParam = std::tuple<Part, std::string>;

const char* nameOf(Part p) { return p == Part::Cells ? "Cells" : p == Part::Reunion ? "Reunion" : "Hall"; }
void PrintTo(Part p, std::ostream* os) { *os << nameOf(p); }

// The row the lock is given while its question is up, and the answer that
// then draws each of Zared's reactions once, in turn; the last one opens it.
int nextRow(obj_suitspuzz& lock, int pass) {
  lock.suit = {0, 0, 0, 0};
  lock.cur_s = 0;
  lock.swap = 0;
  if (pass == 0) return kUp;  // a turn on the empty row
  if (pass <= 2) {            // the forest's answer, twice: a turn of spade, diamond, spade
    lock.suit = {1, 2, 1, 0};
    lock.cur_s = 3;
    return kUp;
  }
  if (pass <= 6) {  // the full row cleared, four times
    lock.suit = {1, 1, 1, 0};
    lock.cur_s = 3;
    lock.reset = pass - 3;
    return kLeft;
  }
  lock.suit = {3, 4, 0, 0};  // and the spade that opens it
  lock.cur_s = 2;
  return kLeft;
}

class PrisonPages : public ::testing::TestWithParam<FitParam> {};

TEST_P(PrisonPages, StayInsideTheirBoxes) {
  const auto& [part, lang] = GetParam();
  ScreenGame g(lang, "");
  const char* room = part == Part::Hall ? "room_cc_prisondadodi" : "room_cc_prison_cells";
  g.open(room, [part] {
    GameState& s = global();
    s.plot = part == Part::Cells ? 150 : part == Part::Reunion ? 154 : 152;
    s.char_ = {part == Part::Cells ? 1.0 : 2.0, 0, 0};
    s.charauto[2] = 1;
    s.hp[2] = s.maxhp[2] = 9999;  // the battle is not what is tested here
  });
  const std::string start = room;
  int pages = 0, pass = 0;
  for (int frame = 0; frame < 40000 && g.game().roomName() == start; ++frame) {
    if (auto* cells = g.game().world().first<obj_prisonevent>()) {
      if (engine::req(cells->con, 10)) {  // three readings and Ziriru's talk, as the room's table gives them
        global().flag[flags::kCellReadings] = 3;
        cells->con = 15;
      }
    }
    if (!d_ex()) {
      if (g.game().world().exists<obj_writer>()) g.press(kConfirm);
      g.step();
      continue;
    }
    g.showWhole();
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << "page " << pages << " (" << global().msg[static_cast<std::size_t>(scr_getmsgno().value_or(0))]
                    << "): " << fault;
    ++pages;
    // The box of labelled answers takes its answer by a direction.
    const bool choosing = g.game().world().exists<obj_choicer_neo>() || g.game().world().exists<obj_choicer_old>();
    int answer = kLeft;
    const auto* cells = g.game().world().first<obj_prisonevent>();
    if (choosing && cells && engine::req(cells->con, 201))
      if (auto* lock = g.game().world().first<obj_suitspuzz>()) answer = nextRow(*lock, pass++);
    if (choosing) {
      g.hold(answer);
      g.step(4);
    }
    g.tap(kConfirm);
    if (choosing) g.release(answer);
  }
  const auto* cells = g.game().world().first<obj_prisonevent>();
  const auto* hall = g.game().world().first<obj_dadodibattle2_event>();
  EXPECT_NE(g.game().roomName(), start) << "the scene ran to its room change; it stands at "
                                        << (cells  ? cells->con
                                            : hall ? hall->con
                                                   : -1)
                                        << " after " << pass;
  EXPECT_GT(pages, part == Part::Reunion ? 4 : 50);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonPages,
                         ::testing::Combine(::testing::Values(Part::Cells, Part::Reunion, Part::Hall),
                                            ::testing::Values(std::string("en"), std::string("ja"))),
                         [](const ::testing::TestParamInfo<FitParam>& i) {
                           return std::string(nameOf(std::get<0>(i.param))) +
                                  (std::get<1>(i.param) == "ja" ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace korvanith::textfit_test
