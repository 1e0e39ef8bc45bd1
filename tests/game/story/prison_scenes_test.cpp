// The castle's prison played as a player plays it: the cells (the arrival,
// three readings, the talk with Ziriru, the suit lock worked through Dava's
// answers, the party split), Zared's part alone in the hall with the battle
// to its scripted end or to a game over, and the reunion in the cells; each
// scene's steps checked at their frames, in English and in Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/display/obj_dmgwriter.hpp"
#include "battle/display/obj_tensionbar.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/bullets.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "rooms/characters/room_characters.hpp"
#include "save/save_file/save_file.hpp"
#include "story/castle/prison/obj_dadodibattle2_event.hpp"
#include "story/castle/prison/obj_prisonevent.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_road_fixture.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

using namespace story_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kCells = "room_cc_prison_cells";
constexpr const char* kHall = "room_cc_prisondadodi";
constexpr const char* kCellsScene = "obj_prisonevent";
constexpr const char* kHallScene = "obj_dadodibattle2_event";
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
// Answers of the cell's lock question, by the choice box's directions.
constexpr double kSpade = 0, kDiamond = 1, kTurn = 2;
constexpr double kAfterTheCapture = 150;

// The first frame `con` was entered, or -1.
int at(const Steps& steps, double con) {
  for (const auto& [c, f] : steps)
    if (engine::req(c, con)) return f;
  return -1;
}

bool shown(const std::string& trace, const std::string& key) {
  for (const trace_test::Json& j : trace_test::traced(trace, "page"))
    if (j.contains("key") && j["key"] == key) return true;
  return false;
}

class Prison : public StoryGame {
 public:
  explicit Prison(const std::string& room, const std::string& lang = "en") : StoryGame(room, lang) {}
  Steps steps(const std::string& object) const {
    Steps out;
    for (const trace_test::Json& j : trace_test::traced(trace(), "scene", object))
      out.emplace_back(j["con"].get<double>(), j["frame"].get<int>());
    return out;
  }
  std::string trace() const { return StoryGame::trace(); }
  obj_prisonevent* cells() { return game().world().first<obj_prisonevent>(); }
  obj_dadodibattle2_event* hall() { return game().world().first<obj_dadodibattle2_event>(); }
  obj_suitspuzz* lock() { return game().world().first<obj_suitspuzz>(); }
  // Dava reads what stands in the direction of `key` from (x, y), answering
  // a question with its second choice.
  bool readFrom(double x, double y, int key) {
    if (!walkTo(x, y)) return false;
    step(10);  // the player takes no confirm for a few frames after a talk
    tap(key);
    tap(kConfirm);
    step(2);
    if (!anyBox()) return false;
    return readAll({1});
  }
  // From the arrival to the free play in the cell.
  bool toFreePlay() {
    return readUntil([&] { return cells() && engine::req(cells()->con, 10) && !anyBox(); });
  }
  // Three readings, then the talk with Ziriru that starts the escape.
  bool toTheEscape() {
    for (int i = 0; i < 3; ++i)
      if (!readFrom(890, 100, kUp)) return false;  // the bed, whose offer of rest is declined
    if (!engine::req(global().flag[flags::kCellReadings], 3)) return false;
    const obj_npc_facing* ziriru = game().world().first<obj_npc_facing>();
    if (!ziriru || !walkTo(ziriru->x + 60, ziriru->y)) return false;
    step(10);
    tap(kLeft);
    tap(kConfirm);
    return stepUntil([&] { return cells() && engine::req(cells()->con, 15); }, 30);
  }
};

void startIn(Prison& g, double plot, std::vector<double> party = {kDava, 0, 0}) {
  global().plot = plot;
  for (std::size_t i = 0; i < 3; ++i) global().char_[i] = party[i];
  global().charauto[static_cast<std::size_t>(kZared)] = 1;
  g.start();
}

