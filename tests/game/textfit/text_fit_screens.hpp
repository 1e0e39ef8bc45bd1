#pragma once
// The screens of the text-fit check: each is opened in the real game as a
// player opens it, then one frame is drawn with the drawing layer noting its
// texts, and the screen's boxes are named for the check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/text_record.hpp"
#include "frame/startup/obj_splashscreen.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/inventory/caches.hpp"
#include "party/light/light_items.hpp"
#include "party/lightmenu/obj_overworldc.hpp"
#include "party/party_members.hpp"
#include "party/shops/obj_shops.hpp"
#include "save/savemenu/obj_savemenu.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "save/title/DEVICE_MENU.hpp"
#include "tests/game/test_game.hpp"
#include "tests/game/textfit/text_fit_boxes.hpp"
#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith::textfit_test {

// What one frame of a screen showed.
struct Shown {
  bool reached = false;  // the screen was open when the frame was drawn
  std::vector<engine::DrawnText> texts;
  std::vector<Box> boxes;  // every text must lie in one of them
  // Texts that must be seen (a box drawn over a text hides it from the record).
  std::vector<std::string> expected;
};

struct ScreenCase {
  const char* name;
  // Opens the screen in `lang` ("en", "ja"); with a `shot` path the frame is
  // drawn for real and kept there as a picture.
  std::function<void(const std::string& lang, const std::string& shot, Shown& out)> open;
};

using namespace gametest::keys;

// A game as --room starts it (or from the start-up chain, with no room), in
// a language, keys tapped as a player taps them.
class ScreenGame : public gametest::TestGame {
 public:
  ScreenGame(const std::string& lang, const std::string& shot) : TestGame("textfit"), shot_(shot) {
    writeFile("true_config.ini", "[LANG]\nLANG=\"" + lang + "\"\n");
  }
  // `before` runs between the boot and the room's start (globals to set).
  // A `roomText` stands in for the room's own file.
  void open(const std::string& room, const std::function<void()>& before = {}, const std::string& roomText = "") {
    options().room = room;
    make(!shot_.empty());
    if (!roomText.empty()) setRoom(room, roomText);
    if (before) before();
    if (room.empty())
      game().start(0);
    else
      enter(room);
    step();
  }
  void tap(int key, int after = 2) {
    press(key);
    step(after);
  }
  void taps(std::initializer_list<int> keys, int after = 2) {
    for (int k : keys) tap(k, after);
  }
  bool stepUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i) step();
    return done();
  }
  // Holds cancel (which shows a page at once) until the writers wait or a
  // choice box is up, then lets two frames settle.
  void showWhole() {
    hold(kCancel);
    for (int i = 0; i < 300; ++i) {
      const bool choosing = game().world().exists<obj_choicer_old>() || game().world().exists<obj_choicer_neo>();
      obj_writer* w = game().world().first<obj_writer>();
      if (choosing || !w || w->halt != 0) break;
      step();
    }
    release(kCancel);
    step(2);
  }
  // Draws one frame with the texts noted, and keeps its picture when asked.
  void capture(Shown& out, bool reached, std::vector<Box> boxes) {
    engine::Graphics& gfx = *game().graphics();
    gfx.textRecord().setOn(true);
    step();
    out.reached = reached;
    out.texts = gfx.textRecord().texts();
    out.boxes = std::move(boxes);
    gfx.textRecord().setOn(false);
    if (!shot_.empty()) gfx.screenshot(shot_);
  }

 private:
  std::string shot_;
};

// The two languages a fit test runs in, and a case's name followed by its
// language's ("TurnOneJapanese").
inline auto bothLanguages() { return ::testing::Values(std::string("en"), std::string("ja")); }
inline std::string inLanguage(const std::string& name, const std::string& lang) {
  return name + (lang == "ja" ? "Japanese" : "English");
}

// The dark-world menu: its top bar (the page's name, the buttons, the
// gold), the hero boxes' bar at the bottom, and the page's black between
// them (every page's box frames a black area that ends at 410).
inline const std::vector<Box> kDarkMenuBoxes = {
    {"top bar", 0, 0, 640, 80}, {"page", 0, 80, 640, 410}, {"hero boxes", 0, 410, 640, 480}};

