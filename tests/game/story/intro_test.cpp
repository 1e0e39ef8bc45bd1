// The intro played whole by a player of the test's own: from the first-run
// notice through the vessel, the seven questions and the two names into the
// bedroom, with the answers, the vessel and the names left in the state.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/state/flags.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "story/intro/intro_names.hpp"
#include "tests/game/story/intro_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::intro_test {
namespace {

// The answers come back out of the flags: the three parts in 900 to 902, the seven questions in
// 903 to 909, though not in asking order.
TEST(Intro, ANewGameGoesFromTheNoticeThroughTheIntroIntoTheBedroom) {
  IntroGame g("en", false);
  g.throughTheNotice();
  // Stops here if the notice did not lead into the intro, since the answers below would otherwise
  // be played into the wrong room.
  ASSERT_EQ(g.game().roomName(), "PLACE_CONTACT");
  Answers a;
  a.parts = {3, 2, 4};
  a.questions = {5, 1, 3, 4, 2, 1, 0};
  a.vessel = "GLIMMER";
  a.own = "KESTA";
  g.playUntilRoom(a, "room_davaroom");
  ASSERT_EQ(g.game().roomName(), "room_davaroom")
      << g.event() << " " << global().truename << " " << introGlobals().name;
  const GameState& s = global();
  EXPECT_EQ(s.plot, 0);
  EXPECT_EQ(s.flag[flags::kTextUnskippable], 0);
  EXPECT_EQ(s.flag[900], 3);
  EXPECT_EQ(s.flag[901], 2);
  EXPECT_EQ(s.flag[902], 4);
  EXPECT_EQ(s.flag[903], 5);
  EXPECT_EQ(s.flag[904], 1);
  EXPECT_EQ(s.flag[905], 3);
  // The fourth question is stored apart, in flag 909 and as 1 minus the answer: answer 4 gives -3.
  // The fifth therefore follows the third directly, in flag 906.
  EXPECT_EQ(s.flag[909], 1 - 4);
  EXPECT_EQ(s.flag[906], 2);
  EXPECT_EQ(s.flag[907], 1);
  EXPECT_EQ(s.flag[908], 0);
  EXPECT_EQ(s.flag[flags::kIntroInJapanese], 0);
  EXPECT_EQ(introGlobals().name, "GLIMMER");
  EXPECT_EQ(s.truename, "KESTA");
  // The vessel's name is kept twice, in the intro's globals and as the first other name, while the
  // player's own name goes to truename.
  EXPECT_EQ(s.othername[0], "GLIMMER");
}

// The keys of the pages the writers showed, in order.
std::vector<std::string> pagesShown(const IntroGame& g) {
  std::vector<std::string> keys;
  // A record without a key gives an empty string, so it still holds its place in the order.
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "page")) keys.push_back(j.value("key", ""));
  return keys;
}
// Searches the whole trace so far, so a page that has since closed still counts as shown.
bool shown(const IntroGame& g, const std::string& key) {
  const auto keys = pagesShown(g);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
int timesEntered(const IntroGame& g, double event) {
  int n = 0;
  // Each matching record counts, so a step the intro goes back to is counted again. Steps are
  // compared exactly, and a record without "con" reads as -1, which matches no step asked for
  // here.
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "scene", "DEVICE_CONTACT"))
    if (j.value("con", -1.0) == event) ++n;
  return n;
}

// The frame at which the intro first entered `event`.
int enteredAt(const IntroGame& g, double event) {
  // The first match wins, so a step entered twice gives its earlier frame. A step not entered
  // gives -1, which spoils any difference taken from it.
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "scene", "DEVICE_CONTACT"))
    if (j.value("con", -1.0) == event) return j.value("frame", -1);
  return -1;
}

