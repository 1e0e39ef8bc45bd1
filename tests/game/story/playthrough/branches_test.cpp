// The story's branches played as a player plays them, each from the room
// and the state before it to where the story joins again: the pair's name
// and the save point that reads it back; the robot's verdict; the forest
// fight lost and won on its retry; the King's battle lost and won in its
// short form; the roof revisited for the hat; the Virer killed and spared;
// in English and in Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "battle/obj_battlecontroller.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/save_file/save_file.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "story/castle/king/obj_kingcutscene.hpp"
#include "story/field/bucket/obj_dadodiscare2.hpp"
#include "story/field/forest/obj_zaredanddadodi_event.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "tests/game/story/playthrough/branch_play.hpp"

namespace korvanith::playthrough {
namespace {

using story_test::kConfirm;
using story_test::kLeft;
using story_test::kRight;
using story_test::kUp;

constexpr double kDava = 1, kZared = 2, kZiriru = 3;

struct Lang {
  const char* name;
  const char* code;
};
const Lang kLangs[] = {{"English", "en"}, {"Japanese", "ja"}};
void PrintTo(const Lang& l, std::ostream* os) { *os << l.name; }
std::string langName(const ::testing::TestParamInfo<Lang>& i) { return i.param.name; }

// ---- the pair's name

struct NameRun {
  const char* name;
  double answer, flag;
  const char* lang;
};
void PrintTo(const NameRun& r, std::ostream* os) { *os << r.name; }
class PairNameBranch : public ::testing::TestWithParam<NameRun> {};

// From the field's checkers with the box puzzle solved: the bucket scene
// with one of the three names chosen, then the room's save point, which
// names the pair as chosen.
TEST_P(PairNameBranch, TheNameChosenIsTheOneTheSavePointReads) {
  const NameRun& r = GetParam();
  StoryGame g("room_field_checkers3", r.lang);
  global().plot = 50;
  global().char_ = {kDava, kZared, kZiriru};
  g.start();
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 55; }, {r.answer}, 12000));
  ASSERT_TRUE(g.stepUntil([&] { return !g.game().world().exists<obj_dadodiscare2>(); }, 600));
  EXPECT_EQ(g.plots().back(), 55);
  EXPECT_EQ(global().flag[flags::kPairName], r.flag);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZared, kZiriru}));
  obj_savepoint* point = g.game().world().first<obj_savepoint>();
  ASSERT_NE(point, nullptr);
  ASSERT_TRUE(talkFromBelow(g, point->x, point->y + 32)) << g.player()->x << "," << g.player()->y;
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_savemenu>(); }, {}, 600));
  const std::string name =
      scr_zq_get_lang_string("obj_savepoint_checkers_name_" + std::to_string(static_cast<int>(r.flag)));
  EXPECT_TRUE(pageHas(g, name)) << "the save point names the pair " << name;
  EXPECT_FALSE(pageHas(g, scr_zq_get_lang_string("obj_savepoint_checkers_name_0")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PairNameBranch,
    ::testing::Values(NameRun{"FirstInEnglish", 0, 1, "en"}, NameRun{"SecondInEnglish", 1, 2, "en"},
                      NameRun{"ThirdInEnglish", 2, 3, "en"}, NameRun{"FirstInJapanese", 0, 1, "ja"},
                      NameRun{"SecondInJapanese", 1, 2, "ja"}, NameRun{"ThirdInJapanese", 2, 3, "ja"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the robot's verdict

struct RobotRun {
  const char* name;
  std::array<int, 3> parts;  // weapon, body, feet
  const char* verdictPage;   // the key of the verdict's first page
};
void PrintTo(const RobotRun& r, std::ostream* os) { *os << r.name; }
class RobotBranch : public ::testing::TestWithParam<RobotRun> {};

// Taps a key in the builder, with frames enough after it that no lockout
// between its menus swallows the next.
void builderTap(StoryGame& g, int key) {
  g.tap(key);
  g.step(4);
}

// From the forest's clearing after the bake sale (`plot` 80, Dava and
// Ziriru): the scene's talk read, the robot built part by part in the
// builder, its verdict, and the record that the pair's ambush later shows;
// in Japanese, as the English runs are played with the scene's own tests.
TEST_P(RobotBranch, TheRobotBuiltGetsItsVerdictInJapanese) {
  const RobotRun& r = GetParam();
  StoryGame g("room_forest_zuvivomaker", "ja");
  global().plot = 80;
  global().char_ = {kDava, kZiriru, 0};
  g.start();
  auto builder = [&] { return g.game().world().first<obj_zuvivocontroller>(); };
  ASSERT_TRUE(
      g.readUntil([&] { return builder() && engine::req(builder()->con, obj_zuvivocontroller::kMenus); }, {}, 6000));
  for (std::size_t row = 0; row < 3; ++row) {
    builderTap(g, kConfirm);
    for (int i = 0; i < r.parts[row]; ++i) builderTap(g, story_test::kDown);
    builderTap(g, kConfirm);
    builderTap(g, story_test::kDown);
  }
  builderTap(g, kConfirm);  // the finish entry
  builderTap(g, kConfirm);  // yes
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().flag[flags::kRobotSceneDone], 1); }, {}, 8000));
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 2000));
  for (const char* page :
       {"obj_zuvivomaker_event_tie_0", "obj_zuvivomaker_event_stat2_0", "obj_zuvivomaker_event_none_0"})
    EXPECT_EQ(g.shown(page), std::string(page) == r.verdictPage) << page;
  EXPECT_EQ(global().flag[flags::kRobotWeapon], r.parts[0]);
  EXPECT_EQ(global().flag[flags::kRobotBody], r.parts[1]);
  EXPECT_EQ(global().flag[flags::kRobotFeet], r.parts[2]);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZiriru, 0}));
  EXPECT_EQ(g.room(), "room_forest_zuvivomaker");
}

