// The logo: a start with a finished chapter's copy reaches the file-select
// menu through it; its phases come at their frames at 15 frames a second;
// confirm skips it only when no story is in progress; a story goes on into
// the credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/light/logo/PROCESS_LOGO.hpp"
#include "tests/case_names.hpp"
#include "tests/game/frame/frame_fixture.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith {
namespace {

using gametest::keys::kConfirm;

struct SaveFolderCase {
  const char* name;
  std::vector<std::string> files;
};
void PrintTo(const SaveFolderCase& c, std::ostream* os) { *os << c.name; }

class StartWithACompletedChapter : public ::testing::TestWithParam<SaveFolderCase> {};

TEST_P(StartWithACompletedChapter, ReachesTheFileSelectMenuThroughTheLogo) {
  frame_test::FrameGame f;
  for (const std::string& file : GetParam().files) f.writeFile(file, "x\n");
  f.make();
  f.runToFirstRoom();
  ASSERT_EQ(f.game().roomName(), "PLACE_LOGO");
  EXPECT_EQ(f.game().roomSpeed(), 15);
  int frames = 0;
  while (f.game().roomName() == "PLACE_LOGO" && frames < 400) {
    f.step();
    ++frames;
  }
  EXPECT_EQ(f.game().roomName(), "PLACE_MENU");
  EXPECT_EQ(frames, 182);
  EXPECT_EQ(f.game().roomSpeed(), 30);
  EXPECT_EQ(global().tempflag[tempflags::kChapterCompleted], 1);
}

INSTANTIATE_TEST_SUITE_P(SaveFolders, StartWithACompletedChapter,
                         ::testing::Values(SaveFolderCase{"OnlyTheCopy", {"filech1_4"}},
                                           SaveFolderCase{"CopyBesideSlots", {"filech1_0", "filech1_1", "filech1_4"}},
                                           SaveFolderCase{"EveryCopy", {"filech1_3", "filech1_4", "filech1_5"}}),
                         test_names::byName);

// The logo room entered directly, with `plot` as the way in leaves it.
class Logo : public gametest::TestGame {
 public:
  explicit Logo(double plot) : TestGame("logo") {
    options().room = "PLACE_LOGO";  // a start as --room makes it, with the input services
    make();
    global().plot = plot;
    enter("PLACE_LOGO");
  }
  PROCESS_LOGO* logo() { return game().world().first<PROCESS_LOGO>(); }
  // Frames until the room changes (at most `limit`).
  int framesToLeave(int limit = 400) {
    int frames = 0;
    while (game().roomName() == "PLACE_LOGO" && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
};

TEST(LogoScreen, ThePhasesComeAtTheirFramesAndAStoryGoesOnToTheCredits) {
  Logo l(251);
  PROCESS_LOGO* p = l.logo();
  ASSERT_NE(p, nullptr);
  l.step(39);
  EXPECT_EQ(p->PHASE, 0);
  l.step();
  EXPECT_EQ(p->PHASE, 1) << "frame 40";
  l.step(28);
  EXPECT_EQ(p->PHASE, 1);
  EXPECT_EQ(global().tempflag[tempflags::kChapterCompleted], 0);
  l.step();
  EXPECT_EQ(p->PHASE, 2) << "frame 69";
  EXPECT_EQ(global().tempflag[tempflags::kChapterCompleted], 1);
  l.press(kConfirm);  // a story in progress cannot skip
  EXPECT_EQ(p->skipped, 0);
  EXPECT_EQ(l.framesToLeave() + 70, 182);
  EXPECT_EQ(l.game().roomName(), "room_ed");
}

TEST(LogoScreen, ConfirmSkipsToTheMenuOnTheThirtiethFrameFromThePress) {
  for (int pressAt : {1, 20, 181}) {
    SCOPED_TRACE("pressed at frame " + std::to_string(pressAt));
    Logo l(0);
    l.step(pressAt - 1);
    l.press(kConfirm);
    EXPECT_EQ(l.logo()->skipped, 1);
    EXPECT_EQ(l.framesToLeave() + pressAt, pressAt + 29);
    EXPECT_EQ(l.game().roomName(), "PLACE_MENU");
    EXPECT_EQ(l.game().roomSpeed(), 30);
    EXPECT_EQ(global().tempflag[tempflags::kChapterCompleted], pressAt < 40 ? 0 : 1) << "set only at frame 69";
  }
}

}  // namespace
}  // namespace korvanith