TEST(Intro, TheSoulAndTheSecondSongKeepTheirFrames) {
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  // These start at -1 for "not seen yet". The two closing frames are taken once and then kept,
  // while lastRaise moves on with each rise of the pitch.
  int closed = -1, soulTextClosed = -1, lastRaise = -1;
  double pitch = 0;
  // Asked between frames: frame() is the frame to come, the one stepped last
  // is one less, and the steps that see the change run in the frame to come.
  g.playWhile(a, [&] {
    DEVICE_CONTACT* c = g.intro();
    const bool writer = g.game().world().exists<obj_writer>();
    // The text's end is noticed by the writer being gone while the step is in 1 up to 3. Without
    // the lower bound, frames before the text began would count as closed too.
    if (closed < 0 && c->EVENT >= 1 && c->EVENT < 3 && !writer) closed = static_cast<int>(g.game().frame());
    if (soulTextClosed < 0 && c->EVENT >= 5.1 && !writer) soulTextClosed = static_cast<int>(g.game().frame());
    // Only a rise above the highest pitch so far counts, so frames on which the pitch stands still
    // leave lastRaise where it was.
    if (c->PITCH > pitch) {
      pitch = c->PITCH;
      lastRaise = static_cast<int>(g.game().frame()) - 1;
    }
    return c->EVENT < 10;
  });
  // If the text was not seen to close, closed is still -1 and the differences below would mean
  // nothing.
  ASSERT_GT(closed, 0);
  EXPECT_EQ(enteredAt(g, 3) - closed, 20) << "the soul bobs 20 frames after it appears";
  EXPECT_EQ(enteredAt(g, 5) - enteredAt(g, 3), 90);
  EXPECT_EQ(enteredAt(g, 7) - soulTextClosed, 61) << "the second song";
  // The highest pitch reached is compared with a tolerance, because it is a floating-point value.
  EXPECT_NEAR(pitch, 0.96, 1e-9);
  EXPECT_EQ(enteredAt(g, 10) - lastRaise, 31) << "the vessel opening";
}

// The wait from step 3 to step 5 takes 90 frames when nothing is held; here it takes 30. Cancel
// goes down at step 2 and up at step 5, so it covers the whole wait.
TEST(Intro, HoldingCancelShortensTheSoulsWait) {
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  g.playWhile(a, [&] { return g.event() < 2; });
  g.hold(kCancel);
  g.playWhile(a, [&] { return g.event() < 5; });
  g.release(kCancel);
  EXPECT_EQ(enteredAt(g, 5) - enteredAt(g, 3), 30);
}

// Writes the input script of the command-line run from the same play.
TEST(Intro, DISABLED_WriteNewGameScript) {
  // The DISABLED_ prefix keeps this out of ordinary runs, because it overwrites a data file in the
  // source data directory. It must be asked for with the option that also runs disabled tests.
  IntroGame g("en", false);
  g.throughTheNotice();
  Answers a;
  a.parts = {3, 2, 4};
  a.questions = {5, 1, 3, 4, 2, 1, 0};
  a.vessel = "GLIMMER";
  a.own = "KESTA";
  g.playUntilRoom(a, "room_davaroom");
  std::ofstream(std::string(KORVANITH_DATA_DIR) + "/tests/data/story/new_game_intro.input")
      << "# A new game from the first-run notice through the whole intro into the bedroom.\n"
         "# korvanith --headless --input tests/data/story/new_game_intro.input --frames 4700 --dump -\n"
      << g.inputScript();
}

TEST(Intro, InJapaneseTheNamesAreKanaAndTheLanguageIsMarked) {
  IntroGame g("ja");
  g.intoTheIntro();
  Answers a;
  // Each kana is three bytes in UTF-8, so the pilot compares and types by character: this name is
  // three cells, not nine. A kana is as long in bytes as "(E)", and only the opening bracket tells
  // the grid's commands apart.
  a.vessel = "ひかり";
  a.own = "あおい";
  g.playUntilRoom(a, "room_davaroom");
  ASSERT_EQ(g.game().roomName(), "room_davaroom") << g.event();
  EXPECT_EQ(global().flag[flags::kIntroInJapanese], 1);
  EXPECT_EQ(introGlobals().name, "ひかり");
  EXPECT_EQ(global().truename, "あおい");
  EXPECT_EQ(global().othername[0], "ひかり");
  EXPECT_TRUE(shown(g, "DEVICE_CONTACT_vessel_reply_0"));
  EXPECT_TRUE(shown(g, "DEVICE_CONTACT_own_reply_1"));
}

// Because rebuiltParts is given, the pilot answers the first two-answer chooser with the
// right-hand choice and builds from the second list. At the next such chooser it takes the left,
// so the vessel is rebuilt once. The flags must then hold 1, 0, 2 and nothing of 7, 5, 4.
TEST(Intro, BuildingTheVesselAgainStartsFromTheHeadWithThePartsConfirmed) {
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  a.parts = {7, 5, 4};
  a.rebuiltParts = {1, 0, 2};
  g.playWhile(a, [&] { return g.event() < 35; });
  EXPECT_EQ(timesEntered(g, 16), 2) << "the head prompt twice";
  EXPECT_EQ(timesEntered(g, 10), 1) << "the vessel opening once";
  EXPECT_EQ(global().flag[900], 1);
  EXPECT_EQ(global().flag[901], 0);
  EXPECT_EQ(global().flag[902], 2);
}