INSTANTIATE_TEST_SUITE_P(Verdicts, RobotBranch,
                         ::testing::Values(RobotRun{"Tie", {1, 0, 0}, "obj_zuvivomaker_event_tie_0"},
                                           RobotRun{"Spirit", {2, 0, 0}, "obj_zuvivomaker_event_stat2_0"},
                                           RobotRun{"NoStats", {3, 3, 3}, "obj_zuvivomaker_event_none_0"}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- the forest fight lost and retried

constexpr const char* kFightRoom = "room_forest_fightzared";
constexpr const char* kClearing = "room_forest_savepoint3";
constexpr const char* kDadodi3 = "obj_dadodiboss3";
constexpr int kDuoTalk = 2, kDuoWithZiriru = 3;
constexpr double kDadodiSlot = 1;

obj_zaredanddadodi_event* ambush(StoryGame& g) { return g.game().world().first<obj_zaredanddadodi_event>(); }

// Walks right into the ambush and reads on into the battle.
bool intoTheAmbush(StoryGame& g) {
  const bool held = g.holdUntil(
      kRight, [&] { return ambush(g) && !engine::req(ambush(g)->con, 0); }, 900);
  return held && g.readUntil([&] { return battleUp(g); }, {}, 6000);
}

class ForestFightBranch : public ::testing::TestWithParam<Lang> {};

// From the forest with Zared gone to Dadodi (`plot` 120, Dava and Ziriru):
// the party, worn down, falls to the pair and wakes in the clearing before
// the room; back in, the shorter ambush, and the fight won the peaceful way,
// by talking to Dadodi until he covers his ears once too often; Zared joins
// again and `plot` is 130.
TEST_P(ForestFightBranch, LostThenWonOnTheRetry) {
  StoryGame g(kFightRoom, GetParam().code);
  global().plot = 120;
  global().char_ = {kDava, kZiriru, 0};
  g.start();
  ASSERT_TRUE(intoTheAmbush(g));
  EXPECT_EQ(global().flag[flags::kDuoTries], 1);
  ASSERT_TRUE(g.loseTheBattle(kClearing)) << "no revival in the clearing";
  g.dodge = true;
  g.unhurt = true;
  EXPECT_EQ(global().plot, 120);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZiriru, 0}));
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 3000)) << "held in the clearing";
  EXPECT_GE(global().hp[1], 1);
  EXPECT_GE(global().hp[3], 1);
  ASSERT_TRUE(g.holdUntil(
      kRight, [&] { return g.room() == kFightRoom; }, 1500));
  ASSERT_NE(ambush(g), nullptr);
  ASSERT_TRUE(intoTheAmbush(g));
  EXPECT_EQ(global().flag[flags::kDuoTries], 2);
  for (int use = 1; use <= 8 && battleUp(g); ++use) {
    ASSERT_TRUE(nextTurn(g)) << "use " << use;
    if (!battleUp(g)) break;
    bossAct(g, kDadodi3, kDadodiSlot, use % 2 ? kDuoTalk : kDuoWithZiriru);
    restOfTheParty(g);
  }
  ASSERT_TRUE(g.readUntil([&] { return ambush(g) && engine::req(ambush(g)->con, 99); }, {}, 8000));
  EXPECT_EQ(global().flag[flags::kForestEarBlock], 1);
  EXPECT_EQ(g.plots().back(), 130);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZiriru, kZared}));
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(g.room(), kFightRoom);
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, ForestFightBranch, ::testing::ValuesIn(kLangs), langName);

