// The room events of Dava's home at the chapter's end: the house with its
// home-visit talks, and the yard and the hallway, which only hold the
// player's facing for the first steps after arriving.
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/music/musicer.hpp"
#include "overworld/player/facing.hpp"
#include "rooms/events/event_flags.hpp"
#include "rooms/events/obj_event_room.hpp"

namespace korvanith {

using namespace room_events;

namespace {

constexpr double kByTheFrontDoor = 24, kFromUpstairs = 4;
constexpr double kFromNextRoom = 1, kFromPreviousRoom = 2, kNoEntrance = 0;
constexpr double kGiftGiven = 3, kGiftOnTheTable = 4;  // flag 262
constexpr double kPieX = 274, kPieY = 96, kPieDepth = 100000;
constexpr double kSettleSteps = 5;
// The visit flag picks the talk: 0 and 1 each have one, 2 to 6 pass quietly, 7 has the last, and
// from 8 on nothing is said or counted.
constexpr double kFirstVisit = 0, kSecondVisit = 1, kQuietFrom = 2, kQuietTo = 6, kLastTalkVisit = 7;
constexpr int kArrivalFacing = 3;

}  // namespace

void obj_event_room::makeHouse() {
  GameState& s = global();
  engine::Game& g = game();
  if (engine::req(s.entrance, kByTheFrontDoor)) s.facing = rem_facing = kFacingLeft;
  if (engine::req(s.entrance, kFromUpstairs)) s.facing = rem_facing = kFacingDown;
  bool leftHalf = false;
  // Without a known entrance the player's place decides: in a room 640 wide, x <= 320 counts as
  // the left half. With no player found, the instance stays.
  if (engine::req(s.entrance, kNoEntrance))
    if (engine::Instance* player = playerOrLog()) leftHalf = player->x <= g.room().width / 2;
  // Destroying the instance doesn't leave the function. It gives up the talks for these arrivals,
  // while the code below still sets up the evening once the plot has reached 250.
  if (leftHalf || engine::req(s.entrance, kFromNextRoom) || engine::req(s.entrance, kFromPreviousRoom) ||
      engine::rlt(s.plot, kHomeAtTheEndPlot))
    destroy();
  // The evening at home is set up however the player came in.
  if (engine::rlt(s.plot, kHomeAtTheEndPlot)) return;
  // Only the value 3 moves on to 4, so coming in again changes nothing.
  if (engine::req(s.flag[flags::kFlowerStory], kGiftGiven)) s.flag[flags::kFlowerStory] = kGiftOnTheTable;
  obj_marker* p = scr_marker(kPieX, kPieY, g.sprites().get("spr_pie"));
  p->depth = kPieDepth;
  pie = p->id;
  startAreaSong({"home.ogg", 0.8, 0.97});
  noteEvent("home_evening");
}

void obj_event_room::stepHouse() {
  GameState& s = global();
  timer += 1;
  onUser(kArrivalFacing);
  // The talks wait for the fifth step and for a free player, and need the left facing that
  // makeHouse sets for the front door.
  if (engine::rge(timer, kSettleSteps) && engine::req(s.interact, 0) && engine::req(con, 0) &&
      engine::req(rem_facing, kFacingLeft)) {
    // A reference, so the assignments below write straight into the flag.
    double& visits = s.flag[kHomeVisits];
    bool talk = true;
    if (engine::req(visits, kLastTalkVisit)) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_home_last_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_home_last_1");
      visits = kLastTalkVisit + 1;
    } else if (engine::rge(visits, kQuietFrom) && engine::rle(visits, kQuietTo)) {
      visits += 1;
      // Moves con off 0 so that a quiet visit is counted once; otherwise the flag would climb on
      // every step and reach the last talk within a single arrival.
      con = 2;
      talk = false;
    } else if (engine::req(visits, kSecondVisit)) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_home_second_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_home_second_1");
      s.msg[2] = scr_zq_get_lang_string("obj_event_room_home_second_2");
      visits = kQuietFrom;
    } else if (engine::req(visits, kFirstVisit)) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_home_first_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_home_first_1");
      s.msg[2] = scr_zq_get_lang_string("obj_event_room_home_first_2");
      s.msg[3] = scr_zq_get_lang_string("obj_event_room_home_first_3");
      s.msg[4] = scr_zq_get_lang_string("obj_event_room_home_first_4");
      visits = kSecondVisit;
    } else {
      talk = false;
    }
    if (talk) {
      s.typer = kHouseStyle;
      s.fc = kHouseFace;
      s.fe = 0;
      s.interact = 1;
      con = 1;
      noteEvent("home_talk");
      openBox();
    }
  } else if (engine::req(con, 1) && boxGone()) {
    // No branch answers to 2, so an arrival gets one talk at most.
    con = 2;
    s.interact = 0;
  }
}

void obj_event_room::makeYard() {
  GameState& s = global();
  if (engine::rlt(s.plot, kHomeAtTheEndPlot)) {
    destroy();
    return;
  }
  // Other entrances keep the instance but leave both facings as they were.
  if (engine::req(s.entrance, kByTheFrontDoor)) {
    s.facing = rem_facing = kFacingDown;
    noteEvent("arrival_facing");
  }
}

// Unlike the yard, this asks for neither a plot nor an entrance: every arrival faces down.
void obj_event_room::makeHallway() {
  global().facing = rem_facing = kFacingDown;
  noteEvent("arrival_facing");
}

void obj_event_room::stepArrivalFacing() { onUser(kArrivalFacing); }

}  // namespace korvanith
