// Hurrying a writer moves its position by whole letters and codes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialogue/writer/writer_hurry.hpp"
#include "engine/core/utf8.hpp"
#include "tests/game/dialogue/dialogue_fixture.hpp"

namespace korvanith::dialogue_test {
namespace {

// Checks the step that moves a typing position forward, first as a plain function on a decoded
// page and then on a live writer. Positions count from 1, and a code with its argument is crossed
// in one step, so the position never lands inside it. The jump also ends early near the end of a
// page.
struct HurryCase {
  const char* name;
  const char* page;
  double from;
  int letters;
  double to;
};

void PrintTo(const HurryCase& c, std::ostream* os) { *os << c.name; }

class WriterHurry : public ::testing::TestWithParam<HurryCase> {};

TEST_P(WriterHurry, JumpsWholeCodesAndStopsBeforeTheEnd) {
  const HurryCase& c = GetParam();
  EXPECT_EQ(hurriedPosition(engine::decodeUtf8(c.page), c.from, c.letters), c.to);
}

// In "* Ab^5cdefgh/" the pause stands at 5 and 6, so one step from 5 gives 7. In "* Abcdef/" four
// steps from 5 would reach 9, the "/", but the jump stops at 6.
INSTANTIATE_TEST_SUITE_P(Cases, WriterHurry,
                         ::testing::Values(HurryCase{"letters", "* Abcdefgh/", 2, 2, 4},
                                           HurryCase{"a_portrait_code_is_one_step", "* \\E2Abcdefgh/", 3, 2, 7},
                                           HurryCase{"a_pause_code_is_one_step", "* Ab^5cdefgh/", 5, 1, 7},
                                           HurryCase{"never_into_the_last_letters", "* Abcdef/", 5, 4, 6},
                                           HurryCase{"a_page_end_stops_it", "* A/Bcdefghij/", 4, 3, 4},
                                           HurryCase{"nothing_left_to_hurry", "* A/", 2, 2, 2}),
                         [](const ::testing::TestParamInfo<HurryCase>& i) { return std::string(i.param.name); });

TEST(WriterHurryOnAWriter, TheColourCodeIsDrawnNotTyped) {
  DialogueGame g;
  g.start();
  obj_writer* w = g.standalone({"* A\\cRred words here./%"});
  g.step(2);
  w->pos = 4;  // the code starts here
  hurryWriter(*w, 1);
  // "\cR" fills places 4 to 6, so the next position is 7, the "r" of "red".
  EXPECT_EQ(w->pos, 7);
  EXPECT_EQ(w->charAt(w->pos), U'r');
}

}  // namespace
}  // namespace korvanith::dialogue_test