// ---- the King's battle lost and retried

constexpr const char* kRoof = "room_cc_kingbattle";
constexpr const char* kPreFountain = "room_cc_prefountain";
constexpr const char* kFountain = "room_cc_fountain";

obj_kingcutscene* kingScene(StoryGame& g) { return g.game().world().first<obj_kingcutscene>(); }

// Defends every turn until the King runs out of attacks and leaves.
bool outlastTheKing(StoryGame& g) {
  if (!g.readUntil([&] { return battleUp(g); })) return false;
  for (int turn = 0; turn < 25 && battleUp(g); ++turn) {
    if (!nextTurn(g)) return false;
    if (!battleUp(g)) break;
    g.defend();
    restOfTheParty(g);
  }
  return !battleUp(g);
}

class KingBattleBranch : public ::testing::TestWithParam<Lang> {};

// From the roof's door with the party of three (`plot` 234, the temporary
// save taken on the way up): the King's battle lost; the game over's
// retry brings the party back to the roof, where the approach plays in its
// short form; the King outlasted; his betrayal and Zared's stand; the
// party goes on without Ziriru and `plot` is 240.
TEST_P(KingBattleBranch, LostThenWonInTheShortForm) {
  StoryGame g(kRoof, GetParam().code);
  global().plot = 234;
  global().char_ = {kDava, kZared, kZiriru};
  g.start();
  g.step();
  scr_tempsave();
  ASSERT_TRUE(g.readUntil([&] { return battleUp(g); }));
  EXPECT_TRUE(g.shown("obj_kingcutscene_8_0")) << "the King's first lines";
  ASSERT_TRUE(g.loseTheBattle());
  const int back = g.frame();
  ASSERT_TRUE(g.retryInto(kRoof, 3000)) << "the retry never came";
  ASSERT_NE(kingScene(g), nullptr);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZared, kZiriru}));
  ASSERT_TRUE(outlastTheKing(g));
  bool talkAgain = false;
  for (const auto& [con, frame] : g.steps("obj_kingcutscene"))
    if (frame >= back && engine::req(con, 8)) talkAgain = true;
  EXPECT_FALSE(talkAgain) << "the short form leaves out the King's first lines";
  EXPECT_EQ(global().flag[flags::kKingLeft], 1);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kPreFountain; }, {}, 20000)) << "stuck at " << kingScene(g)->con;
  EXPECT_EQ(g.plots().back(), 240);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZared, 0}));
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, KingBattleBranch, ::testing::ValuesIn(kLangs), langName);

// ---- the roof revisited

class RoofRevisitBranch : public ::testing::TestWithParam<Lang> {};

// From the fountain's side with Ziriru's stand over (`plot` 243, Dava and
// Zared): back on the roof, the walk to its far end brings the hat scene;
// the party walks on to the fountain's side with `plot` 244, where the way
// back is now refused and the way up to the fountain open.
TEST_P(RoofRevisitBranch, TheHatSceneThenOnlyTheWayUp) {
  StoryGame g(kRoof, GetParam().code);
  global().plot = 243;
  global().char_ = {kDava, kZared, 0};
  g.start();
  g.step();
  ASSERT_NE(kingScene(g), nullptr);
  g.walkTo(1950, 260, false);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kPreFountain; }, {}, 8000)) << "stuck at " << kingScene(g)->con;
  EXPECT_TRUE(g.shown("obj_kingcutscene_286_0")) << "the hat's lines";
  EXPECT_EQ(g.plots().back(), 244);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZared, 0}));
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 3000));
  // The roof is behind them now: Zared turns Dava back at the left edge.
  ASSERT_TRUE(g.holdUntil(
      kLeft, [&] { return g.anyBox(); }, 600))
      << "no word at the left edge";
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 600)) << "held after the word";
  EXPECT_TRUE(g.shown("obj_event_room_fountain_go_up_0"));
  EXPECT_EQ(g.room(), kPreFountain);
  // And the fountain is up the steps.
  ASSERT_TRUE(g.walkTo(640, 300));
  ASSERT_TRUE(g.holdUntil(
      kUp, [&] { return g.room() == kFountain || g.anyBox(); }, 600))
      << "the way up is closed at " << g.player()->x << "," << g.player()->y;
  EXPECT_EQ(g.room(), kFountain);
  EXPECT_EQ(global().plot, 244);
}

INSTANTIATE_TEST_SUITE_P(ByLanguage, RoofRevisitBranch, ::testing::ValuesIn(kLangs), langName);

// ---- the Virer killed or spared