// What each chooser of the intro asks, by the step that waits on it: the
// last page of its prompt, which must stand on screen, typed whole, before
// the chooser takes a confirm.
struct Asked {
  // A double, because one question waits on the half step 54.5.
  double event;
  const char* lastPage;
};
// The rows stand in asking order, not in order of step: the fourth question waits on 54.5 and the
// fifth on 54. Three parts, seven questions and two names make twelve rows, and the reading test
// expects each of them to be answered.
const Asked kAsked[] = {
    {19, "DEVICE_CONTACT_head_1"}, {23, "DEVICE_CONTACT_body_2"},        {27, "DEVICE_CONTACT_legs_1"},
    {39, "DEVICE_CONTACT_q1_1"},   {44, "DEVICE_CONTACT_q2_1"},          {49, "DEVICE_CONTACT_q3_1"},
    {54.5, "DEVICE_CONTACT_q4_1"}, {54, "DEVICE_CONTACT_q5_1"},          {58, "DEVICE_CONTACT_q6_1"},
    {63, "DEVICE_CONTACT_q7_1"},   {67, "DEVICE_CONTACT_vessel_name_1"}, {71, "DEVICE_CONTACT_own_name_1"},
};

struct ReadingCase {
  const char* name;
  std::string lang;
  int readFrames;  // how long the player looks before each confirm
};
// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class IntroPrompts : public ::testing::TestWithParam<ReadingCase> {};

// A quick player and slow readers, who press on every page that waits: each
// part, answer and letter is taken only once its question has been shown
// whole, and the answers are those the player meant.
TEST_P(IntroPrompts, AreShownWholeBeforeAnyAnswerIsTaken) {
  const ReadingCase& c = GetParam();
  IntroGame g(c.lang);
  g.readSlowly(c.readFrames);
  g.intoTheIntro();
  Answers a;
  a.parts = {2, 1, 3};
  a.questions = {1, 2, 3, 0, 1, 1, 0};
  a.vessel = c.lang == "ja" ? "ひかり" : "GLIMMER";
  a.own = c.lang == "ja" ? "あおい" : "KESTA";
  // The steps at which something was taken, each listed once, since the letters of a name are all
  // taken at the same step.
  std::vector<double> taken;
  // Run after a frame that took something, with the step as it stood before that frame. A failed
  // ASSERT inside leaves only this lambda, so the play goes on.
  const auto check = [&](double event, const std::string& what) {
    const auto pages = pagesShown(g);
    const auto* writer = g.game().world().first<obj_writer>();
    const auto asked =
        std::find_if(std::begin(kAsked), std::end(kAsked), [&](const Asked& x) { return x.event == event; });
    ASSERT_NE(asked, std::end(kAsked)) << what << " taken at step " << event;
    if (std::find(taken.begin(), taken.end(), event) == taken.end()) taken.push_back(event);
    EXPECT_TRUE(!pages.empty() && pages.back() == asked->lastPage)
        << what << " taken at step " << event << " while the page was " << (pages.empty() ? "none" : pages.back());
    // A prompt counts as typed when its writer waits on a halt or its position has passed the end
    // of the text.
    EXPECT_TRUE(writer && (writer->halt != 0 || writer->pos > writer->length))
        << what << " taken before " << asked->lastPage << " was typed";
  };
  engine::World& w = g.game().world();
  // The frame limit ends a play that is stuck. The step and room conditions end it once both names
  // are done or the intro has been left.
  for (int frame = 0; frame < 12000 && g.event() < 75 && g.game().roomName() == "PLACE_CONTACT"; ++frame) {
    // The state is read before the frame is played, because a confirm can move the step on within
    // that frame. What was taken is found by comparing before with after.
    const double event = g.event(), choiceBefore = global().choice;
    const auto* maker = w.first<DEVICE_VESSELMAKER>();
    const bool makerLive = maker && maker->CANCEL == 0 && maker->FINISH == 0;
    const auto* grid = w.first<DEVICE_CHOICE>();
    const std::string nameBefore = grid && grid->TYPE == DEVICE_CHOICE::kNameGrid ? grid->NAMESTRING : "";
    // The two-answer chooser is left out on purpose: it has no row in kAsked, so checking it would
    // fail the lookup.
    const bool list = grid && grid->TYPE == DEVICE_CHOICE::kList && grid->FINISH == 0;
    g.act(a);
    // Looked up again, since the frame just played may have removed or replaced the instance.
    maker = w.first<DEVICE_VESSELMAKER>();
    if (makerLive && maker && maker->FINISH == 1) check(event, "a part");
    if (list && choiceBefore < 0 && global().choice >= 0) check(event, "an answer");
    grid = w.first<DEVICE_CHOICE>();
    // Only a longer name means a letter was taken; deleting or choosing END does not lengthen it.
    if (grid && grid->TYPE == DEVICE_CHOICE::kNameGrid && grid->NAMESTRING.size() > nameBefore.size())
      check(event, "a letter");
  }
  EXPECT_EQ(taken.size(), std::size(kAsked)) << "every chooser was answered";
  const GameState& s = global();
  EXPECT_EQ(std::vector<double>(s.flag.begin() + 900, s.flag.begin() + 903), a.parts);
  // Puts the flags back into asking order and undoes the fourth's form: answer 0 is stored as 1,
  // and 1 - 1 gives 0 again.
  EXPECT_EQ((std::vector<double>{s.flag[903], s.flag[904], s.flag[905], 1 - s.flag[909], s.flag[906], s.flag[907],
                                 s.flag[908]}),
            a.questions);
  EXPECT_EQ(introGlobals().name, a.vessel);
  EXPECT_EQ(s.truename, a.own);
}