// The light-world menu's boxes inside their white frames (the view is
// doubled): the status box (taller in Japanese, or dropped low), the
// commands (lower in Japanese), and the page box, as wide as its widest page.
inline const std::vector<Box> kLightMenuBoxes = {{"status", 38, 38, 202, 186},
                                                 {"status dropped", 38, 308, 202, 456},
                                                 {"commands", 38, 182, 202, 328},
                                                 {"page", 230, 38, 628, 442}};

// A shop's three boxes: the keeper's words or the list at the bottom left,
// the choices at the bottom right, and the description at the top right.
inline const std::vector<Box> kShopBoxes = {
    {"words", 12, 252, 404, 470}, {"choices", 410, 252, 630, 470}, {"description", 410, 30, 630, 240}};

// A scene's every page read as it comes and checked against the dialogue
// boxes, until `done` holds; `each` runs every frame (a stand-in for what
// the scene waits on). Gives the number of pages read.
inline int readEveryPage(ScreenGame& g, const std::function<bool()>& done, const std::function<void()>& each = {}) {
  int pages = 0;
  for (int frame = 0; frame < 8000 && !done(); ++frame) {
    if (each) each();
    if (!d_ex()) {
      g.step();
      continue;
    }
    g.showWhole();
    Shown shown;
    g.capture(shown, true, kDialogueBoxes);
    for (const std::string& fault : textFitFaults(shown.texts, shown.boxes))
      ADD_FAILURE() << "page " << pages << ": " << fault;
    ++pages;
    g.tap(kConfirm);
  }
  EXPECT_TRUE(done()) << "the scene ran to its end";
  return pages;
}