constexpr const char* kVirerRoom = "room_cc_virer";
constexpr const char* kBeforeVirer = "room_cc_prison_previrer";
constexpr const char* kVirer = "obj_virer";
constexpr int kPirouette = 1;
constexpr double kPirouetteCost = 50;  // in tension, which the party's defending raises
constexpr double kPacifyEntry = 0;
constexpr double kDavasWeapon = 40;  // a weapon that takes the Virer down in a few turns
constexpr double kVirerEndedOtherwise = 7;
constexpr double kVirerArmour = 7, kVirerWeapon = 7;

bool virerIn() { return engine::req(global().monster[0], 1); }
bool virerTired() { return engine::req(battle().monsterstatus[0], 1); }

template <class List>
bool holds(const List& list, double id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

struct VirerRun {
  const char* name;
  bool kill;
  const char* lang;
};
void PrintTo(const VirerRun& r, std::ostream* os) { *os << r.name; }
class VirerBranch : public ::testing::TestWithParam<VirerRun> {};

// From the opened door of the Virer's room (`flag` 241 at 5, the party of
// three): the talk, the battle, won by Dava's blows, or by Dava's
// Pirouettes whenever the tension allows and the party defending otherwise,
// until it tires and Ziriru pacifies it; the reward of that ending, and the
// party back in the prison room before.
TEST_P(VirerBranch, EndsByTheWayItWasBeaten) {
  const VirerRun& r = GetParam();
  StoryGame g(kVirerRoom, r.lang);
  global().plot = 165;
  global().char_ = {kDava, kZiriru, kZared};
  global().flag[flags::kOptionalBoss] = 5;
  if (r.kill) global().itemat[1][0] = kDavasWeapon;
  g.start();
  ASSERT_TRUE(g.readUntil([&] { return battleUp(g); }, {}, 4000));
  const double ziriru = placeOf(kZiriru);
  // The opening line is long: the panel takes no button until it is typed.
  ASSERT_TRUE(nextTurn(g));
  g.step(60);
  auto pacify = [&] {
    g.pressButton(button::kActOrMagic);
    g.step(2);
    g.pickEntry(kPacifyEntry);
    g.step(2);
    g.pickTarget(0);
  };
  for (int turn = 0; turn < 60 && virerIn(); ++turn) {
    ASSERT_TRUE(nextTurn(g)) << "turn " << turn;
    if (!virerIn() || !battleUp(g)) break;
    if (r.kill) {
      g.fight(0);
      restOfTheParty(g);
      g.strikeOnTheSpot();
    } else if (virerTired()) {
      g.defend();
      restOfTheParty(g, pacify, ziriru);
    } else {
      if (global().tension >= kPirouetteCost)
        bossAct(g, kVirer, 0, kPirouette);
      else
        g.defend();
      restOfTheParty(g);
    }
  }
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kBeforeVirer; }, {}, 8000))
      << g.room() << " in " << virerIn() << " tired " << virerTired() << " up " << battleUp(g) << " hp "
      << global().monsterhp[0] << " menus " << g.inMenus() << " turn " << battle().charturn;
  int pirouettes = 0;
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "boss_act"))
    if (j["act"] == kPirouette) ++pirouettes;
  EXPECT_EQ(pirouettes > 0, !r.kill) << "the spared Virer was danced tired";
  EXPECT_EQ(global().flag[flags::kOptionalBoss], r.kill ? virer::kVirerKilled : kVirerEndedOtherwise);
  EXPECT_EQ(r.kill ? holds(global().weapon, kVirerWeapon) : holds(global().armor, kVirerArmour), true);
  // The closing words by the ending. A boss's end is its own and counts as
  // no kill, so the King's roof later reads the record as it was.
  EXPECT_TRUE(g.shown(r.kill ? "obj_virerbattleevent_30k_0" : "obj_virerbattleevent_30s_0"));
  EXPECT_FALSE(g.shown(r.kill ? "obj_virerbattleevent_30s_0" : "obj_virerbattleevent_30k_0"));
  EXPECT_EQ(global().flag[flags::kKills], 0);
  EXPECT_EQ(global().plot, 165);
  EXPECT_EQ(global().char_, (std::array<double, 3>{kDava, kZiriru, kZared}));
}

INSTANTIATE_TEST_SUITE_P(Endings, VirerBranch,
                         ::testing::Values(VirerRun{"KilledInEnglish", true, "en"},
                                           VirerRun{"SparedInEnglish", false, "en"},
                                           VirerRun{"KilledInJapanese", true, "ja"},
                                           VirerRun{"SparedInJapanese", false, "ja"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace korvanith::playthrough
