// The chapter save file: its exact layout on desktop and in the console
// container, numbers that read back bit for bit, and a reader that survives
// short, damaged and hostile files.
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/save_container.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_layout.hpp"
#include "save/save_file/save_reader.hpp"
#include "tests/game/save/save_fixture.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::gametest {
namespace {

using engine::PlatformKind;
using save_test::crlfLines;

// The expected lines borrow the engine's own number text, so the layout tests prove the place of a
// value and not its spelling. The spelling is pinned by the literal strings in
// NumbersAreTheShortestTextThatReadsBackTheSameDouble.
std::string num(double v) { return engine::asString(engine::Value(v)); }

// Every saved value of the state made different from every other, so that a
// value in the wrong place shows.
void fillDistinct(GameState& g) {
  // The numbers run 1.25, 2.25, 3.25 and so on. The quarter has an exact binary form, so
  // comparisons carry no rounding. Order matters: the party takes the first three and `gold` the
  // fourth, 4.25, which the short-file test expects. A new value filled before `gold` would break
  // that test.
  double next = 1;
  auto n = [&] { return next++ + 0.25; };
  g.truename = "Dava";
  for (std::size_t k = 0; k < 6; ++k) g.othername[k] = "other" + std::to_string(k);
  for (double& c : g.char_) c = n();
  for (double* v : {&g.gold, &g.xp, &g.lv, &g.inv, &g.invc, &g.darkzone}) *v = n();
  for (auto* stat : {&g.hp, &g.maxhp, &g.at, &g.df, &g.mag, &g.guts, &g.charweapon, &g.chararmor1, &g.chararmor2})
    for (double& v : *stat) v = n();
  for (std::size_t i = 0; i < kHeroCount; ++i) g.weaponstyle[i] = "style" + std::to_string(i);
  // The grids are filled one whole grid after another, while the file goes hero by hero and item
  // by item. A writer that swapped the two orders would therefore put visibly different numbers on
  // the lines.
  for (auto* grid : {&g.itemat, &g.itemdf, &g.itemmag, &g.itembolts, &g.itemgrazeamt, &g.itemgrazesize,
                     &g.itemboltspeed, &g.itemspecial})
    for (auto& row : *grid)
      for (double& v : row) v = n();
  for (auto& row : g.spell)
    for (double& v : row) v = n();
  for (double* v : {&g.boltspeed, &g.grazeamt, &g.grazesize, &g.tension, &g.maxtension}) *v = n();
  for (auto* list : {&g.item, &g.keyitem, &g.weapon, &g.armor})
    for (double& v : *list) v = n();
  for (double* v : {&g.lweapon, &g.larmor, &g.lxp, &g.llv, &g.lgold, &g.lhp, &g.lmaxhp, &g.lat, &g.ldf,
                    &g.lwstrength, &g.ladef})
    *v = n();
  for (std::size_t i = 0; i < 8; ++i) {
    g.litem[i] = n();
    g.phone[i] = n();
  }
  for (double& f : g.flag) f = n();
  g.flag[15] = 0.85;  // a fraction that has no short binary form
  g.plot = n();
  // The room and the time are whole numbers, so the file must show them without a fraction. The
  // console test looks for the time as the literal "108000".
  g.currentroom = 10326;
  g.time = 108000;
}

// The desktop file as it must be, built straight from the order of the
// values, apart from the writer's own walk.
std::vector<std::string> expectedDesktopLines(const GameState& g) {
  std::vector<std::string> l;
  l.push_back(g.truename);
  for (std::size_t k = 0; k < 6; ++k) l.push_back(g.othername[k]);
  for (double c : g.char_) l.push_back(num(c));
  for (double v : {g.gold, g.xp, g.lv, g.inv, g.invc, g.darkzone}) l.push_back(num(v));
  // One block for each hero: nine stats, the style name, eight numbers for each of four item
  // places, then the spells. The blocks are not grouped by stat, so hero 1's hp comes after hero
  // 0's last spell.
  for (std::size_t i = 0; i < 4; ++i) {
    for (double v : {g.hp[i], g.maxhp[i], g.at[i], g.df[i], g.mag[i], g.guts[i], g.charweapon[i], g.chararmor1[i],
                     g.chararmor2[i]})
      l.push_back(num(v));
    l.push_back(g.weaponstyle[i]);
    for (std::size_t q = 0; q < 4; ++q) {
      for (double v : {g.itemat[i][q], g.itemdf[i][q], g.itemmag[i][q], g.itembolts[i][q], g.itemgrazeamt[i][q],
                       g.itemgrazesize[i][q], g.itemboltspeed[i][q], g.itemspecial[i][q]})
        l.push_back(num(v));
    }
    for (double s : g.spell[i]) l.push_back(num(s));
  }
  for (double v : {g.boltspeed, g.grazeamt, g.grazesize}) l.push_back(num(v));
  // The four lists are interleaved by index: item 0, key item 0, weapon 0, armor 0, then item 1.
  // That gives 13 rounds of four lines.
  for (std::size_t j = 0; j < 13; ++j)
    for (double v : {g.item[j], g.keyitem[j], g.weapon[j], g.armor[j]}) l.push_back(num(v));
  // The tension pair comes after the item lists, apart from the other battle numbers that
  // fillDistinct sets together with it.
  l.push_back(num(g.tension));
  l.push_back(num(g.maxtension));
  for (double v : {g.lweapon, g.larmor, g.lxp, g.llv, g.lgold, g.lhp, g.lmaxhp, g.lat, g.ldf, g.lwstrength, g.ladef})
    l.push_back(num(v));
  for (std::size_t i = 0; i < 8; ++i) {
    l.push_back(num(g.litem[i]));
    l.push_back(num(g.phone[i]));
  }
  for (double f : g.flag) l.push_back(num(f));
  for (double v : {g.plot, g.currentroom, g.time}) l.push_back(num(v));
  return l;
}

// Each test makes a game on a platform, sets the global state, saves it with scr_saveprocess, and
// reads it back through readFresh. Desktop tests look at the file in the temporary folder, console
// tests at the container's entry, which is held in memory.
class SaveFile : public SaveFixture {
 protected:
  void desktop() { makeGame(PlatformKind::Desktop); }
  void console(PlatformKind kind = PlatformKind::Switch) {
    makeGame(kind);
    // Puts an empty container in place at once, so a test can save and read entries without
    // running frames to wait for a platform reply.
    saveContainer().savedata.emplace();
  }
  // A fresh game and state on `kind`.
  void use(PlatformKind kind) {
    // Clears the container before console() fills it, so entries from the platform tried before
    // cannot be read in this pass.
    saveContainer().reset();
    if (engine::isConsole(kind)) console(kind);
    else desktop();
    resetGameState();
  }
  std::string entry(const std::string& name) { return saveContainer().savedata->at(name); }
  // A new game's state, then `name` read over it.
  SaveReadReport readFresh(const std::string& name) {
    // Starting from new-game values means a value missing from the file shows up as its default,
    // and a round trip cannot pass on what the state held before the read. The state object is
    // replaced, so references taken from global() earlier must not be used afterwards.
    resetGameState();
    scr_gamestart();
    return readSaveFile(name, global());
  }
  int logged(const std::string& part) const {
    int n = 0;
    // A line counts once, however often it holds the text. The log keeps growing within a test, so
    // a test that wants an exact count for each platform has to clear it first.
    for (const auto& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(SaveFile, DesktopFileIsTheLayoutLineForLineWithCrLfBetweenValues) {
  desktop();
  resetGameState();
  fillDistinct(global());
  scr_saveprocess(1);
  const std::string text = fileText("filech1_1");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");  // no line end after `time`
  // The first line feed must sit right after the first carriage return. Text without any line
  // break fails too, as npos + 1 wraps to 0.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  const std::vector<std::string> lines = crlfLines(text);
  EXPECT_EQ(lines.size(), kDesktopSaveLines);
  EXPECT_EQ(lines, expectedDesktopLines(global()));
  // crlfLines splits only at the full pair, so a lone carriage return or line feed would stay
  // inside a line and be caught here.
  for (const auto& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST_F(SaveFile, EveryValueComesBackOnDesktopAndOnConsoles) {
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Switch, PlatformKind::PS4, PlatformKind::PS5}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    use(kind);
    fillDistinct(global());
    // Here the list serves as a flat picture of the state, on consoles too, where the file itself
    // has another layout. It is taken before readFresh replaces the state.
    const std::vector<std::string> saved = expectedDesktopLines(global());
    scr_saveprocess(0);
    const SaveReadReport report = readFresh("filech1_0");
    EXPECT_TRUE(report.found);
    EXPECT_EQ(report.lines, report.expected_lines);
    EXPECT_EQ(report.bad_values, 0u);
    EXPECT_EQ(expectedDesktopLines(global()), saved);  // the last cell of every list included
    EXPECT_EQ(global().flag[15], 0.85);
  }
}

TEST_F(SaveFile, ConsoleEntryHoldsOneListALineIn223Lines) {
  console();
  resetGameState();
  fillDistinct(global());
  scr_saveprocess(2);
  const std::vector<std::string> lines = crlfLines(entry("filech1_2"));
  ASSERT_EQ(lines.size(), kConsoleSaveLines);
  EXPECT_EQ(lines[0], "Dava");
  EXPECT_EQ(lines[1].front(), '[');  // othername as one list
  EXPECT_EQ(lines[219].front(), '[');  // the flags
  EXPECT_EQ(lines[222], "108000");
  EXPECT_FALSE(fileExists("filech1_2"));  // only the entry changed
}

TEST_F(SaveFile, NumbersAreTheShortestTextThatReadsBackTheSameDouble) {
  desktop();
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0, "0"}, {1800, "1800"}, {-3, "-3"}, {0.85, "0.85"}, {0.1 + 0.2, "0.30000000000000004"},
                        {1e21, "1e+21"}, {0.6, "0.6"}, {1.0 / 3, "0.3333333333333333"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resetGameState();  // (a new state object: no reference to the old one is kept)
    global().time = c.value;
    scr_saveprocess(0);
    // `time` is the last value of the layout, so its text is found at the end without counting
    // lines.
    EXPECT_EQ(crlfLines(fileText("filech1_0")).back(), c.text);
    readFresh("filech1_0");
    EXPECT_EQ(global().time, c.value);
  }
}

struct Spelling {
  const char* name;
  const char* line;
  bool number;  // false: not a number, the new-game value stays
  double read;
};
// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const Spelling& s, std::ostream* os) { *os << s.name; }

// Takes only the parameter interface, because SaveFile already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class SaveFileSpellings : public SaveFile, public ::testing::WithParamInterface<Spelling> {};

TEST_P(SaveFileSpellings, TheReaderTakesAnyNumericSpelling) {
  const Spelling& c = GetParam();
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::PS5}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    use(kind);
    // Saved as 4 because the new-game value is 0: a rejected line must give 0, and a 4 would mean
    // the edited text was not the one read.
    global().gold = 4;
    scr_saveprocess(0);
    // `gold` follows the names and the party.
    const std::size_t goldLine = engine::isConsole(kind) ? 5 : 10;
    std::string text = engine::isConsole(kind) ? entry("filech1_0") : fileText("filech1_0");
    std::vector<std::string> lines = crlfLines(text);
    ASSERT_EQ(lines[goldLine], "4");
    lines[goldLine] = c.line;
    text.clear();
    // Joins with a line end between values and none after the last, as the writer does. The "12\r"
    // case becomes "12\r\r\n", which still splits into one line with a carriage return left on it.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    if (engine::isConsole(kind)) saveContainer().savedata->at("filech1_0") = text;
    else writeFile("filech1_0", text);
    const SaveReadReport report = readFresh("filech1_0");
    EXPECT_EQ(global().gold, c.number ? c.read : 0);
    EXPECT_EQ(report.bad_values, c.number ? 0u : 1u);
    // A line that is no number still uses up its place, so the values after it do not shift.
    EXPECT_EQ(report.lines, report.expected_lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SaveFileSpellings,
                         ::testing::Values(Spelling{"Plain", "12", true, 12}, Spelling{"Decimal", "12.5", true, 12.5},
                                           Spelling{"Exponent", "1.25e1", true, 12.5}, Spelling{"Plus", "+12", true, 12},
                                           Spelling{"Blanks", "  12\t", true, 12}, Spelling{"TrailingCr", "12\r", true, 12},
                                           Spelling{"LeadingDot", ".5", true, 0.5}, Spelling{"Negative", "-7", true, -7},
                                           Spelling{"Word", "gold", false, 0}, Spelling{"Tail", "12abc", false, 0},
                                           Spelling{"Empty", "", false, 0}, Spelling{"Infinite", "inf", false, 0},
                                           Spelling{"NotANumber", "nan", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaveFile, AShortFileKeepsNewGameValuesForWhatIsMissingAndSaysHowLongItWas) {
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Switch}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    // Both passes write to the same log, and the check at the end wants exactly one message for
    // each platform.
    log.clear();
    use(kind);
    fillDistinct(global());
    scr_saveprocess(0);
    const std::string full = engine::isConsole(kind) ? entry("filech1_0") : fileText("filech1_0");
    // Cut in the middle of the hero blocks: names, party and money survive.
    std::string cut;
    std::size_t pos = 0;
    for (int line = 0; line < 30; ++line) pos = full.find("\r\n", pos) + 2;
    cut = full.substr(0, pos);
    if (engine::isConsole(kind)) saveContainer().savedata->at("filech1_0") = cut;
    else writeFile("filech1_0", cut);

    const SaveReadReport report = readFresh("filech1_0");
    EXPECT_EQ(report.lines, 30u);
    EXPECT_EQ(global().truename, "Dava");
    EXPECT_EQ(global().gold, 4.25);  // the fourth number fillDistinct gave
    EXPECT_EQ(global().maxtension, 250);  // new-game values from there on
    EXPECT_EQ(global().flag[16], 0.85);
    EXPECT_EQ(global().time, 0);
    EXPECT_EQ(logged("has 30 of the"), 1);
  }
}

TEST_F(SaveFile, GarbageEmptyAndHugeLinesNeverBreakTheReader) {
  desktop();
  const std::string garbage[] = {
      std::string("\x00\xff\xfe\r\r\n\n\x01", 8), "", "\r\n\r\n\r\n", std::string(100000, 'x'),
      "[1,2,3]\r\n{\"a\":1}\r\n-\r\n1e99999\r\n"};
  // The first text is given its length because it begins with a NUL, which would otherwise end it
  // at once. Whatever the damage, the file counts as found, and values far down the layout keep
  // their new-game numbers.
  for (const std::string& text : garbage) {
    writeFile("filech1_0", text);
    const SaveReadReport report = readFresh("filech1_0");
    EXPECT_TRUE(report.found);
    EXPECT_LE(report.lines, report.expected_lines);
    EXPECT_EQ(global().maxtension, 250);
    EXPECT_EQ(global().flag[17], 0.6);
  }
  console();
  // The second line is a list that never closes. It must be logged and leave the other names at
  // their new-game values, while the name before it is still read and all four lines are counted.
  saveContainer().savedata->insert_or_assign("filech1_0", "Dava\r\n[\"broken\r\n1\r\n{}\r\n");
  const SaveReadReport report = readFresh("filech1_0");
  EXPECT_EQ(global().truename, "Dava");
  EXPECT_EQ(global().othername[0], "");
  EXPECT_GE(logged("list line"), 1);
  EXPECT_EQ(report.lines, 4u);
}

TEST_F(SaveFile, LineBreaksAndNulInNamesCannotShiftTheLayout) {
  for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::PS4}) {
    SCOPED_TRACE(std::string(engine::platformKindName(kind)));
    use(kind);
    // The length of 8 keeps the NUL and what follows it in the string. The breaks and the NUL are
    // dropped, not replaced by blanks, so the name reads back as "Dava".
    global().truename = std::string("Da\r\nv\0a\n", 8);
    global().othername[3] = "two\nlines";
    global().weaponstyle[2] = "cut\rhere";
    global().time = 77;
    scr_saveprocess(0);
    const std::string text = engine::isConsole(kind) ? entry("filech1_0") : fileText("filech1_0");
    EXPECT_EQ(crlfLines(text).size(), engine::isConsole(kind) ? kConsoleSaveLines : kDesktopSaveLines);
    readFresh("filech1_0");
    EXPECT_EQ(global().truename, "Dava");
    EXPECT_EQ(global().othername[3], "twolines");
    EXPECT_EQ(global().weaponstyle[2], "cuthere");
    // `time` stands last, so one extra line from any of the names would put another value in its
    // place.
    EXPECT_EQ(global().time, 77);
  }
}

}  // namespace
}  // namespace korvanith::gametest