// The arrival runs its table at its frames: the door (60), the guard's talk,
// his walk (30), the shake (25 and 20), Ziriru's talks around the balloon
// (30), and free play.
TEST(PrisonCells, TheArrivalPlaysItsStepsAtTheirFrames) {
  Prison g(kCells);
  startIn(g, kAfterTheCapture);
  ASSERT_TRUE(g.toFreePlay());
  const Steps s = g.steps(kCellsScene);
  EXPECT_EQ(at(s, 1), 0);
  EXPECT_EQ(at(s, 3), 60);
  const int walk = at(s, 4);
  EXPECT_EQ(at(s, 6), walk + 30);
  EXPECT_EQ(at(s, 8), walk + 30 + 24 + 20) << "25 frames of shaking, then 20";
  EXPECT_EQ(at(s, 8.2), at(s, 8.1) + 30);
  EXPECT_EQ(at(s, 9), at(s, 10));
  EXPECT_EQ(global().interact, 0);
  const obj_npc_facing* ziriru = g.game().world().first<obj_npc_facing>();
  ASSERT_NE(ziriru, nullptr) << "Ziriru stays behind to talk to";
  EXPECT_TRUE(g.player()->visible);
  EXPECT_EQ(g.game().room().view.x, 440);
  EXPECT_EQ(g.player()->cutscene, 1) << "the view stays put for the whole visit";
}

// Before three readings Ziriru has only his own talk.
TEST(PrisonCells, ZiriruBeforeThreeReadingsOnlyTalks) {
  Prison g(kCells);
  startIn(g, kAfterTheCapture);
  ASSERT_TRUE(g.toFreePlay());
  ASSERT_TRUE(g.readFrom(890, 100, kUp));
  const obj_npc_facing* ziriru = g.game().world().first<obj_npc_facing>();
  ASSERT_TRUE(g.walkTo(ziriru->x + 60, ziriru->y));
  g.tap(kLeft);
  g.tap(kConfirm);
  ASSERT_TRUE(g.readAll());
  g.step(10);
  EXPECT_EQ(g.cells()->con, 10);
  EXPECT_TRUE(shown(g.trace(), "obj_npc_facing_cells_0"));
}

struct LockRun {
  std::string name;
  std::vector<double> answers;  // the lock question's answers, in order, the 305 answer after
  std::vector<const char*> reactions;
  double resets;
};

void PrintTo(const LockRun& r, std::ostream* os) { *os << r.name; }

class PrisonLock : public ::testing::TestWithParam<LockRun> {};

// The escape to the split: the lock opens on the last of the answers, Zared
// leaves, and the party is Zared alone in the hall.
TEST_P(PrisonLock, OpensZaredsCellAndSplitsTheParty) {
  const LockRun& run = GetParam();
  Prison g(kCells);
  startIn(g, kAfterTheCapture);
  ASSERT_TRUE(g.toFreePlay());
  ASSERT_TRUE(g.toTheEscape());
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kHall; }, run.answers, 12000));
  EXPECT_EQ(global().plot, 152);
  EXPECT_EQ(global().char_[0], kZared);
  EXPECT_EQ(global().char_[1], 0);
  EXPECT_EQ(global().char_[2], 0);
  const Steps s = g.steps(kCellsScene);
  EXPECT_EQ(at(s, 21), at(s, 19) + 30);
  EXPECT_EQ(at(s, 24), at(s, 22) + 120);
  EXPECT_EQ(at(s, 27), at(s, 25) + 80);
  ASSERT_GE(at(s, 203), 0);
  EXPECT_EQ(at(s, 206), at(s, 204) + 16);
  EXPECT_EQ(at(s, 208), at(s, 206) + 60);
  EXPECT_EQ(at(s, 210), at(s, 208) + 90);
  EXPECT_EQ(at(s, 230), at(s, 228) + 70);
  for (const char* key : run.reactions) EXPECT_TRUE(shown(g.trace(), key)) << key;
  const std::size_t asked = static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](const std::pair<double, int>& st) { return engine::req(st.first, 200); }));
  EXPECT_EQ(asked, run.answers.size() - 1) << "the lock question came once an answer";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PrisonLock,
    ::testing::Values(LockRun{"Shortest", {kSpade, kDiamond, kTurn, kSpade, 0}, {}, 0},
                      // Spade, diamond, spade: wrong, the full row clears on the next press.
                      LockRun{"WrongThenRight",
                              {kSpade, kDiamond, kSpade, kSpade, kSpade, kDiamond, kTurn, kSpade, 1},
                              {"obj_prisonevent_201_cleared_1"},
                              1},
                      // The forest's answer first: club, heart, club.
                      LockRun{"ForestAnswer",
                              {kSpade, kDiamond, kSpade, kTurn, kTurn, kSpade, kSpade, kDiamond, kTurn, kSpade, 0},
                              {"obj_prisonevent_201_forest_0", "obj_prisonevent_201_cleared_1"},
                              1},
                      LockRun{
                          "TurnFirst", {kTurn, kSpade, kDiamond, kTurn, kSpade, 0}, {"obj_prisonevent_201_swap"}, 0}),
    [](const ::testing::TestParamInfo<LockRun>& i) { return i.param.name; });