// With 0 the pilot confirms at once. With 60 it first wants confirm at some frame n and presses it
// at n + 60, and it also presses on waiting pages before it looks at a chooser.
INSTANTIATE_TEST_SUITE_P(Cases, IntroPrompts,
                         ::testing::Values(ReadingCase{"QuickEnglish", "en", 0},
                                           ReadingCase{"ScriptPaceEnglish", "en", 20},
                                           ReadingCase{"SlowReaderEnglish", "en", 60},
                                           ReadingCase{"QuickJapanese", "ja", 0},
                                           ReadingCase{"SlowReaderJapanese", "ja", 60}),
                         [](const auto& p) { return std::string(p.param.name); });

// Every page names what the player named: no "~1" is left on a page.
class IntroNamedPages : public ::testing::TestWithParam<std::string> {};

TEST_P(IntroNamedPages, HaveTheNamesPutIn) {
  IntroGame g(GetParam());
  g.intoTheIntro();
  Answers a;
  a.vessel = GetParam() == "ja" ? "ひかり" : "GLIMMER";
  a.own = GetParam() == "ja" ? "あおい" : "KESTA";
  // Plays on past both names up to step 77, so that the farewell, which holds the player's own
  // name, is in the trace too.
  g.playWhile(a, [&] { return g.event() < 77; });
  std::map<std::string, std::string> text;
  for (const trace_test::Json& j : trace_test::traced(g.trace(), "page")) {
    const std::string key = j.value("key", ""), shownText = j.value("text", "");
    text[key] = shownText;
    // Any tilde fails, which covers other placeholder numbers besides "~1".
    EXPECT_EQ(shownText.find('~'), std::string::npos) << key << ": " << shownText;
  }
  // A page that was not shown gives an empty text from the map, in which the name is not found, so
  // a missing page fails here as well.
  EXPECT_NE(text["DEVICE_CONTACT_vessel_reply_0"].find(a.vessel), std::string::npos);
  EXPECT_NE(text["DEVICE_CONTACT_own_reply_0"].find(a.own), std::string::npos);
  EXPECT_NE(text["DEVICE_CONTACT_farewell_0"].find(a.own), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroNamedPages, ::testing::Values("en", "ja"),
                         [](const auto& p) { return std::string(p.param == "ja" ? "Japanese" : "English"); });

struct ReplyCase {
  const char* name;
  std::string vessel, own;
  std::vector<std::string> shownKeys;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class IntroReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(IntroReplies, FollowTheNames) {
  const ReplyCase& c = GetParam();
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  a.vessel = c.vessel;
  a.own = c.own;
  g.playWhile(a, [&] { return g.event() < 75; });
  // Only the listed pages are required; others may be shown besides them.
  for (const std::string& key : c.shownKeys) EXPECT_TRUE(shown(g, key)) << key;
  EXPECT_EQ(introGlobals().name, c.vessel) << "a special name stands as typed";
  EXPECT_EQ(global().truename, c.own);
}

// The last case types DAVA twice: as the vessel's name it draws the special reply, and as the
// player's own name the reply for two equal names. The minor case goes from its own page back to
// the ordinary own_reply_2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntroReplies,
    ::testing::Values(
        ReplyCase{"Ordinary",
                  "GLIMMER",
                  "KESTA",
                  {"DEVICE_CONTACT_vessel_reply_1", "DEVICE_CONTACT_own_reply_1", "DEVICE_CONTACT_own_reply_2"}},
        ReplyCase{"SpecialVesselMajorOwn",
                  "ZOVI",
                  "ZARED",
                  {"DEVICE_CONTACT_vessel_special_2", "DEVICE_CONTACT_own_major_1", "DEVICE_CONTACT_own_major_2"}},
        ReplyCase{"MinorOwn", "GLIMMER", "RIDUVO", {"DEVICE_CONTACT_own_minor_1", "DEVICE_CONTACT_own_reply_2"}},
        ReplyCase{"SameNameWinsOverSpecial",
                  "DAVA",
                  "DAVA",
                  {"DEVICE_CONTACT_vessel_special_1", "DEVICE_CONTACT_own_same_1", "DEVICE_CONTACT_own_same_2"}}),
    [](const auto& p) { return std::string(p.param.name); });

struct RestartPlayCase {
  const char* name;
  std::string vessel, own;
};
void PrintTo(const RestartPlayCase& c, std::ostream* os) { *os << c.name; }

class IntroRestart : public ::testing::TestWithParam<RestartPlayCase> {};

// The restart comes in the very frame the grid writes the name's last
// letter: the frame of the last confirm is the frame the game leaves the
// intro, and no frame ends with the whole name on the grid.
TEST_P(IntroRestart, ARestartNameRestartsAsSoonAsItIsTyped) {
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  a.vessel = GetParam().vessel;
  a.own = GetParam().own;
  // GLIMMER is the ordinary vessel name, so with it the player's own name causes the restart:
  // GLIMMER and VUDU give VUDU. With ZIVE and KESTA it is ZIVE, and the play ends before KESTA is
  // asked for.
  const std::string restartName = GetParam().vessel == "GLIMMER" ? a.own : a.vessel;
  bool seenWhole = false;
  g.playWhile(a, [&] {
    const auto* grid = g.game().world().first<DEVICE_CHOICE>();
    // Stays true once set, so a single frame ending with the whole name on the grid is enough to
    // fail the test.
    seenWhole = seenWhole || (grid && grid->NAMESTRING == restartName);
    return g.game().roomName() == "PLACE_CONTACT";
  });
  EXPECT_EQ(g.game().roomName(), "room_start");
  const auto rooms = trace_test::traced(g.trace(), "room");
  ASSERT_FALSE(rooms.empty());
  EXPECT_EQ(rooms.back().value("from", ""), "PLACE_CONTACT");
  EXPECT_FALSE(seenWhole) << "a frame ended with the restart name typed";
  const std::string script = g.inputScript();
  // The script's last press of z is the confirm on the last letter, as the play stops when the
  // room changes.
  const std::size_t lastConfirm = script.rfind(" z down");
  ASSERT_NE(lastConfirm, std::string::npos);
  // The line begins after the newline before it. If there is none, npos + 1 wraps to 0, the start
  // of the script. The text from there up to " z down" is the frame number.
  const std::size_t lineStart = script.rfind('\n', lastConfirm) + 1;
  EXPECT_EQ(rooms.back().value("frame", -1L), std::stol(script.substr(lineStart, lastConfirm - lineStart)))
      << "the frame of the last letter";
}

INSTANTIATE_TEST_SUITE_P(Cases, IntroRestart,
                         ::testing::Values(RestartPlayCase{"VesselGmdwig", "GMDWIG", "KESTA"},
                                           RestartPlayCase{"VesselZive", "ZIVE", "KESTA"},
                                           RestartPlayCase{"OwnVudu", "GLIMMER", "VUDU"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Intro, ANameTakenFromTheGridLosesLineBreaksAndNuls) {
  IntroGame g;
  g.intoTheIntro();
  Answers a;
  a.vessel = "AB";
  // Both must hold before the loop ends: the step has reached 67, where the vessel's name is
  // asked, and a chooser exists.
  g.playWhile(a, [&] { return !g.game().world().exists<DEVICE_CHOICE>() || g.event() < 67; });
  auto* grid = g.game().world().first<DEVICE_CHOICE>();
  ASSERT_NE(grid, nullptr);
  // The length is given because the string would otherwise end at the NUL: A, carriage return, B,
  // line feed and NUL make five.
  grid->NAMESTRING = std::string("A\rB\n\0", 5);
  g.step();
  EXPECT_EQ(introGlobals().name, "AB");
}

}  // namespace
}  // namespace korvanith::intro_test
