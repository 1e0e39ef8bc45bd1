// Dadodi's bucket on the checker fields: the walk in, the flash that lights
// him, the long talk with Zared, the fade, the pair's name chosen, his run
// with the bucket and the party together again with `plot` 55.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "story/field/bucket/obj_dadodiscare2.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Runs the bucket scene once for each name the player can pick and checks its frames, the flag for
// the name and the room it leaves behind. `Checkers3` writes the globals and starts the room, then
// `readUntil` carries the talk forward until a condition holds or its frame limit runs out. The
// scene is stopped at con 12 to look at the light and the bucket while they change, and then runs
// on to plot 55.
constexpr const char* kScene = "obj_dadodiscare2";

struct Checkers3 : StoryGame {
  explicit Checkers3(double plot = 50, const std::string& lang = "en") : StoryGame("room_field_checkers3", lang) {
    global().plot = plot;
    global().char_[1] = 3;
    global().char_[2] = 2;
    start();
    step(2);
  }
  obj_dadodiscare2* scene() { return game().world().first<obj_dadodiscare2>(); }
};

struct NameCase {
  const char* name;
  double answer, flag;
  const char* lang;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class BucketScene : public ::testing::TestWithParam<NameCase> {};

TEST_P(BucketScene, PlaysToThePairsName) {
  const NameCase& c = GetParam();
  Checkers3 b(50, c.lang);
  b.game().world().with<obj_savepoint>([](obj_savepoint& p) { EXPECT_FALSE(p.visible); });
  // The scene is looked up anew on each check and tested for null first, since first() finds
  // nothing while no such object exists.
  ASSERT_TRUE(b.readUntil([&] { return b.scene() && engine::req(b.scene()->con, 12); }, {}, 3000));
  // Taken before the steps below, as the bucket's start is worked out from the scene's own x: with
  // the scene at 500 it would start at 520 and stop at 440.
  const double bucketFrom = b.scene()->x + 20;
  b.step(10);
  EXPECT_EQ(b.scene()->image_blend, 0xFFFFFFu) << "fully lit 10 frames after the flash";
  b.step(15);
  EXPECT_EQ(b.game().world().find(b.scene()->bucket)->x, bucketFrom - 80) << "the bucket slid 80 px and stopped";
  ASSERT_TRUE(b.readUntil([] { return global().plot >= 55; }, {c.answer}, 8000));
  // Con 3 and 5 are checked at fixed frames; from here on each beat is checked against an earlier
  // one, so reading time elsewhere does not matter. Con 20 falls 40 + 30 = 70 frames after con 16.
  EXPECT_EQ(b.frameOf(kScene, 3), 30);
  EXPECT_EQ(b.frameOf(kScene, 5), 60);
  EXPECT_EQ(b.frameOf(kScene, 8), b.frameOf(kScene, 6) + 25);
  EXPECT_EQ(b.frameOf(kScene, 10), b.frameOf(kScene, 8) + 25);
  EXPECT_EQ(b.frameOf(kScene, 15), b.frameOf(kScene, 14) + 1);
  EXPECT_EQ(b.frameOf(kScene, 18), b.frameOf(kScene, 16) + 40);
  EXPECT_EQ(b.frameOf(kScene, 20), b.frameOf(kScene, 18) + 30);
  EXPECT_EQ(b.frameOf(kScene, 65), b.frameOf(kScene, 63) + 40);
  EXPECT_EQ(b.frameOf(kScene, 68), b.frameOf(kScene, 65) + 30);
  EXPECT_EQ(b.frameOf(kScene, 37), b.frameOf(kScene, 28) + 60);
  EXPECT_EQ(global().flag[flags::kPairName], c.flag);
  EXPECT_EQ(global().interact, 0);
  // The scene removes itself by the time plot reaches 55, so its members can be read only before
  // this point.
  EXPECT_EQ(b.scene(), nullptr);
  b.game().world().with<obj_savepoint>([](obj_savepoint& p) { EXPECT_TRUE(p.visible); });
  int shown = 0;
  b.game().world().with<obj_caterpillarchara>([&](obj_caterpillarchara& f) { shown += f.visible ? 1 : 0; });
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(std::filesystem::exists(b.dir() / "filech1_9"));
}

// The flag is one more than the answer: 0 gives 1, 1 gives 2 and 2 gives 3.
INSTANTIATE_TEST_SUITE_P(Names, BucketScene,
                         ::testing::Values(NameCase{"First", 0, 1, "en"}, NameCase{"Second", 1, 2, "en"},
                                           NameCase{"ThirdInJapanese", 2, 3, "ja"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BucketSceneAfter, FromPlotFiftyFiveTheSavePointIsLeftAlone) {
  Checkers3 b(55);
  EXPECT_EQ(b.scene(), nullptr);
  b.game().world().with<obj_savepoint>([](obj_savepoint& p) { EXPECT_TRUE(p.visible); });
}

}  // namespace
}  // namespace korvanith