// A run that never matches keeps asking: each clearing's reaction comes
// once, in order, and the door stays shut.
TEST(PrisonCells, AWrongRowKeepsTheQuestionComing) {
  Prison g(kCells);
  startIn(g, kAfterTheCapture);
  ASSERT_TRUE(g.toFreePlay());
  ASSERT_TRUE(g.toTheEscape());
  const std::vector<double> spades(20, kSpade);
  ASSERT_TRUE(g.readUntil([&] { return g.lock() && g.lock()->reset >= 5; }, spades, 12000));
  for (const char* key : {"obj_prisonevent_201_cleared_1", "obj_prisonevent_201_cleared_2",
                          "obj_prisonevent_201_cleared_3", "obj_prisonevent_201_cleared_4_0"})
    EXPECT_TRUE(shown(g.trace(), key)) << key;
  EXPECT_EQ(g.cells()->pcon, 4);
  EXPECT_EQ(g.lock()->won, 0);
  EXPECT_TRUE(g.stepUntil([&] { return g.cells() && engine::req(g.cells()->con, 201) && g.anyBox(); }, 60))
      << "the question is asked again";
}

// Back from her part alone, Zared opens the cell; the party of three walks
// out into the hall.
TEST(PrisonCells, TheReunionRebuildsThePartyOfThree) {
  Prison g(kCells);
  startIn(g, 154, {kZared, 0, 0});
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kHall; }));
  const Steps s = g.steps(kCellsScene);
  EXPECT_EQ(at(s, 300), 0);
  EXPECT_EQ(at(s, 302), 20);
  EXPECT_EQ(at(s, 305), at(s, 303) + 30);
  EXPECT_EQ(at(s, 307), at(s, 305) + 50);
  EXPECT_EQ(at(s, 309), at(s, 307) + 30);
  EXPECT_EQ(at(s, 312), at(s, 310) + 30);
  EXPECT_EQ(at(s, 315), at(s, 313) + 30);
  EXPECT_EQ(at(s, 317), at(s, 315) + 30);
  EXPECT_EQ(global().plot, 156);
  EXPECT_EQ(global().char_[0], kDava);
  EXPECT_EQ(global().char_[1], kZared);
  EXPECT_EQ(global().char_[2], kZiriru);
  for (double a : global().charauto) EXPECT_EQ(a, 0);
  g.step(5);
  EXPECT_EQ(g.hall(), nullptr) << "the hall is quiet after the reunion";
  EXPECT_EQ(g.player()->x, 80);
  EXPECT_EQ(g.player()->y, 480);
}

struct Revisit {
  std::string name;
  const char* room;
  std::vector<double> solved;
};

void PrintTo(const Revisit& r, std::ostream* os) { *os << r.name; }

class PrisonRevisit : public ::testing::TestWithParam<Revisit> {};

