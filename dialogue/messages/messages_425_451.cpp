// The Razara's grief, Dadodi's painting, the two elevators, Zared before
// the fountain and the pair in the forest.
#include <algorithm>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/messages/message_patterns.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Item number handed to giftOfItem when the answer to 425 is choice 1.
constexpr double kHoneyMilk = 13;
// Values of flag kRazaraTalk: 426 stores the first for choice 0 and the second for choice 1.
constexpr double kForgiven = 1, kGivenMilk = 2;
// Floors of the elevators, as flag 239 holds them.
constexpr double kFloorPrison = 0, kFloorFirst = 1, kFloorFifth = 2, kFloorBeforeDoor = 3;
constexpr double kUp = 1, kDown = -1;
constexpr double kRide = 100;
constexpr double kZaredStyle = 30, kZaredPortrait = 1;

// A ride of the elevator cabin to `floor`.
void ride(double floor, double dir) {
  // Direction and target go in before con, so both are already in place once the controller's con
  // holds kRide.
  setSceneField("obj_elevatorcontroller", "dir", dir);
  setSceneField("obj_elevatorcontroller", "newcno", floor);
  setSceneField("obj_elevatorcontroller", "con", kRide);
}

}  // namespace

// This row only asks: it sets pages and two labels and changes no flag. 426 acts on the answer,
// reading choice 0 for the first label and 1 for the second, so the label order and the tests
// there must stay in step.
KV_MESSAGE(425) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_425_label_0"), scr_zq_get_lang_string("scr_text_425_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_425_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_425_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_425_2");
}

// Forgiveness takes the diamonds back off the kill counts (each at least 0);
// the diamond counts themselves stay.
KV_MESSAGE(426) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    // The face calls are given slots 0 and 3, and the texts skip those numbers, so inserting a
    // page means renumbering both.
    scr_zirface(0, 6);
    g.msg[1] = scr_zq_get_lang_string("scr_text_426_0");
    g.msg[2] = scr_zq_get_lang_string("scr_text_426_1");
    scr_noface(3);
    g.msg[4] = scr_zq_get_lang_string("scr_text_426_2");
    g.msg[5] = scr_zq_get_lang_string("scr_text_426_3");
    // References, so the assignments below write straight into the flags.
    double& kills = g.flag[flags::kKills];
    double& autoKills = g.flag[flags::kAutoKills];
    const double diamonds = g.flag[flags::kDiamondKills], autoDiamonds = g.flag[flags::kDiamondAutoKills];
    // The diamond total includes the automatic ones, so each count loses only its own share. With
    // 10 kills, 5 automatic kills, 6 diamonds and 2 automatic diamonds, the automatic count
    // becomes 5 - 2 = 3 and kills becomes 10 - (6 - 2) = 6. With only 3 kills the result would be
    // -1 and is held at 0.
    autoKills = std::max(0.0, autoKills - autoDiamonds);
    kills = std::max(0.0, kills - (diamonds - autoDiamonds));
    g.flag[flags::kRazaraTalk] = kForgiven;
  }
  if (engine::req(g.choice, 1)) {
    scr_zarface(0, 1);
    g.msg[1] = scr_zq_get_lang_string("scr_text_426_4");
    g.msg[2] = scr_zq_get_lang_string("scr_text_426_5");
    scr_noface(3);
    g.msg[4] = scr_zq_get_lang_string("scr_text_426_6");
    g.msg[5] = scr_zq_get_lang_string("scr_text_426_7");
    // The gift is made by the test itself; it gives false when the item finds no room, and then
    // slots 5 to 8 are filled as well. The flag below is set in both cases.
    if (!giftOfItem(kHoneyMilk, callerOf(self))) {
      scr_zirface(5, 6);
      g.msg[6] = scr_zq_get_lang_string("scr_text_426_8");
      scr_zarface(7, 2);
      g.msg[8] = scr_zq_get_lang_string("scr_text_426_9");
    }
    g.flag[flags::kRazaraTalk] = kGivenMilk;
  }
}

// Dadodi's painting.
KV_MESSAGE(430) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_430_label_0"), scr_zq_get_lang_string("scr_text_430_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_430_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_430_1");
}

// Answers 430. The reveal sound belongs to choice 0 alone and is started as the row runs, not when
// a page is reached.
KV_MESSAGE(431) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    snd_play(kRevealSound);
    g.msg[0] = scr_zq_get_lang_string("scr_text_431_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_431_1");
  }
  if (engine::req(g.choice, 1)) g.msg[0] = scr_zq_get_lang_string("scr_text_431_2");
}