// The party of three with a few of each thing, as the menus' tests give it.
inline void fullParty() {
  GameState& g = global();
  scr_getchar(2);
  scr_getchar(3);
  g.hp = {0, 50, 60, 30};
  g.gold = 120;
  g.item = {1, 2, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  g.weapon = {5, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  g.armor = {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  g.keyitem = {1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  g.tension = 120;
}

// The dark-world menu in the castle town, walked to a page by `keys`.
inline ScreenCase darkMenu(const char* name, std::vector<int> keys) {
  return {name, [keys](const std::string& lang, const std::string& shot, Shown& out) {
            ScreenGame g(lang, shot);
            g.open("room_castle_town");
            fullParty();
            g.tap(kMenu, 8);
            for (int k : keys) g.tap(k);
            g.step(4);
            g.capture(out, global().menuno >= 0, kDarkMenuBoxes);
          }};
}

// The light-world menu in Dava's room, walked to a page by `keys`; with
// `low`, the player stands low in the view, and the status box drops.
inline ScreenCase lightMenu(const char* name, std::vector<int> keys, bool low = false) {
  return {name, [keys, low](const std::string& lang, const std::string& shot, Shown& out) {
            ScreenGame g(lang, shot);
            g.open("room_davaroom", [] {
              GameState& s = global();
              s.plot = 1;  // after the morning: the bedroom is quiet and the player free
              s.litem[0] = 1;
              s.litem[1] = 2;
              s.phone[0] = 201;
              scr_litemname();
            });
            g.step(3);
            if (low)
              if (engine::Instance* player = g.game().world().first<obj_mainchara>())
                player->y = g.game().room().view.y + 200;
            g.tap(kMenu, 3);
            for (int k : keys) g.tap(k);
            g.step(2);
            g.capture(out, global().menuno >= 0, kLightMenuBoxes);
            out.expected.push_back(global().lcharname);  // the status box's first line
          }};
}

// A shop, its greeting typed out, walked to a screen by `keys`.
inline ScreenCase shop(const char* name, const char* room, std::vector<int> keys) {
  return {name, [room, keys](const std::string& lang, const std::string& shot, Shown& out) {
            ScreenGame g(lang, shot);
            g.open(room, [] {
              fullParty();
              global().gold = 300;
            });
            g.step(60);
            for (int k : keys) g.tap(k, 20);
            g.showWhole();
            g.capture(out, g.game().world().exists<obj_shop1>() || g.game().world().exists<obj_shop2>(), kShopBoxes);
          }};
}

// The test battle: `until` drives it (one step a call) until it holds;
// `party` sets the party and its things up first.
inline ScreenCase battle(const char* name, std::function<bool(ScreenGame&)> until,
                         std::function<void()> party = fullParty) {
  return {name, [until, party](const std::string& lang, const std::string& shot, Shown& out) {
            ScreenGame g(lang, shot);
            g.open("room_battletest", party);
            g.step(30);  // the tension bar slides in
            bool reached = false;
            for (int i = 0; i < 600 && !reached; ++i) reached = until(g);
            g.capture(out, reached, battleBoxes(g.game()));
          }};
}

inline bool inBattleMenus() {
  const GameState& g = global();
  return engine::req(g.myfight, myfight::kMenus) && engine::req(g.mnfight, mnfight::kPartySide);
}

// A numbered message in a box, asked as the room characters ask.
inline ScreenCase message(const char* name, bool dark, double number, double typer, double fc,
                          std::function<void()> before, int confirms) {
  return {name, [=](const std::string& lang, const std::string& shot, Shown& out) {
            ScreenGame g(lang, shot);
            const std::string room = dark ? "room_dark1" : "room_davaroom";
            // A room holding nothing else, as the messages' own tests use.
            g.open(
                room, [dark] { global().darkzone = dark ? 1 : 0; },
                gametest::testRoomText(room, 1280, 960, dark ? 640 : 320, dark ? 480 : 240, ""));
            if (before) before();
            GameState& s = global();
            s.interact = 1;
            s.msc = number;
            scr_text(number, nullptr);
            s.typer = typer;
            s.fc = fc;
            s.fe = 0;
            d_make();
            g.step();
            for (int i = 0; i < confirms; ++i) {
              g.showWhole();
              g.tap(kConfirm);
            }
            g.showWhole();
            g.capture(out, d_ex(), kDialogueBoxes);
          }};
}

inline const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      darkMenu("DarkMenuTopRow", {}),
      darkMenu("DarkMenuItems", {kConfirm, kConfirm}),
      darkMenu("DarkMenuKeyItems", {kConfirm, kRight, kRight, kConfirm}),
      darkMenu("DarkMenuEquipment", {kRight, kConfirm, kConfirm, kConfirm}),
      darkMenu("DarkMenuPower", {kRight, kRight, kConfirm}),
      darkMenu("DarkMenuConfig", {kRight, kRight, kRight, kConfirm}),
      darkMenu("DarkMenuControls", {kRight, kRight, kRight, kConfirm, kDown, kConfirm}),
      lightMenu("LightMenuMain", {}),
      lightMenu("LightMenuMainStandingLow", {}, true),
      lightMenu("LightMenuItems", {kConfirm}),
      lightMenu("LightMenuItemActions", {kConfirm, kConfirm}),
      lightMenu("LightMenuStat", {kDown, kConfirm}),
      lightMenu("LightMenuCell", {kDown, kDown, kConfirm}),
      shop("FieldShopMain", "room_shop1", {}),
      shop("FieldShopBuy", "room_shop1", {kConfirm}),
      shop("FieldShopSell", "room_shop1", {kDown, kConfirm}),
      shop("FieldShopSellItems", "room_shop1", {kDown, kConfirm, kConfirm}),
      shop("FieldShopTalk", "room_shop1", {kDown, kDown, kConfirm}),
      shop("CastleShopMain", "room_shop2", {}),
      shop("CastleShopBuy", "room_shop2", {kConfirm}),
      shop("CastleShopSell", "room_shop2", {kDown, kConfirm}),
      shop("CastleShopTalk", "room_shop2", {kDown, kDown, kConfirm}),
      battle("BattleCommands",
             [](ScreenGame& g) {
               if (inBattleMenus()) return true;
               g.tap(kConfirm);
               return false;
             }),
      battle("BattleActMenu",
             [](ScreenGame& g) {
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kActs)) return true;
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
                 g.tap(kRight);
                 g.tap(kConfirm);
                 g.tap(kConfirm);
               } else {
                 g.tap(kConfirm);
               }
               return false;
             }),
      battle("BattleItemMenu",
             [](ScreenGame& g) {
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kItems)) return true;
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
                 g.taps({kRight, kRight});
                 g.tap(kConfirm);
               } else {
                 g.tap(kConfirm);
               }
               return false;
             }),
      // The longest names and descriptions, in both columns.
      battle("BattleItemMenuLongNames",
             [](ScreenGame& g) {
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kItems)) return true;
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
                 // The turn's working copy of the list, as the turn began with these.
                 constexpr double kLong[] = {3, 10, 6, 2, 15, 12};
                 if (auto* c = g.game().world().first<obj_battlecontroller>())
                   for (std::size_t cell = 0; cell < c->tempitem.size(); ++cell)
                     c->tempitem[cell].fill(cell < std::size(kLong) ? kLong[cell] : 0);
                 g.taps({kRight, kRight});
                 g.tap(kConfirm);
               } else {
                 g.tap(kConfirm);
               }
               return false;
             }),
      // Ziriru's spells, the last member's menu: the others defend first.
      battle(
          "BattleMagicMenuZiriru",
          [](ScreenGame& g) {
            if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kSpells)) return true;
            if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
              const bool ziriru =
                  engine::req(global().char_[static_cast<std::size_t>(::korvanith::battle().charturn)], 3);
              // His pacifying spell first, its description under the cursor.
              global().spell[3][0] = 3;
              global().spell[3][1] = 2;
              scr_spellinfo_all();
              for (int i = 0; i < 5; ++i) g.tap(kLeft);
              if (ziriru)
                g.tap(kRight);
              else
                for (int i = 0; i < 4; ++i) g.tap(kRight);
              g.tap(kConfirm);
            } else {
              g.tap(kConfirm);
            }
            return false;
          },
          [] { global().encounterno = 6; }),  // a battle of the field, Ziriru in the party
      battle("BattleEnemyBubble",
             [](ScreenGame& g) {
               if (g.game().world().exists<obj_battleblcon>()) {
                 g.step(40);
                 return true;
               }
               if (inBattleMenus() && engine::req(global().bmenuno, bmenu::kButtons)) {
                 for (int i = 0; i < 5; ++i) g.tap(kLeft);
                 for (int i = 0; i < 4; ++i) g.tap(kRight);
                 g.tap(kConfirm);  // DEFEND
               } else {
                 g.step();
               }
               return false;
             }),
      {"SaveMenu",
       [](const std::string& lang, const std::string& shot, Shown& out) {
         ScreenGame g(lang, shot);
         g.open("room_castle_town");
         g.step(3);
         obj_savepoint* point = g.game().world().first<obj_savepoint>();
         if (point) scr_interact(*point);
         for (int i = 0; i < 60 && !g.game().world().exists<obj_savemenu>(); ++i) {
           g.showWhole();
           if (!g.game().world().exists<obj_savemenu>()) g.tap(kConfirm, 1);
         }
         g.step(4);
         g.capture(out, g.game().world().exists<obj_savemenu>(), {kWholeScreen});
       }},
      {"FileSelect",
       [](const std::string& lang, const std::string& shot, Shown& out) {
         ScreenGame g(lang, shot);
         // Entered as the chain enters it once a save exists.
         g.open("PLACE_MENU");
         g.step(20);
         g.capture(out, g.game().world().exists<DEVICE_MENU>(), {kWholeScreen});
       }},
      {"FirstRunNotice",
       [](const std::string& lang, const std::string& shot, Shown& out) {
         ScreenGame g(lang, shot);
         g.open("room_firstrun");
         g.step(140);
         g.capture(out, g.game().world().exists<obj_splashscreen>(), {kWholeScreen});
       }},
      message("TalkWithPortrait", false, 370, 14, 14, nullptr, 0),
      message("TalkWithPortraitLaterPage", false, 370, 14, 14, nullptr, 2),
      message(
          "ChoiceOfFourDoors", true, 460, 6, 0, [] { global().plot = 154; }, 1),
  };
  return cases;
}

}  // namespace korvanith::textfit_test