TEST_P(PrisonRevisit, OnlyTheSolvedLockRemains) {
  Prison g(GetParam().room);
  startIn(g, 156, {kDava, kZared, kZiriru});
  g.step(30);
  EXPECT_EQ(g.cells(), nullptr);
  EXPECT_EQ(g.hall(), nullptr);
  ASSERT_NE(g.lock(), nullptr);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(g.lock()->suit[i], GetParam().solved[i]);
  EXPECT_EQ(global().interact, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PrisonRevisit,
                         ::testing::Values(Revisit{"Cells", kCells, {3, 4, 1}}, Revisit{"Hall", kHall, {1, 2, 1}}),
                         [](const ::testing::TestParamInfo<Revisit>& i) { return i.param.name; });

// ---- Zared's part alone

void startAlone(Prison& g) { startIn(g, 152, {kZared, 0, 0}); }

bool battleLeftBehind(engine::Game& game) {
  return game.world().exists<obj_battlecontroller>() || game.world().exists<obj_heroparent>() ||
         game.world().exists<obj_tensionbar>() || game.world().exists<obj_monsterparent>() ||
         game.world().exists<obj_bulletparent>() || game.world().exists<obj_heart>();
}

// The lock is worked by Zared herself, the wall drops, she meets Dadodi, and
// her blow starts the battle with the soul anchored off the screen's top right.
TEST(PrisonHall, TheSoloPartPlaysItsStepsAndStartsTheBattle) {
  Prison g(kHall);
  startAlone(g);
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, {0}, 9000));
  const Steps s = g.steps(kHallScene);
  EXPECT_EQ(at(s, 1), 0);
  EXPECT_EQ(at(s, 2), 0);
  EXPECT_EQ(at(s, 150), at(s, 4));
  EXPECT_EQ(at(s, 155), at(s, 153) + 30);
  EXPECT_EQ(at(s, 164) - at(s, 160), 41);
  EXPECT_EQ(at(s, 183), at(s, 181) + 20);
  EXPECT_EQ(at(s, 185), at(s, 183) + 60);
  EXPECT_EQ(at(s, 187), at(s, 185) + 40);
  EXPECT_EQ(at(s, 189), at(s, 187) + 5);
  EXPECT_EQ(at(s, 7), at(s, 189) + 1 + 30);
  EXPECT_EQ(at(s, 31.5), at(s, 31) + 30);
  EXPECT_EQ(at(s, 33.2), at(s, 33.1) + 30);
  EXPECT_EQ(at(s, 33.4), at(s, 33.3) + 120);
  EXPECT_EQ(at(s, 49.1), at(s, 48) + 30);
  std::size_t letters = 0;
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "sound"))
    if (j["action"] == "play" && j["name"] == "snd_txt_dadodi" && j["frame"].get<int>() < at(s, 164)) ++letters;
  EXPECT_EQ(letters, 21u);
  ASSERT_NE(g.lock(), nullptr);
  EXPECT_EQ(g.lock()->won, 1);
  EXPECT_EQ(g.game().world().find(g.hall()->puzzwall), nullptr) << "the wall dropped";
  const engine::Instance* anchor = g.game().world().find(g.hall()->hk);
  ASSERT_NE(anchor, nullptr);
  EXPECT_FALSE(anchor->visible);
  EXPECT_EQ(anchor->x, g.game().room().view.x + 640);
  EXPECT_EQ(global().encounterno, 20);
  EXPECT_EQ(global().specialbattle, 0);
  EXPECT_FALSE(g.hall()->visible);
}

class PrisonBattle : public ::testing::TestWithParam<std::string> {};

// The battle ends in the boss's black cover; 80 frames later the scene
// removes the whole battle and the field goes on to the cells' reunion.
TEST_P(PrisonBattle, EndsInTheScriptedTearDownAndTheReunion) {
  Prison g(kHall, GetParam());
  startAlone(g);
  ASSERT_TRUE(g.readUntil([&] { return g.hall() && engine::req(g.hall()->con, 52); }, {1}, 30000));
  ASSERT_TRUE(g.stepUntil([&] { return engine::req(g.hall()->con, 54); }, 200));
  const std::vector<trace_test::Json> handover = trace_test::traced(g.trace(), "boss_handover");
  ASSERT_EQ(handover.size(), 1u);
  EXPECT_EQ(at(g.steps(kHallScene), 53) - handover[0]["frame"].get<int>(), 80) << "the black cover lasts 80 frames";
  EXPECT_FALSE(battleLeftBehind(g.game())) << "nothing of the battle is left";
  EXPECT_NE(g.hall()->black, engine::kNoone) << "the boss handed its cover to the scene";
  EXPECT_EQ(g.game().world().find(static_cast<engine::InstanceId>(g.hall()->black)), nullptr);
  bool covered = false;
  g.game().world().with<obj_marker>([&](const obj_marker& m) { covered = covered || m.image_xscale >= 900; });
  EXPECT_FALSE(covered) << "the black cover is lifted for the talk after the battle";
  EXPECT_EQ(global().fighting, 0);
  EXPECT_EQ(global().interact, 1);
  const obj_dmgwriter* word = g.game().world().find<obj_dmgwriter>(g.hall()->dm);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->damage, 0);
  EXPECT_EQ(word->type, 1);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kCells; }, {}, 9000));
  EXPECT_EQ(global().plot, 154);
  EXPECT_EQ(global().char_[0], kZared);
  const Steps s = g.steps(kHallScene);
  EXPECT_EQ(at(s, 55), at(s, 53) + 120);
  EXPECT_EQ(at(s, 86) - at(s, 82), 20);
  EXPECT_EQ(at(s, 87.1), at(s, 86) + 30);
  EXPECT_EQ(at(s, 102), at(s, 100) + 60);
  g.step(3);
  ASSERT_NE(g.cells(), nullptr);
  EXPECT_EQ(at(g.steps(kCellsScene), 300), static_cast<int>(g.game().frame()) - 3) << "the reunion starts on arrival";
}