// The prison elevator's panel: the cells, the first floor, the locked door's floor.
KV_MESSAGE(435) {
  GameState& g = global();
  // The position of each label is the choice number that 436 maps to a floor: 0 the prison, 1 the
  // first floor, 2 the floor before the door.
  labels({scr_zq_get_lang_string("scr_text_435_label_0"), scr_zq_get_lang_string("scr_text_435_label_1"),
          scr_zq_get_lang_string("scr_text_435_label_2")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_435_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_435_1");
}

KV_MESSAGE(436) {
  GameState& g = global();
  // Stays as the only page when a ride starts or no choice matches; it has no letters to show,
  // since the percent sign is a page-end code.
  g.msg[0] = "%%";
  const double here = g.flag[flags::kElevatorStop];
  // Floors start at 0, so -1 can mark that no choice matched; the check further down then leaves
  // without a ride.
  double floor = -1, dir = 0;
  if (engine::req(g.choice, 0)) {
    floor = kFloorPrison;
    // Floor numbers do not follow height: the first floor (1) is above the prison (0), and the
    // floor before the door (3) is below it. Only the prison can be reached from either side, so
    // its direction depends on the present stop: from 1 the cabin goes down, from 3 it goes up.
    dir = engine::req(here, kFloorFirst) ? kDown : kUp;
  }
  if (engine::req(g.choice, 1)) {
    floor = kFloorFirst;
    dir = kUp;
  }
  if (engine::req(g.choice, 2)) {
    floor = kFloorBeforeDoor;
    dir = kDown;
  }
  if (floor < 0) return;
  // Choosing the present floor only shows a text; the controller's fields are left alone, so no
  // ride begins and the direction worked out above is not used.
  if (engine::req(floor, here)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_436_0");
  } else {
    ride(floor, dir);
  }
}

// The castle elevator's panel: between the first and the fifth floor.
KV_MESSAGE(440) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_440_label_0"), scr_zq_get_lang_string("scr_text_440_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_440_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_440_1");
}

KV_MESSAGE(441) {
  GameState& g = global();
  g.msg[0] = "%%";
  // Any choice but the first keeps the empty page and starts no ride.
  if (!engine::req(g.choice, 0)) return;
  // With two stops the target is simply the other one. A stop value other than the first floor,
  // whatever it is, sends the cabin down to the first floor.
  if (engine::req(g.flag[flags::kElevatorStop], kFloorFirst)) {
    ride(kFloorFifth, kUp);
  } else {
    ride(kFloorFirst, kDown);
  }
}

// Zared before the fountain.
KV_MESSAGE(445) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_445_label_0"), scr_zq_get_lang_string("scr_text_445_label_1")});
  // The voice and face are set directly for the whole message, so no slot goes to a face call and
  // the texts run from 0 without gaps.
  g.typer = kZaredStyle;
  g.fc = kZaredPortrait;
  g.fe = 0;
  g.msg[0] = scr_zq_get_lang_string("scr_text_445_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_445_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_445_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_445_3");
  g.msg[4] = scr_zq_get_lang_string("scr_text_445_4");
  g.msg[5] = scr_zq_get_lang_string("scr_text_445_5");
  g.msg[6] = scr_zq_get_lang_string("scr_text_445_6");
  g.msg[7] = scr_zq_get_lang_string("scr_text_445_7");
}

// Answers 445 with two pages for either choice and changes no flag; another choice value leaves
// the buffer as it was.
KV_MESSAGE(446) {
  GameState& g = global();
  if (engine::req(g.choice, 0)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_446_0");
    g.msg[1] = scr_zq_get_lang_string("scr_text_446_1");
  }
  if (engine::req(g.choice, 1)) {
    g.msg[0] = scr_zq_get_lang_string("scr_text_446_2");
    g.msg[1] = scr_zq_get_lang_string("scr_text_446_3");
  }
}

// Zared and Dadodi block the way.
KV_MESSAGE(450) {
  GameState& g = global();
  labels({scr_zq_get_lang_string("scr_text_450_label_0"), scr_zq_get_lang_string("scr_text_450_label_1")});
  g.msg[0] = scr_zq_get_lang_string("scr_text_450_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_450_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_450_2");
  g.msg[3] = scr_zq_get_lang_string("scr_text_450_3");
  // The speaker changes in mid-message: slots 4 and 6 go to face calls, so the text keys fall
  // behind the slot numbers, with key 4 in slot 5 and key 5 in slot 7.
  scr_dadface(4, 1);
  g.msg[5] = scr_zq_get_lang_string("scr_text_450_4");
  scr_zarface(6, 1);
  g.msg[7] = scr_zq_get_lang_string("scr_text_450_5");
  g.msg[8] = scr_zq_get_lang_string("scr_text_450_6");
}

// There is no test of the choice here: both labels of 450 lead to the same three pages.
KV_MESSAGE(451) {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("scr_text_451_0");
  g.msg[1] = scr_zq_get_lang_string("scr_text_451_1");
  g.msg[2] = scr_zq_get_lang_string("scr_text_451_2");
}

}  // namespace korvanith
