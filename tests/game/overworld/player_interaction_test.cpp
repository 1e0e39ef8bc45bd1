// What the player does with the things around it: the probe in front of it
// on confirm (solid things first, the found thing turned to the player), the
// confirm lockout after a talk, the field menu button, door contacts and the
// field bullets against its heart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/interaction.hpp"
#include "tests/game/overworld/player_fixture.hpp"

namespace korvanith {

// A dialogue box stand-in: it exists until the test closes it.
class obj_test_box : public engine::Instance {
  ENGINE_OBJECT(obj_test_box, engine::Instance)
};

// A solid character that talks as the protocol says, counting its talks.
class obj_test_talker : public obj_interactablesolid {
  ENGINE_OBJECT(obj_test_talker, obj_interactablesolid)
 public:
  void onCreate() override {
    obj_interactablesolid::onCreate();
    sprite_index = game().sprites().get("spr_solidblock");
  }
  void onUser(int index) override {
    if (index != 0) return;
    talks += 1;
    global().interact = 1;
    myinteract = 3;
    mydialoguer = game().world().create<obj_test_box>(0, 0)->id;
  }
  int talks = 0;
};

// A walk-through thing that only counts its readings.
class obj_test_sign : public obj_interactable {
  ENGINE_OBJECT(obj_test_sign, obj_interactable)
 public:
  void onCreate() override { sprite_index = game().sprites().get("spr_solidblock"); }
  void onUser(int index) override { reads += index == 0 ? 1 : 0; }
  int reads = 0;
};

class obj_test_door : public obj_doorparent {
  ENGINE_OBJECT(obj_test_door, obj_doorparent)
 public:
  void onUser(int index) override { touches += index == 9 ? 1 : 0; }
  int touches = 0;
};

class obj_test_bullet : public obj_overworldbulletparent {
  ENGINE_OBJECT(obj_test_bullet, obj_overworldbulletparent)
 public:
  void onCreate() override { sprite_index = game().sprites().get("spr_solidblock"); }
  void onUser(int index) override { hits += index == 5 ? 1 : 0; }
  int hits = 0;
};

ENGINE_REGISTER_OBJECT(obj_test_box);
ENGINE_REGISTER_OBJECT(obj_test_talker);
ENGINE_REGISTER_OBJECT(obj_test_sign);
ENGINE_REGISTER_OBJECT(obj_test_door);
ENGINE_REGISTER_OBJECT(obj_test_bullet);

namespace {

using namespace player_test;

template <typename T>
std::vector<T*> all(PlayerGame& g) {
  std::vector<T*> out;
  g.game().world().with<T>([&](T& t) { out.push_back(&t); });
  return out;
}

// The light-world player at (100, 100), 19 x 38, probes (corners included):
// right (109.5, 125)-(132, 138), left (87, 125)-(109.5, 138),
// down (104, 128)-(115, 153), up (103, 105)-(114, 133).
// One talker stands in each rectangle and in no other.
const std::string kFourTalkers =
    "inst obj_test_talker 70 120\n"    // left
    "inst obj_test_talker 118 120\n"   // right
    "inst obj_test_talker 100 90\n"    // up
    "inst obj_test_talker 100 145\n";  // down

TEST(PlayerProbe, FindsTheThingInFrontAndTurnsItToThePlayer) {
  struct Case {
    double facing;
    int talker;  // index in kFourTalkers
    double turnedTo;
  };
  for (const Case& c : {Case{1, 1, 3}, Case{3, 0, 1}, Case{0, 3, 2}, Case{2, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing);
    PlayerGame g;
    g.start(kFourTalkers + "inst obj_mainchara 100 100\n", 320, 240);
    global().facing = c.facing;
    g.step();  // the confirm lockout of a new room runs out
    g.press(kConfirm);
    const auto talkers = all<obj_test_talker>(g);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(talkers[static_cast<size_t>(i)]->talks, i == c.talker ? 1 : 0) << "talker " << i;
    EXPECT_DOUBLE_EQ(talkers[static_cast<size_t>(c.talker)]->facing, c.turnedTo);
    EXPECT_EQ(g.player().interactedobject, talkers[static_cast<size_t>(c.talker)]->id);
    EXPECT_DOUBLE_EQ(global().interact, 1);
  }
}

TEST(PlayerProbe, SolidThingsAnswerBeforeWalkThroughOnes) {
  struct Case {
    const char* name;
    std::string things;
    int talks, reads;
  };
  const Case cases[] = {
      {"both: the solid one", "inst obj_test_sign 118 120\ninst obj_test_talker 118 120\n", 1, 0},
      {"a sign alone", "inst obj_test_sign 118 120\n", 0, 1},
      {"nothing in front", "inst obj_test_sign 118 160\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    g.start(c.things + "inst obj_mainchara 100 100\n", 320, 240);
    global().facing = 1;
    g.step();
    g.press(kConfirm);
    int talks = 0, reads = 0;
    for (auto* t : all<obj_test_talker>(g)) talks += t->talks;
    for (auto* s : all<obj_test_sign>(g)) {
      reads += s->reads;
      EXPECT_DOUBLE_EQ(s->myinteract, s->reads > 0 ? 1 : 0);
      EXPECT_DOUBLE_EQ(s->facing, s->reads > 0 ? 3 : 0);
    }
    EXPECT_EQ(talks, c.talks);
    EXPECT_EQ(reads, c.reads);
  }
}

// The box closes between two frames; confirm is pressed `wait` frames later.
TEST(PlayerProbe, ConfirmWaitsSixFramesAfterATalkEnds) {
  struct Case {
    bool talkerFirst;  // the release runs before or after the player's step
    int wait;
    int talks;
  };
  // With the player's step first the release comes after its lockout fell
  // in that frame, so the next talk waits one frame more.
  const Case cases[] = {{true, 0, 1}, {true, 5, 1}, {true, 6, 2}, {false, 0, 1}, {false, 6, 1}, {false, 7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.talkerFirst ? "talker first" : "player first") << ", wait " << c.wait);
    PlayerGame g;
    const std::string talker = "inst obj_test_talker 118 120\n", player = "inst obj_mainchara 100 100\n";
    g.start(c.talkerFirst ? talker + player : player + talker, 320, 240);
    global().facing = 1;
    g.step();
    g.press(kConfirm);
    g.step(3);
    g.press(kConfirm);  // the box is still open: nothing new
    auto* talker1 = all<obj_test_talker>(g).front();
    ASSERT_EQ(talker1->talks, 1);
    g.game().world().first<obj_test_box>()->destroy();
    g.step(c.wait);
    g.press(kConfirm);
    EXPECT_EQ(talker1->talks, c.talks);
    if (c.talks == 1) {
      EXPECT_DOUBLE_EQ(global().interact, 0);
      EXPECT_DOUBLE_EQ(talker1->myinteract, 0);
    }
  }
}

TEST(PlayerMenu, OpensOnlyWhenFreeAndUnlockedAndBlocksTheProbe) {
  struct Case {
    const char* name;
    std::string menu;
    double menuDisabled, battlemode, threebuffer;
    bool opens;
  };
  const Case cases[] = {
      {"light world", "inst obj_overworldc 0 0\n", 0, 0, -1, true},
      {"dark world", "inst obj_darkcontroller 0 0\n", 0, 0, -1, true},
      {"menu disabled", "inst obj_overworldc 0 0\n", 1, 0, -1, false},
      {"battle mode", "inst obj_overworldc 0 0\n", 0, 1, -1, false},
      {"just closed", "inst obj_overworldc 0 0\n", 0, 0, 0, false},
      {"no menu in the room", "", 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    g.start("inst obj_test_talker 118 120\ninst obj_mainchara 100 100\n" + c.menu, 320, 240);
    global().flag[7] = c.menuDisabled;
    global().facing = 1;
    g.player().battlemode = c.battlemode;
    g.player().threebuffer = c.threebuffer + 1;  // the next frame lowers it to c.threebuffer
    g.step();
    g.hold(kMenu);
    g.press(kConfirm);
    g.release(kMenu);
    auto* talker = all<obj_test_talker>(g).front();
    if (c.opens) {
      EXPECT_DOUBLE_EQ(global().interact, 5);
      EXPECT_EQ(talker->talks, 0);
      EXPECT_DOUBLE_EQ(g.player().threebuffer, 1);
      // Cancel gives the player back, page by page (the confirm press may
      // have opened the dark-world menu's first page).
      g.step(3);
      for (int i = 0; i < 3 && global().interact != 0; ++i) {
        g.press(kCancel);
        g.step(3);
      }
      EXPECT_DOUBLE_EQ(global().interact, 0);
    } else {
      EXPECT_EQ(talker->talks, 1);
    }
  }
  PlayerGame g;
  g.start("inst obj_mainchara 100 100\n", 320, 240);
  for (int i = 0; i < 2; ++i) {
    g.step();
    g.press(kMenu);
  }
  int lines = 0;
  for (const auto& line : g.log()) lines += line.find("holds no field menu") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

TEST(PlayerTouches, DoorsEveryFrameBulletsOutsideRoomChanges) {
  struct Case {
    double interact;
    int doorTouches, bulletHits;
  };
  // The bullet covers the whole heart: its box and both lines below it hit.
  for (const Case& c : {Case{0, 2, 6}, Case{1, 2, 6}, Case{3, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "interact " << c.interact);
    PlayerGame g;
    g.start("inst obj_mainchara 100 100\ninst obj_test_door 110 130\ninst obj_test_bullet 110 138\n", 320, 240);
    global().interact = c.interact;
    global().inv = -1;
    g.player().battlemode = 1;
    g.step(2);
    EXPECT_EQ(g.game().world().first<obj_test_door>()->touches, c.doorTouches);
    EXPECT_EQ(g.game().world().first<obj_test_bullet>()->hits, c.bulletHits);
    EXPECT_DOUBLE_EQ(global().inv, -3);
  }
}

TEST(PlayerTouches, AHitHoldsThePlayerForSevenFrames) {
  for (double interact : {1.0, 5.0}) {
    PlayerGame g;
    g.start("inst obj_mainchara 100 100\n", 320, 240);
    global().interact = interact;
    g.player().alarm[1] = 7;
    g.step(6);
    EXPECT_DOUBLE_EQ(global().interact, interact);
    g.step();
    EXPECT_DOUBLE_EQ(global().interact, interact == 1 ? 0 : interact);
  }
}

}  // namespace
}  // namespace korvanith