INSTANTIATE_TEST_SUITE_P(Languages, PrisonBattle, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param == "ja" ? std::string("Japanese") : std::string("English");
                         });

// Zared falling in the battle is the ordinary game over; its quick retry
// reloads the temporary save, taken here where the hall was entered, and
// her part alone plays again from its start.
TEST(PrisonHall, AGameOverInTheBattleRetriesFromTheTemporarySave) {
  Prison g(kHall);
  startAlone(g);
  ASSERT_TRUE(scr_tempsave());
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, {0}, 9000));
  g.dodge = false;
  g.unhurt = false;
  global().hp[static_cast<std::size_t>(kZared)] = 1;
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_gameover"; }, {}, 9000));
  EXPECT_EQ(g.hall(), nullptr);
  g.step(85);
  for (int i = 0; i < 4; ++i) g.tap(kConfirm);
  ASSERT_TRUE(g.stepUntil([&] { return g.room() == kHall; }, 300));
  EXPECT_EQ(global().plot, 152);
  g.step(2);
  ASSERT_NE(g.hall(), nullptr);
  EXPECT_LE(g.hall()->con, 2) << "her part alone begins again";
}

// ---- each scene alone from the command line

struct Alone {
  std::string name;
  const char* room;
  const char* object;
  std::vector<std::string> sets;
  Steps first;  // its first steps at their frames, as a player who reads nothing sees them
};

void PrintTo(const Alone& a, std::ostream* os) { *os << a.name; }

class PrisonFromTheCommandLine : public ::testing::TestWithParam<Alone> {};

TEST_P(PrisonFromTheCommandLine, StartsAloneFromItsRoomAndState) {
  const Alone& a = GetParam();
  TestSession session("prison-" + a.name);
  const scene_test::PlayedScene played = scene_test::playFromCommandLine(session, a.room, a.sets, "", 120);
  Steps s = played.steps(a.object);
  if (s.size() > a.first.size()) s.resize(a.first.size());
  EXPECT_EQ(s, a.first);
  EXPECT_EQ(played.global("interact"), 1) << "the scene holds the player";
}

const std::vector<std::string> kCellsState = {"plot=150"};
const std::vector<std::string> kReunionState = {"plot=154", "char[0]=2"};
const std::vector<std::string> kHallState = {"plot=152", "char[0]=2", "charauto[2]=1"};

std::vector<std::string> inJapanese(std::vector<std::string> sets) {
  sets.push_back("lang=ja");
  return sets;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PrisonFromTheCommandLine,
    ::testing::Values(Alone{"Cells", kCells, kCellsScene, kCellsState, {{1, 0}, {3, 60}}},
                      Alone{"CellsJapanese", kCells, kCellsScene, inJapanese(kCellsState), {{1, 0}, {3, 60}}},
                      Alone{"Reunion", kCells, kCellsScene, kReunionState, {{300, 0}, {302, 20}}},
                      Alone{"ReunionJapanese", kCells, kCellsScene, inJapanese(kReunionState), {{300, 0}, {302, 20}}},
                      Alone{"Hall", kHall, kHallScene, kHallState, {{1, 0}, {2, 0}}},
                      Alone{"HallJapanese", kHall, kHallScene, inJapanese(kHallState), {{1, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<Alone>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith
