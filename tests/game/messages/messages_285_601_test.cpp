// Every message from 285 to 601, each answer and each state it reads: the
// pages and labels it writes, how its shown pages end, and what it changes.
// The scene objects these messages move on are not in this build yet, so
// their writes are seen in the log line that names the write as lost; when
// a scene lands, its case reads the scene's field instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogue/messages/message_patterns.hpp"
#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "rooms/oneoff/obj_npc_hammerguy.hpp"
#include "rooms/oneoff/obj_shortcut_door.hpp"
#include "story/castle/elevator/obj_elevatorcontroller.hpp"
#include "story/field/story_road.hpp"
#include "story/field/bakesale/obj_dadodibakesale_event.hpp"
#include "story/light/bedroom/obj_davaroom.hpp"
#include "story/light/town/town_scenes.hpp"
#include "tests/game/messages/message_pages.hpp"
#include "tests/game/messages/row_step.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith::message_test {
namespace {

using party_test::PartyGame;

// A row with one answer and one state: the pages and labels it writes, how
// its pages end, and what it changes.
struct MessageCase {
  // Joined with the language to make the test's name, "m285" giving "m285_en" and "m285_ja".
  // Googletest wants such names unique and made of letters, digits and underscores, so a new row
  // needs a name of its own without spaces or dashes.
  std::string name;
  // Goes to runMessage together with `choice`, so the two fields say which message runs and under
  // which standing answer.
  double number = 0;
  // Counts from 0, so the first option is 0 and the fourth is 3. Rows for messages that ask or
  // just speak pass -1, which stands for no answer.
  double choice = -1;
  // Runs once the game has stepped and the language is set, but before the sign and the room
  // character are placed, so it can set state and create scenes but can't look those two up. Null
  // means the message meets the state of a fresh game.
  RowStep<GameState&> before;
  int pages = 0;           // entries 0 .. pages - 1 written, none after
  int labels = kNoLabels;  // labels written, or none
  // Runs after the message and after the page checks. It gets the game as well as the state,
  // because some effects show in a scene object or in the log rather than in GameState. Null
  // leaves the row to its page and label counts.
  RowStep<GameState&, PartyGame&> check;
  // How the shown pages end; none: in a question of as many options as
  // labels, or closing where there are none.
  std::optional<Ends> ends = std::nullopt;
};

// Shown by name in the test's output.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// True while a voice of the sound plays.
bool playing(const std::string& sound) {
  // Without an audio engine the answer is false, not a failure of its own.
  engine::Audio* audio = gameAudio();
  return audio && audio->isPlaying(SoundRef(sound).soundIndex());
}

// Counts the cells that hold `id` among the first 12, so a row can tell one copy from two and not
// just present from absent. The list must have at least 12 cells, since the end of the range is
// not checked.
template <typename List>
int held(const List& list, double id) {
  return static_cast<int>(std::count_if(list.begin(), list.begin() + 12, [id](double v) { return v == id; }));
}
// Overwrites the first `cells` entries and leaves the later ones alone; the caller keeps the count
// within the list. Rows use it to leave no room: 12 cells for items and armor, 8 for the phone.
template <typename List>
void fill(List& list, std::size_t cells, double id) {
  for (std::size_t i = 0; i < cells; ++i) list[i] = id;
}
// Looks the key up in the language that is set at the moment of the call, so one row serves both
// languages. Call it inside a `check`, not while the rows are being built: the table is made
// before any test's game exists and before its language is chosen.
std::string text(const char* key) { return scr_zq_get_lang_string(key); }
// The bedroom's scene as the bed's questions find it: idle after the morning.
void bedroomAfterTheMorning(GameState& g) {
  // The plot is written first, so the scene is created with it already in place.
  g.plot = 1;
  engine::Game::current().world().create<obj_davaroom>(0, 0);
}
// The -1 for a missing bedroom matches none of the values the rows expect (0, 50 and 100), so a
// row that expects an idle bedroom at 0 also proves that the bedroom is there.
double bedroomStep(PartyGame& game) {
  const obj_davaroom* bedroom = game.game().world().first<obj_davaroom>();
  return bedroom ? bedroom->con : -1;
}
// The log names a scene write that this build cannot deliver, e.g. "obj_no_such_scene" and "con = 50".
bool wrote(PartyGame& game, const std::string& object, const std::string& what) {
  // `what` may be just the start of the write: "con" finds a lost write of any value to con, while
  // "con = 20" finds that value. A false result says only that no such line was logged, so rows
  // that need the value itself read the object's field.
  return game.logLines(object + " is not in this build; " + what) > 0;
}
// Hands back a reference, so the same call sets a flag in `before` and reads it in `check`.
double& flag(GameState& g, std::size_t index) { return g.flag[index]; }
// An elevator cab at `floor`, past its first ride, for the panel's answers to ride.
void placeCab(GameState& g, double floor) {
  // Plot and stop are both set before the cab is created, so that it starts out with them and not
  // with the values of a fresh game.
  g.plot = story::kFirstElevatorRide;
  g.flag[flags::kElevatorStop] = floor;
  engine::Game::current().world().create<obj_elevatorcontroller>(0, 0);
}
// Null when no cab was placed; the rows assert on it before they read a field.
const obj_elevatorcontroller* cabOf() { return engine::Game::current().world().first<obj_elevatorcontroller>(); }
// The bathroom's town controller whose `con` the toilet's answer sets.
void placeTownEvent() { engine::Game::current().world().create<obj_town_event>(0, 0); }
// The hammer character whose `con` the answers of message 316 set.
void placeHammer() { engine::Game::current().world().create<obj_npc_hammerguy>(0, 0); }
// The bake sale's scene, which a paid bun sets running.
void placeBakeSale() { engine::Game::current().world().create<obj_dadodibakesale_event>(1000, 160); }
// The first instance of a room object the test placed.
engine::Instance* firstOf(PartyGame& game, const std::string& object) {
  // Goes through the instances by object name, so a row can find an object without naming its C++
  // type. The visit runs on after a match, and the test of `found` is what keeps the first one.
  // Null when there is none.
  engine::Instance* found = nullptr;
  game.game().world().with<engine::Instance>([&](engine::Instance& i) {
    if (!found && i.objectName() == object) found = &i;
  });
  return found;
}
// A missing hammer and an instance of another type both end as a null cast and give -1. A row that
// expects 0 therefore needs a hammer that exists and was left alone.
double hammerCon(PartyGame& game) {
  auto* hammer = dynamic_cast<obj_npc_hammerguy*>(firstOf(game, "obj_npc_hammerguy"));
  return hammer ? hammer->con : -1;
}
// A missing object or field is recorded as a failure with both names, and -1 comes back in place
// of a read through null, so the rest of the row's checks still run.
double fieldOf(PartyGame& game, const std::string& object, const std::string& field) {
  engine::Instance* i = firstOf(game, object);
  const double* value = i ? engine::numberField(*i, field) : nullptr;
  EXPECT_NE(value, nullptr) << object << " shows no " << field;
  return value ? *value : -1;
}

// Builds the whole table. Each row lists its values in the order of MessageCase: name, number,
// choice, before, pages, labels, check and, where needed, ends. A question is mostly followed by
// the number that takes its answer: 285 asks with four labels, and 286 is run with answers 0 to 3.
// Rows share no state, so one that needs an earlier talk or purchase sets its flags itself.
std::vector<MessageCase> cases() {
  using G = GameState;
  using P = PartyGame;
  std::vector<MessageCase> c;
  // ---- the teacher in the alley
  c.push_back({"m285", 285, -1, nullptr, 3, 4, nullptr});
  // With no check given, the page count is what tells the answers of 286 apart: 9, 7, 22 and 3
  // pages for answers 0 to 3. Changing the length of one branch means changing its number here.
  c.push_back({"m286_homework", 286, 0, nullptr, 9, kNoLabels, nullptr});
  c.push_back({"m286_zared", 286, 1, nullptr, 7, kNoLabels, nullptr});
  c.push_back({"m286_hobby", 286, 2, nullptr, 22, kNoLabels, nullptr});
  c.push_back({"m286_nothing", 286, 3, nullptr, 3, kNoLabels, nullptr});
  // ---- the prison
  c.push_back({"m290", 290, -1, nullptr, 2, 3, [](G& g, P&) { EXPECT_EQ(g.msg[1], " "); }});
  for (int i = 0; i < 3; ++i) {
    // The answer picks the user event two higher: 0 goes with event 2, 1 with event 3 and 2 with
    // event 4. The index is captured by value because the row runs long after this loop has ended.
    c.push_back(
        {"m291_choice" + std::to_string(i), 291, static_cast<double>(i), nullptr, 1, kNoLabels, [i](G& g, P& game) {
           // The comparison is exact and the blank before the signs belongs to the text; messages
           // 356, 436 and 441 write "%%" without one.
           EXPECT_EQ(g.msg[0], " %%");
           // The lock is in this build: the answer reaches every lock in the room
           // (tests/game/puzzles/suit_lock_test.cpp enters suits this way).
           EXPECT_FALSE(wrote(game, "obj_suitspuzz", "user event " + std::to_string(i + 2)));
         }});
  }
  // Both rows of 295 have four pages and two labels, so the counts can't show whether the flag for
  // the used bed was read. The first page does: text 0 on a fresh bed, text 3 on a used one.
  c.push_back({"m295", 295, -1, nullptr, 4, 2, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_295_0")); }});
  c.push_back({"m295_bed_used", 295, -1, [](G& g) { flag(g, flags::kPrisonBedUsed) = 1; }, 4, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_295_3")); }});
  // Three members with different hit points make a wrong target visible. hp[1] must rise from 1 to
  // its maximum, while 5 and 6 must stay as they were.
  c.push_back({"m296_rest_only_dava", 296, 0,
               [](G& g) {
                 g.char_ = {1, 2, 3};
                 g.hp[1] = 1;
                 g.hp[2] = 5;
                 g.hp[3] = 6;
               },
               2, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.hp[1], g.maxhp[1]);
                 EXPECT_EQ(g.hp[2], 5);
                 EXPECT_EQ(g.hp[3], 6);
                 EXPECT_EQ(flag(g, flags::kPrisonBedUsed), 1);
                 EXPECT_TRUE(playing(kHealingSound));
               }});
  // Starting hp[1] at 1 gives the refusal something to leave alone; at full health a wrongly given
  // rest would not show. The bed's flag stays 0 as well, so message 295 keeps its first text.
  c.push_back({"m296_no", 296, 1, [](G& g) { g.hp[1] = 1; }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.hp[1], 1);
                 EXPECT_EQ(flag(g, flags::kPrisonBedUsed), 0);
               }});
  c.push_back({"m300", 300, -1, nullptr, 4, 2, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_300_0")); }});
  // Again the counts are the same with and without the flag, and the first page carries the
  // difference.
  c.push_back({"m300_taken", 300, -1, [](G& g) { flag(g, flags::kShackleTaken) = 1; }, 4, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_300_3")); }});
  c.push_back({"m301_take", 301, 0, nullptr, 1, kNoLabels, [](G& g, P& game) {
                 EXPECT_EQ(held(g.armor, 5), 1);
                 EXPECT_EQ(flag(g, flags::kShackleTaken), 1);
                 // The test body asserts that this sign was placed before the message runs, and
                 // the rows of 301 lean on that when they use the pointer directly. If that
                 // placing is dropped, these reads go through null.
                 EXPECT_EQ(firstOf(game, "obj_npc_sign")->image_index, 1) << "the shackle shows it is taken";
               }});
  // Twelve pieces of armor 1 leave no free cell. Taking must then change nothing: no armor 5, no
  // flag and the sign's first picture, so that the shackle can still be taken later.
  c.push_back({"m301_no_room", 301, 0, [](G& g) { fill(g.armor, 12, 1); }, 1, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(held(g.armor, 5), 0);
                 EXPECT_EQ(flag(g, flags::kShackleTaken), 0);
                 EXPECT_EQ(g.msg[0], text("scr_text_301_0"));
                 EXPECT_EQ(firstOf(game, "obj_npc_sign")->image_index, 0);
               }});
  c.push_back({"m301_leave", 301, 1, nullptr, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(held(g.armor, 5), 0); }});
  c.push_back({"m305", 305, -1, nullptr, 6, 2, nullptr});
  // Runs answer 1 alone, as the row for 311 runs answer 0 alone; the other answer is named but not
  // played.
  c.push_back({"m306_either_answer", 306, 1, nullptr, 3, kNoLabels, nullptr});
  c.push_back({"m310", 310, -1, nullptr, 5, 2, nullptr});
  c.push_back({"m311_either_answer", 311, 0, nullptr, 2, kNoLabels, nullptr});
  // ---- the hammer character
  c.push_back({"m315", 315, -1, nullptr, 3, 3, nullptr});
  // Key item 3 is held beside the pieces 4, 6 and 7 because by itself it leads to the tart, as the
  // next row shows. Holding both kinds proves which branch is tried first: con 50 for the key, not
  // 30 for the tart.
  c.push_back({"m316_key_pieces", 316, 0,
               [](G& g) {
                 placeHammer();
                 g.keyitem[0] = 4;
                 g.keyitem[1] = 6;
                 g.keyitem[2] = 7;
                 g.keyitem[3] = 3;
               },
               2, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(hammerCon(game), 50);
                 EXPECT_EQ(held(g.item, 6), 0) << "the key takes precedence over the tart";
               }});
  c.push_back({"m316_tart", 316, 0,
               [](G& g) {
                 placeHammer();
                 g.keyitem[0] = 3;
               },
               2, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(held(g.item, 6), 1);
                 EXPECT_EQ(held(g.keyitem, 3), 1) << "the hammer takes the tart after the box";
                 EXPECT_EQ(hammerCon(game), 30);
               }});
  // Two pages are written here as in the row where the tart is handed over, so the count can't
  // tell them apart. Page 316_4 and a con still at 0 do: with twelve cells full, the hammer must
  // not go on to con 30.
  c.push_back({"m316_tart_no_room", 316, 0,
               [](G& g) {
                 placeHammer();
                 g.keyitem[0] = 3;
                 fill(g.item, 12, 1);
               },
               2, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(held(g.item, 6), 0);
                 EXPECT_EQ(g.msg[0], text("scr_text_316_4"));
                 EXPECT_EQ(hammerCon(game), 0);
               }});
  // The hammer is placed although it should do nothing, since hammerCon gives -1 without one and
  // the expected 0 would fail.
  c.push_back({"m316_nothing_to_mend", 316, 0, [](G&) { placeHammer(); }, 4, kNoLabels,
               [](G&, P& game) { EXPECT_EQ(hammerCon(game), 0); }});
  c.push_back({"m316_leave", 316, 1, nullptr, 1, kNoLabels, nullptr});
  c.push_back({"m316_heal", 316, 2, [](G&) { placeHammer(); }, 2, kNoLabels,
               [](G&, P& game) { EXPECT_EQ(hammerCon(game), 10); }});
  // ---- the forest's stands
  c.push_back({"m325", 325, -1, nullptr, 4, 2, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_325_0")); }});
  // Item 13 is what message 326 sells, so this row asks again with the purchase already in the
  // list.
  c.push_back({"m325_holding_milk", 325, -1, [](G& g) { g.item[0] = 13; }, 4, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_325_3")); }});
  // The price is 40, and this row and the next stand on its two sides: 40 gold buys and leaves 0,
  // 39 buys nothing and stays 39.
  c.push_back({"m326_exactly_40", 326, 0, [](G& g) { g.gold = 40; }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 0);
                 EXPECT_EQ(held(g.item, 13), 1);
               }});
  c.push_back({"m326_39_gold", 326, 0, [](G& g) { g.gold = 39; }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 39);
                 EXPECT_EQ(held(g.item, 13), 0);
                 EXPECT_EQ(g.msg[0], text("scr_text_326_2"));
               }});
  // 100 gold is more than enough, so the full list is the one thing that can refuse. The gold must
  // stay whole, and the count of twelve shows that no item was overwritten to make room.
  c.push_back({"m326_no_room", 326, 0,
               [](G& g) {
                 g.gold = 100;
                 fill(g.item, 12, 1);
               },
               1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 100);
                 EXPECT_EQ(held(g.item, 1), 12);
                 EXPECT_EQ(g.msg[0], text("scr_text_326_1"));
               }});
  c.push_back({"m326_no", 326, 1, [](G& g) { g.gold = 100; }, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(g.gold, 100); }});
  c.push_back({"m327", 327, -1, nullptr, 3, 2, nullptr});
  // Starting from 45 shows that the price is taken off and the purse is not just emptied: 45 - 40
  // = 5.
  c.push_back({"m328_buy", 328, 0, [](G& g) { g.gold = 45; }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 5);
                 EXPECT_EQ(held(g.item, 12), 1);
               }});
  c.push_back({"m328_no_room", 328, 0,
               [](G& g) {
                 g.gold = 45;
                 fill(g.item, 12, 1);
               },
               1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 45);
                 EXPECT_EQ(g.msg[0], text("scr_text_328_1"));
               }});
  c.push_back({"m328_39_gold", 328, 0, [](G& g) { g.gold = 39; }, 1, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_328_2")); }});
  c.push_back({"m328_no", 328, 1, nullptr, 1, kNoLabels, nullptr});
  // ---- Dadodi's bake sale
  c.push_back({"m330", 330, -1, nullptr, 8, 2, [](G& g, P&) {
                 // The message sets the style, portrait and expression itself. Message 331 then
                 // leaves other values behind depending on its branch, which is how its rows can
                 // see who speaks last.
                 EXPECT_EQ(g.typer, 32);
                 EXPECT_EQ(g.fc, 5);
                 EXPECT_EQ(g.fe, 2);
               }});
  // Exactly the price is held, so the gold ends at 0. The scene has to be placed beforehand,
  // because the message starts it by setting its con to 10.
  c.push_back({"m331_buy", 331, 0,
               [](G& g) {
                 g.gold = 40;
                 placeBakeSale();
               },
               7, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 0);
                 EXPECT_EQ(held(g.item, 9), 1);
                 EXPECT_EQ(g.typer, 30);
                 EXPECT_EQ(g.fc, 1);
                 EXPECT_EQ(g.fe, 1);
                 EXPECT_EQ(sceneField("obj_dadodibakesale_event", "con"), 10);
               }});
  // Unlike the stands of 326 and 328, this sale keeps the money when there is no room: 100 - 40 =
  // 60 gold and no item 9. The scene still runs, since con becomes 10 just as with a bun handed
  // over, but there are 12 pages in place of 7.
  c.push_back({"m331_no_room_still_paid", 331, 0,
               [](G& g) {
                 g.gold = 100;
                 fill(g.item, 12, 1);
                 placeBakeSale();
               },
               12, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 60);
                 EXPECT_EQ(held(g.item, 9), 0);
                 EXPECT_EQ(g.typer, 6);
                 EXPECT_EQ(g.fc, 0);
                 EXPECT_EQ(sceneField("obj_dadodibakesale_event", "con"), 10);
               }});
  // One gold short: nothing is paid or handed over, and the expression ends at 6.
  c.push_back({"m331_39_gold", 331, 0, [](G& g) { g.gold = 39; }, 5, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(g.gold, 39);
                 EXPECT_EQ(held(g.item, 9), 0);
                 EXPECT_EQ(g.fe, 6);
                 EXPECT_FALSE(wrote(game, "obj_dadodibakesale_event", "con"));
               }});
  c.push_back({"m331_no", 331, 1, [](G& g) { g.gold = 100; }, 5, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.gold, 100);
                 EXPECT_EQ(g.fc, 5);
               }});
  // ---- the town
  c.push_back({"m335_first", 335, -1, nullptr, 8, 4, [](G& g, P&) {
                 EXPECT_EQ(g.fc, 9);
                 EXPECT_EQ(g.fe, 2);
                 EXPECT_EQ(flag(g, flags::kTownSouthTalked), 1);
                 EXPECT_EQ(g.msg[0], text("scr_text_335_0"));
               }});
  // Begins with the flag at 1, the value the row before sees written. Pages and labels are the
  // same for both talks, so the expression and the first page tell them apart.
  c.push_back({"m335_again", 335, -1, [](G& g) { flag(g, flags::kTownSouthTalked) = 1; }, 8, 4,
               [](G& g, P&) {
                 EXPECT_EQ(g.fe, 1);
                 EXPECT_EQ(g.msg[0], text("scr_text_335_8"));
               }});
  // Page counts in the order of the answers, so pages336[3] = 3 belongs to answer 3. The tables
  // for 341, 372 and 387 are read the same way.
  const int pages336[] = {5, 4, 4, 3};
  for (int i = 0; i < 4; ++i)
    c.push_back(
        {"m336_choice" + std::to_string(i), 336, static_cast<double>(i), nullptr, pages336[i], kNoLabels, nullptr});
  // The first talk is met with the flag at 1, not 0, and moves it to 2; the next row starts from
  // that 2 and gets the other greeting.
  c.push_back({"m340_first", 340, -1, [](G& g) { flag(g, flags::kMascotTalked) = 1; }, 3, 4,
               [](G& g, P&) {
                 EXPECT_EQ(g.fc, 19);
                 EXPECT_EQ(g.fe, 0);
                 EXPECT_EQ(g.msg[0], text("scr_text_340_0"));
                 EXPECT_EQ(flag(g, flags::kMascotTalked), 2);
               }});
  c.push_back({"m340_again", 340, -1, [](G& g) { flag(g, flags::kMascotTalked) = 2; }, 3, 4,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_340_3")); }});
  const int pages341[] = {9, 9, 9, 2};
  for (int i = 0; i < 4; ++i)
    c.push_back(
        {"m341_choice" + std::to_string(i), 341, static_cast<double>(i), nullptr, pages341[i], kNoLabels, nullptr});
  c.push_back({"m345", 345, -1, nullptr, 4, 2, nullptr});
  c.push_back({"m346_yes", 346, 0, nullptr, 5, kNoLabels, nullptr});
  c.push_back({"m346_no", 346, 1, nullptr, 2, kNoLabels, nullptr});
  c.push_back({"m350", 350, -1, nullptr, 2, 2, nullptr});
  // Both answers write one page, so its text has to be compared to see which branch ran. The same
  // holds for 446 further down.
  c.push_back(
      {"m351_erase", 351, 0, nullptr, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_351_0")); }});
  c.push_back(
      {"m351_leave", 351, 1, nullptr, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_351_1")); }});
  // The two rows stand on either side of the change at plot 50. Only the second page differs:
  // 355_1 at 49 and 355_2 at 50.
  c.push_back({"m355_plot_49", 355, -1, [](G& g) { g.plot = 49; }, 3, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[1], text("scr_text_355_1")); }});
  c.push_back({"m355_plot_50", 355, -1, [](G& g) { g.plot = 50; }, 3, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[1], text("scr_text_355_2")); }});
  // The ASSERT lines leave just this lambda, not the test, so the body's final look for missing
  // texts still happens after a failure here. The page itself is the bare "%%", and the answer's
  // real effect is the controller's con of 60.
  c.push_back({"m356_flush", 356, 0, [](G&) { placeTownEvent(); }, 1, kNoLabels,
               [](G& g, P& game) {
                 EXPECT_EQ(g.msg[0], "%%");
                 engine::Instance* town = firstOf(game, "obj_town_event");
                 ASSERT_NE(town, nullptr);
                 const double* con = engine::numberField(*town, "con");
                 ASSERT_NE(con, nullptr);
                 EXPECT_EQ(*con, 60);
               }});
  c.push_back({"m356_no", 356, 1, nullptr, 1, kNoLabels,
               [](G&, P& game) { EXPECT_FALSE(wrote(game, "obj_town_event", "con")); }});
  c.push_back({"m360", 360, -1, nullptr, 4, 2, nullptr});
  // Checks two effects of one answer: the bell's sound, and tempvar on the room character that the
  // test body places for every row.
  c.push_back({"m361_ring", 361, 0, nullptr, 1, kNoLabels, [](G&, P& game) {
                 EXPECT_TRUE(playing(kLobbyBellSound));
                 EXPECT_EQ(fieldOf(game, "obj_npc_room", "tempvar"), 1) << "the nurse heard the bell";
               }});
  c.push_back({"m361_no", 361, 1, nullptr, 1, kNoLabels, [](G&, P&) { EXPECT_FALSE(playing(kLobbyBellSound)); }});
  c.push_back({"m365", 365, -1, nullptr, 20, kNoLabels, [](G& g, P&) {
                 EXPECT_TRUE(g.msg[1].starts_with("\\TT\\FT")) << "Dorodo's portrait";
                 // This entry holds the prefix text with nothing added, yet it counts as one of
                 // the 20 pages. A count of spoken lines alone would come out too low.
                 EXPECT_EQ(g.msg[18], text("noface_prefix"));
               }});
  // ---- the square's newcomer
  c.push_back({"m370", 370, -1, nullptr, 3, 2, nullptr});
  // The label counts form a chain: the three labels here match the three answers of 372, whose
  // four labels match the four answers of 373. Changing the options of one message means changing
  // the rows of the next.
  c.push_back({"m371_joke", 371, 0, nullptr, 5, 3, [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kSquareTalked), 1);
                 EXPECT_EQ(g.msg[0], text("scr_text_371_0"));
               }});
  c.push_back({"m371_no_joke", 371, 1, nullptr, 4, 3, [](G& g, P&) { EXPECT_EQ(flag(g, flags::kSquareTalked), 1); }});
  // With the flag at 2 the greeting changes while page 2 still follows the answer, so the two are
  // chosen separately. The flag must stay at 2 and not fall back to the 1 that a first talk
  // writes.
  c.push_back({"m371_later_greeting", 371, 0, [](G& g) { flag(g, flags::kSquareTalked) = 2; }, 5, 3,
               [](G& g, P&) {
                 EXPECT_EQ(g.fe, 5);
                 EXPECT_EQ(g.msg[0], text("scr_text_371_9"));
                 EXPECT_EQ(g.msg[2], text("scr_text_371_2"));
                 EXPECT_EQ(flag(g, flags::kSquareTalked), 2);
               }});
  // Message 370 offers two options, but 371 can meet an answer left by a question with four.
  // Answer 3 writes four pages, the count that answer 1 has, and not the five of answer 0.
  c.push_back({"m371_later_after_a_four_way_answer", 371, 3, [](G& g) { flag(g, flags::kSquareTalked) = 1; }, 4, 3,
               [](G& g, P&) {
                 EXPECT_EQ(g.msg[0], text("scr_text_371_9"));
                 EXPECT_EQ(g.msg[2], text("scr_text_371_7"));
               }});
  const int pages372[] = {4, 3, 3};
  for (int i = 0; i < 3; ++i)
    c.push_back({"m372_choice" + std::to_string(i), 372, static_cast<double>(i), nullptr, pages372[i], 4, nullptr});
  // The flag has three stages in these rows. At 0 the number is given in nine pages and the flag
  // becomes 1, at 1 there is a single page, and at 2 there are two.
  c.push_back({"m373_number", 373, 0, nullptr, 9, kNoLabels, [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kSecondContactName), 1);
                 EXPECT_EQ(held(g.phone, 202), 1);
                 EXPECT_EQ(g.msg[7], text("noface_prefix"));
               }});
  // All eight phone cells hold 201, so 202 finds no place. The pages are still the nine of a
  // number that was added.
  c.push_back({"m373_number_full_phone", 373, 0, [](G& g) { fill(g.phone, 8, 201); }, 9, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kSecondContactName), 1) << "set even though nothing was added";
                 EXPECT_EQ(held(g.phone, 202), 0);
               }});
  c.push_back({"m373_number_given", 373, 0, [](G& g) { flag(g, flags::kSecondContactName) = 1; }, 1, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(held(g.phone, 202), 0); }});
  c.push_back(
      {"m373_number_called", 373, 0, [](G& g) { flag(g, flags::kSecondContactName) = 2; }, 2, kNoLabels, nullptr});
  c.push_back({"m373_town", 373, 1, nullptr, 6, kNoLabels, nullptr});
  c.push_back({"m373_jokes", 373, 2, nullptr, 9, kNoLabels, nullptr});
  c.push_back(
      {"m373_bye", 373, 3, nullptr, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(flag(g, flags::kSecondContactName), 0); }});
  // The third and fourth labels are compared with the plain digits and not through text(), as they
  // are the same in both languages.
  c.push_back({"m375_first_call", 375, -1, nullptr, 5, 4, [](G& g, P&) {
                 EXPECT_EQ(g.choicemsg[2], "3");
                 EXPECT_EQ(g.choicemsg[3], "4");
                 EXPECT_EQ(g.msg[0], text("scr_text_375_0"));
                 EXPECT_TRUE(playing("snd_phone"));
               }});
  c.push_back({"m375_later_call", 375, -1, [](G& g) { flag(g, flags::kSecondContactName) = 2; }, 5, 4,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_375_5")); }});
  // Each answer is stored one higher, 0 as 1, 1 as 2 and 2 as 3, which leaves the flag's 0 to mean
  // that none of these three was given. The contact sits in cell 1 of the phone, so its new name
  // is looked for in cell 1 of phonename.
  for (int i = 0; i < 3; ++i) {
    c.push_back({"m376_first_call_choice" + std::to_string(i), 376, static_cast<double>(i),
                 [](G& g) {
                   g.phone[1] = 202;
                   flag(g, flags::kSecondContactName) = 1;
                 },
                 5, kNoLabels,
                 [i](G& g, P&) {
                   EXPECT_EQ(flag(g, flags::kSecondContactName), 2);
                   EXPECT_EQ(flag(g, flags::kSecondContactAnswer), i + 1);
                   EXPECT_EQ(g.phonename[1], text("scr_phonename_202_other")) << "renamed before the pages show";
                 }});
  }
  // The fourth answer leaves kSecondContactAnswer at 0, unlike the three above. The page count is
  // five all the same, so pages 0 and 2 are compared by text.
  c.push_back({"m376_four", 376, 3, [](G& g) { flag(g, flags::kSecondContactName) = 1; }, 5, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kSecondContactAnswer), 0);
                 EXPECT_EQ(g.msg[0], text("scr_text_376_7"));
                 EXPECT_EQ(g.msg[2], text("scr_text_376_4"));
               }});
  c.push_back({"m376_later_call", 376, 1, [](G& g) { flag(g, flags::kSecondContactName) = 2; }, 5, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(flag(g, flags::kSecondContactName), 2); }});
  c.push_back({"m380", 380, -1, nullptr, 6, 2, nullptr});
  // The time taken to choose matters here: 39 frames still count as quick and 40 as slow. Each
  // answer keeps its page count at either speed, 11 for yes and 8 for no, so the opening page
  // shows the difference.
  c.push_back({"m381_yes_quick", 381, 0, [](G& g) { flag(g, flags::kChoiceFrames) = 39; }, 11, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_381_0")); }});
  c.push_back({"m381_yes_slow", 381, 0, [](G& g) { flag(g, flags::kChoiceFrames) = 40; }, 11, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_381_3")); }});
  c.push_back({"m381_no_quick", 381, 1, [](G& g) { flag(g, flags::kChoiceFrames) = 39; }, 8, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_381_14")); }});
  c.push_back({"m381_no_slow", 381, 1, [](G& g) { flag(g, flags::kChoiceFrames) = 40; }, 8, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_381_15")); }});
  // ---- Riduvo
  c.push_back({"m385_first", 385, -1, nullptr, 13, 4, [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kNorthStreetTalked), 1);
                 EXPECT_EQ(g.msg[0], text("scr_text_385_0"));
               }});
  // Starts from 2, which must not drop to 1. Message 385 moves the flag from 0 to 1, and answer 0
  // of 386 moves it on from 1 to 2.
  c.push_back({"m385_again", 385, -1, [](G& g) { flag(g, flags::kNorthStreetTalked) = 2; }, 13, 4,
               [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kNorthStreetTalked), 2);
                 EXPECT_EQ(g.msg[0], text("scr_text_385_13"));
               }});
  c.push_back({"m386_zared_first", 386, 0, [](G& g) { flag(g, flags::kNorthStreetTalked) = 1; }, 9, 4,
               [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kNorthStreetTalked), 2);
                 EXPECT_EQ(g.msg[0], text("scr_text_386_0"));
               }});
  // Only the third page is compared, because this is where the text for a repeated question
  // stands.
  c.push_back({"m386_zared_again", 386, 0, [](G& g) { flag(g, flags::kNorthStreetTalked) = 2; }, 9, 4,
               [](G& g, P&) { EXPECT_EQ(g.msg[2], text("scr_text_386_11")); }});
  c.push_back({"m386_zovi", 386, 1, nullptr, 4, 4, nullptr});
  c.push_back({"m386_school", 386, 2, nullptr, 8, 4, nullptr});
  // The four labels are written although the talk ends here. Without the explicit Closes, the
  // default drawn from the label count would expect the pages to end in a question with four
  // options.
  c.push_back({"m386_bye", 386, 3, nullptr, 1, 4, nullptr, Ends::Closes});
  const int pages387[] = {9, 11, 10, 8};
  for (int i = 0; i < 4; ++i)
    c.push_back(
        {"m387_choice" + std::to_string(i), 387, static_cast<double>(i), nullptr, pages387[i], kNoLabels, nullptr});
  // ---- Dava's bed
  c.push_back({"m400", 400, -1, nullptr, 3, 2, nullptr});
  // The bedroom must exist before the message runs, since the answer is read back from its con: 50
  // to sleep, 0 when Dava stays up.
  c.push_back({"m401_sleep", 401, 0, bedroomAfterTheMorning, 1, kNoLabels,
               [](G&, P& game) { EXPECT_EQ(bedroomStep(game), 50); }});
  c.push_back({"m401_not_yet", 401, 1, bedroomAfterTheMorning, 1, kNoLabels,
               [](G&, P& game) { EXPECT_EQ(bedroomStep(game), 0); }});
  c.push_back({"m402", 402, -1, nullptr, 4, 2, nullptr});
  // Another branch that writes its labels and yet closes, so the ending is given by hand. Skipping
  // sets con to 100, apart from the 50 of an ordinary sleep.
  c.push_back({"m403_skip", 403, 0, bedroomAfterTheMorning, 1, 2,
               [](G&, P& game) { EXPECT_EQ(bedroomStep(game), 100); }, Ends::Closes});
  c.push_back(
      {"m403_no", 403, 1, bedroomAfterTheMorning, 1, kNoLabels, [](G&, P& game) { EXPECT_EQ(bedroomStep(game), 0); }});
  // ---- the locked door
  c.push_back({"m405_first", 405, -1, nullptr, 26, 2, [](G& g, P&) {
                 EXPECT_EQ(g.msg[0], text("scr_text_405_0"));
                 EXPECT_EQ(g.msg[8], text("noface_prefix"));
               }});
  // The flag is at 1 after either answer to 406, so this is the question as it is met the second
  // time.
  c.push_back({"m405_asked_once", 405, -1, [](G& g) { flag(g, flags::kOptionalBoss) = 1; }, 26, 2,
               [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_405_19")); }});
  c.push_back({"m406_yes", 406, 0, nullptr, 2, kNoLabels, [](G& g, P& game) {
                 EXPECT_EQ(flag(g, flags::kOptionalBoss), 1);
                 EXPECT_FALSE(wrote(game, "obj_event_room", "con = 20")) << "the room event object is in this build";
               }});
  c.push_back({"m406_no", 406, 1, nullptr, 2, kNoLabels, [](G& g, P& game) {
                 EXPECT_EQ(flag(g, flags::kOptionalBoss), 1);
                 EXPECT_FALSE(wrote(game, "obj_event_room", "con = 20")) << "the room event object is in this build";
               }});
  c.push_back({"m410", 410, -1, nullptr, 5, 2, nullptr});
  // Key item 2 is put in front of the pieces 4 to 7 as a control: opening the door must take the
  // four pieces and leave it in place.
  const auto keyPieces = [](G& g) {
    g.keyitem[0] = 2;
    g.keyitem[1] = 4;
    g.keyitem[2] = 5;
    g.keyitem[3] = 6;
    g.keyitem[4] = 7;
  };
  // Both answers open the door and differ in length alone: 2 - i gives two pages for answer 0 and
  // one for answer 1.
  for (int i = 0; i < 2; ++i) {
    c.push_back({"m411_choice" + std::to_string(i) + "_opens", 411, static_cast<double>(i), keyPieces, 2 - i, kNoLabels,
                 [](G& g, P& game) {
                   for (double k = 4; k <= 7; ++k) EXPECT_EQ(held(g.keyitem, k), 0) << "key item " << k;
                   EXPECT_EQ(held(g.keyitem, 2), 1);
                   EXPECT_EQ(flag(g, flags::kOptionalBoss), 5);
                   EXPECT_FALSE(wrote(game, "obj_event_room", "con = 5")) << "the room event object is in this build";
                 }});
  }
  // The flag is at 6 before the answer and must not be put back to the 5 that an opened door
  // writes.
  c.push_back({"m411_already_past_5", 411, 1, [](G& g) { flag(g, flags::kOptionalBoss) = 6; }, 1, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(flag(g, flags::kOptionalBoss), 6); }});
  c.push_back({"m415", 415, -1, nullptr, 1, kNoLabels, nullptr});
  // ---- the Razara
  c.push_back({"m425", 425, -1, nullptr, 3, 2, nullptr});
  // The results agree with taking off the diamond kills that were not automatic: 5 - (4 - 2) = 3.
  // The automatic count starts at 1 with 2 to lose and ends at 0, not -1. The two diamond counts
  // are read but must keep their values.
  c.push_back({"m426_forgive", 426, 0,
               [](G& g) {
                 flag(g, flags::kKills) = 5;
                 flag(g, flags::kAutoKills) = 1;
                 flag(g, flags::kDiamondKills) = 4;
                 flag(g, flags::kDiamondAutoKills) = 2;
               },
               6, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kAutoKills), 0);
                 EXPECT_EQ(flag(g, flags::kKills), 3);
                 EXPECT_EQ(flag(g, flags::kDiamondKills), 4);
                 EXPECT_EQ(flag(g, flags::kDiamondAutoKills), 2);
                 EXPECT_EQ(flag(g, flags::kRazaraTalk), 1);
               }});
  // Four diamond kills against a total of one would give 1 - 4 = -3; the total has to stop at 0.
  c.push_back({"m426_forgive_never_below_0", 426, 0,
               [](G& g) {
                 flag(g, flags::kKills) = 1;
                 flag(g, flags::kDiamondKills) = 4;
               },
               6, kNoLabels, [](G& g, P&) { EXPECT_EQ(flag(g, flags::kKills), 0); }});
  c.push_back({"m426_milk", 426, 1, nullptr, 6, kNoLabels, [](G& g, P&) {
                 EXPECT_EQ(held(g.item, 13), 1);
                 EXPECT_EQ(flag(g, flags::kRazaraTalk), 2);
               }});
  // A full list adds three pages and gives no milk, but the talk still counts as settled: the flag
  // is 2 as in the row where the milk is received.
  c.push_back({"m426_milk_no_room", 426, 1, [](G& g) { fill(g.item, 12, 1); }, 9, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(held(g.item, 13), 0);
                 EXPECT_EQ(flag(g, flags::kRazaraTalk), 2);
                 EXPECT_TRUE(g.msg[5].starts_with("\\TR\\FR")) << "Ziriru's portrait";
               }});
  // ---- Dadodi's painting, the elevators
  c.push_back({"m430", 430, -1, nullptr, 2, 2, nullptr});
  c.push_back({"m431_straighten", 431, 0, nullptr, 2, kNoLabels, [](G&, P&) { EXPECT_TRUE(playing(kRevealSound)); }});
  c.push_back({"m431_leave", 431, 1, nullptr, 1, kNoLabels, [](G&, P&) { EXPECT_FALSE(playing(kRevealSound)); }});
  c.push_back({"m435", 435, -1, nullptr, 2, 3, nullptr});
  // `floor` is where the cab stands and `choice` the answer given; `dir` and `newcno` are what the
  // cab must hold afterwards, with 1 for up and -1 for down.
  struct Ride {
    const char* name;
    double floor, choice;
    double dir, newcno;
  };
  // Stop numbers are not heights. From 3 to 0 goes up, from 1 to 0 goes down, from 1 to 3 goes
  // down and from 1 to 2 goes up, so from the bottom the stops lie 3, 0, 1, 2. A direction worked
  // out by comparing the numbers would be wrong for some rides. On message 436, answers 0, 1 and 2
  // lead to stops 0, 1 and 3.
  const Ride rides[] = {{"m436_from_floor3_to_the_cells_goes_up", 3, 0, 1, 0},
                        {"m436_from_floor1_to_the_cells_goes_down", 1, 0, -1, 0},
                        {"m436_to_floor1", 0, 1, 1, 1},
                        {"m436_to_floor3", 1, 2, -1, 3},
                        {"m441_from_floor1", 1, 0, 1, 2},
                        {"m441_from_floor2", 2, 0, -1, 1}};
  for (const Ride& r : rides) {
    // The message number is taken from the start of the name. A ride whose name doesn't begin with
    // "m436" runs message 441, so the name is more than a label here.
    const double number = std::string(r.name).starts_with("m436") ? 436 : 441;
    // The floor and the whole ride are copied into the lambdas, because the array is gone by the
    // time the tests run.
    c.push_back({r.name, number, r.choice, [floor = r.floor](G& g) { placeCab(g, floor); }, 1, kNoLabels,
                 [r](G& g, P&) {
                   EXPECT_EQ(g.msg[0], "%%");
                   const obj_elevatorcontroller* cab = cabOf();
                   ASSERT_NE(cab, nullptr);
                   EXPECT_EQ(cab->dir, r.dir);
                   EXPECT_EQ(cab->newcno, r.newcno);
                   EXPECT_EQ(cab->con, 100);
                 }});
  }
  // Answer 2 leads to stop 3, where the cab already stands. A page of text appears in place of the
  // bare "%%", and con stays 0 instead of becoming 100.
  c.push_back({"m436_already_there", 436, 2, [](G& g) { placeCab(g, 3); }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.msg[0], text("scr_text_436_0"));
                 ASSERT_NE(cabOf(), nullptr);
                 EXPECT_EQ(cabOf()->con, 0) << "no ride";
               }});
  c.push_back({"m440", 440, -1, nullptr, 2, 2, nullptr});
  // The page is the same "%%" that a ride writes, so the cab's con is the one sign that it stayed.
  c.push_back({"m441_stay", 441, 1, [](G& g) { placeCab(g, 1); }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.msg[0], "%%");
                 ASSERT_NE(cabOf(), nullptr);
                 EXPECT_EQ(cabOf()->con, 0) << "no ride";
               }});
  // ---- Zared before the fountain, the pair in the forest
  c.push_back({"m445", 445, -1, nullptr, 8, 2, [](G& g, P&) {
                 EXPECT_EQ(g.typer, 30);
                 EXPECT_EQ(g.fc, 1);
                 EXPECT_EQ(g.fe, 0);
               }});
  c.push_back({"m446_friends", 446, 0, nullptr, 2, kNoLabels, nullptr});
  c.push_back(
      {"m446_who_knows", 446, 1, nullptr, 2, kNoLabels, [](G& g, P&) { EXPECT_EQ(g.msg[0], text("scr_text_446_2")); }});
  c.push_back({"m450", 450, -1, nullptr, 9, 2, [](G& g, P&) { EXPECT_TRUE(g.msg[4].starts_with("\\TL\\FL")); }});
  c.push_back({"m451_either_answer", 451, 1, nullptr, 3, kNoLabels, nullptr});
  // ---- Dorodo in the evening
  c.push_back(
      {"m455", 455, -1, nullptr, 2, 4, [](G& g, P&) { EXPECT_EQ(g.choicemsg[2], text("scr_text_455_label_2")); }});
  // Light item 4 is the flowers. Holding them swaps the third label from label_2 to label_4, and
  // answer 2 of message 456 then hands them over.
  c.push_back({"m455_holding_the_flowers", 455, -1, [](G& g) { g.litem[0] = 4; }, 2, 4,
               [](G& g, P&) { EXPECT_EQ(g.choicemsg[2], text("scr_text_455_label_4")); }});
  c.push_back({"m456_today", 456, 0, nullptr, 7, kNoLabels, nullptr});
  c.push_back({"m456_supper", 456, 1, nullptr, 9, kNoLabels, nullptr});
  c.push_back({"m456_flowers_none_held", 456, 2, nullptr, 5, kNoLabels,
               [](G& g, P&) { EXPECT_EQ(flag(g, flags::kFlowerStory), 0); }});
  // The flowers lie between two other light items, so the list 1, 4, 3 has to close up to 1, 3.
  // The story flag moves from 2 to 3, whereas the row without flowers leaves it at 0.
  c.push_back({"m456_flowers_given", 456, 2,
               [](G& g) {
                 g.litem[0] = 1;
                 g.litem[1] = 4;
                 g.litem[2] = 3;
                 flag(g, flags::kFlowerStory) = 2;
               },
               7, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(held(g.litem, 4), 0);
                 EXPECT_EQ(g.litem[1], 3) << "the later light items move up";
                 EXPECT_EQ(flag(g, flags::kFlowerStory), 3);
               }});
  c.push_back({"m456_goodnight", 456, 3, nullptr, 2, kNoLabels, nullptr});
  // ---- the shortcut doors
  struct Door {
    const char* name;
    double plot;
    int labels;
  };
  // The list of destinations grows with the plot: two labels at 74, three at 75 and four at 154.
  // The plot is copied into the lambda since `d` refers to a list that ends with the loop.
  for (const Door& d : {Door{"m460_plot_74", 74, 2}, Door{"m460_plot_75", 75, 3}, Door{"m460_plot_154", 154, 4}}) {
    c.push_back({d.name, 460, -1, [plot = d.plot](G& g) { g.plot = plot; }, 2, d.labels, nullptr});
  }
  // Destinations in the order of the answers, so answer 2 must send the door to room 82. The
  // numbers have to agree with those that message 461 writes into door_destination.
  const double rooms[] = {61, 73, 82, 97};
  for (int i = 0; i < 4; ++i) {
    c.push_back({"m461_choice" + std::to_string(i), 461, static_cast<double>(i),
                 [](G&) { engine::Game::current().world().create<obj_shortcut_door>(0, 0); }, 1, kNoLabels,
                 [room = rooms[i]](G&, P& game) {
                   auto* door = dynamic_cast<obj_shortcut_door*>(firstOf(game, "obj_shortcut_door"));
                   ASSERT_NE(door, nullptr);
                   EXPECT_EQ(door->door_destination, room);
                   EXPECT_EQ(door->con, 50) << "it sets off";
                 }});
  }
  // ---- the top chef
  c.push_back({"m465", 465, -1, nullptr, 3, 2, nullptr});
  // Eleven cells hold item 1 and the fifth holds the tart, so there is no free cell. The trade
  // works only if the tart is taken out before the pie is added; the other way round the pie would
  // find no room.
  c.push_back({"m466_trade_with_a_full_list", 466, 0,
               [](G& g) {
                 fill(g.item, 12, 1);
                 g.item[4] = 6;
               },
               5, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(held(g.item, 6), 0);
                 EXPECT_EQ(held(g.item, 7), 1);
                 EXPECT_EQ(flag(g, flags::kTopChefTraded), 1);
                 // The sound needs two halves that must agree: its asset in entry 0 of writersnd,
                 // and the mark \S0 in the page. Either one missing fails the row.
                 EXPECT_EQ(g.writersnd[0], snd_asset(kItemSound));
                 EXPECT_NE(g.msg[3].find("\\S0"), std::string::npos);
               }});
  c.push_back({"m466_keep", 466, 1, [](G& g) { g.item[0] = 6; }, 1, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(held(g.item, 6), 1);
                 EXPECT_EQ(flag(g, flags::kTopChefTraded), 0);
               }});
  // Holding the pie, item 7, cuts the message to one page and no question, though both labels are
  // still written; hence the explicit Closes. Without the pie there are two pages and the question
  // is asked.
  c.push_back({"m470_pie_held", 470, -1, [](G& g) { g.item[0] = 7; }, 1, 2, nullptr, Ends::Closes});
  c.push_back({"m470_no_pie", 470, -1, nullptr, 2, 2, nullptr});
  c.push_back({"m471_another_pie", 471, 0, [](G& g) { flag(g, flags::kTopChefTraded) = 1; }, 2, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(held(g.item, 7), 1);
                 EXPECT_EQ(g.writersnd[0], snd_asset(kItemSound));
                 EXPECT_NE(g.msg[1].find("\\S0"), std::string::npos);
               }});
  // The flag stays at 1, so a visitor without room can come back for the pie after clearing a
  // cell.
  c.push_back({"m471_no_room", 471, 0,
               [](G& g) {
                 fill(g.item, 12, 1);
                 flag(g, flags::kTopChefTraded) = 1;
               },
               2, kNoLabels,
               [](G& g, P&) {
                 EXPECT_EQ(g.msg[0], text("scr_text_471_2"));
                 EXPECT_EQ(flag(g, flags::kTopChefTraded), 1);
               }});
  c.push_back({"m471_no", 471, 1, nullptr, 1, kNoLabels, [](G& g, P&) { EXPECT_EQ(held(g.item, 7), 0); }});
  // ---- the visitor of the rare room
  c.push_back({"m600", 600, -1, nullptr, 3, 2, nullptr});
  // Taking and refusing both write one page and set the flag to 2. Key item 2 is what separates
  // them: one held here, none after the refusal.
  c.push_back({"m601_take", 601, 0, nullptr, 1, kNoLabels, [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kVisitorAnswered), 2);
                 EXPECT_EQ(held(g.keyitem, 2), 1);
                 EXPECT_TRUE(playing("snd_shellhum"));
               }});
  c.push_back({"m601_refuse", 601, 1, nullptr, 1, kNoLabels, [](G& g, P&) {
                 EXPECT_EQ(flag(g, flags::kVisitorAnswered), 2);
                 EXPECT_EQ(held(g.keyitem, 2), 0);
               }});
  return c;
}

// Each test gets one row and one language, so a row that fails in Japanese alone shows up by its
// own name.
class Messages285To601 : public ::testing::TestWithParam<std::tuple<MessageCase, std::string>> {};

// The order matters: the game, its sounds and the language come first, then the row's state, then
// the room objects, and after these the message. The pages are checked before the row's own check,
// and the log is searched last so that it covers the lookups of both.
TEST_P(Messages285To601, FillsItsPagesAndChangesTheState) {
  const auto& [c, lang] = GetParam();
  PartyGame game("room_dark1", false);
  // Loading is followed by a step and then asserted. Without the group, a row that listens for an
  // effect could fail for want of the sound and not because of the message.
  game.game().audio()->loadGroup(1);  // the effects' group, loaded at start-up in play
  game.step();
  ASSERT_TRUE(game.game().audio()->groupLoaded(1));
  // The switch is made for Japanese alone, so the English rows count on the game starting in
  // English. The assert that follows stops the test if either language is not the one asked for.
  if (lang == "ja") scr_change_language();
  ASSERT_EQ(localization().lang, lang);
  GameState& g = global();
  // Each test builds its own game, so nothing a row sets here is meant to reach the next one.
  if (c.before) c.before(g);
  // The room objects that rows write, placed as a room holds them.
  for (const char* object : {"obj_npc_sign", "obj_npc_room"})
    ASSERT_NE(game.game().world().place(engine::ObjectRegistry::get().find(object), 0, 0), nullptr) << object;
  runMessage(c.number, c.choice);
  // Unless the row names an ending, it follows from the labels: two labels expect a question with
  // two options, and kNoLabels expects the pages to close.
  expectPages({c.pages, std::nullopt, c.labels, c.ends.value_or(endsOfLabels(c.labels))});
  if (c.check) c.check(g, game);
  // Comparing a page with text() can't notice a text that is absent from the language file, as
  // both sides would come from the same failed lookup. The log line catches that case, for pages
  // that no row compares as well.
  EXPECT_EQ(game.logLines("is missing from lang_"), 0) << "every page has its text";
}

INSTANTIATE_TEST_SUITE_P(Rows, Messages285To601,
                         ::testing::Combine(::testing::ValuesIn(cases()),
                                            ::testing::Values(std::string("en"), std::string("ja"))),
                         [](const ::testing::TestParamInfo<Messages285To601::ParamType>& param) {
                           // The row's name comes first, so both languages of a message can be
                           // picked with one filter such as *m301_take*.
                           return std::get<0>(param.param).name + "_" + std::get<1>(param.param);
                         });

}  // namespace
}  // namespace korvanith::message_test
