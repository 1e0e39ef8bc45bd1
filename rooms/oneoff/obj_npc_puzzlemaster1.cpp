/*
 * Runs a character and its wall through two state machines advanced by onStep: con for the haggle
 * and walk-off, lecturecon for a conversation set off by the player's position. onUser opens the
 * haggle; once con is 5 and the box has gone, onStep removes the wall and starts the walk, and the
 * alarm moves con on to the step that removes the character. The paid flag and g.plot carry the
 * outcome past this instance's life: onCreate reads them to decide whether it stays and whether
 * the lecture is still due. Both machines watch mydialoguer to learn that their box has closed.
 */
#include "rooms/oneoff/obj_npc_puzzlemaster1.hpp"

#include <algorithm>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "rooms/table/room_table_object.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_puzzlemaster1);

namespace {

constexpr double kHaggle = 225;
// onAlarm just adds 1, so kGone has to stay exactly one above kWalking.
constexpr double kWalkOff = 5, kWalking = 6, kGone = 7, kDone = 8;
constexpr int kStepAlarm = 4;
// Some 30 frames at 8 pixels each: it covers about 240 pixels to the left before it is removed.
constexpr double kWalkFrames = 30, kWalkSpeed = -8;
constexpr double kWallRight = 10, kWallUp = 20, kWallHeights = 3;
constexpr double kLecturePending = 0, kLectureShowing = 1, kLectureDone = 10, kNoLecture = 100;
constexpr double kLecturedPlot = 42;  // the party has had the puzzles explained
constexpr double kStruckByOthers = 3;
constexpr double kLectureLine = 270;
constexpr double kZiriruFace = 2, kZiriruExpression = 1, kZiriruStyle = 31;
constexpr double kTalkSpeed = 0.2;

}  // namespace

void obj_npc_puzzlemaster1::onCreate() {
  obj_interactablesolid::onCreate();
  GameState& g = global();
  sprite_index = game().sprites().get("spr_npc_puzzlepiece");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  con = 0;
  // Leaving before the wall is created keeps the way open on later visits; destroy() alone would
  // not stop the rest of this method.
  if (engine::req(g.flag[flags::kPuzzleMasterPaid], 1)) {
    destroy();
    return;
  }
  auto* wall = game().world().create<obj_soliddark>(x + kWallRight, y - kWallUp);
  wall->image_yscale = kWallHeights;
  pwall = wall->id;
  // Either condition rules the lecture out: plot 41 with the checkers flag at 0 leaves it pending,
  // plot 42 or a flag of 3 does not.
  lecturecon = g.plot >= kLecturedPlot || engine::req(g.flag[flags::kSmallCheckersEnding], kStruckByOthers)
                   ? kNoLecture
                   : kLecturePending;
  scr_depth(*this);
}

void obj_npc_puzzlemaster1::onBeginStep() {
  if (engine::req(myinteract, 0)) {
    image_index = 0;
    image_speed = 0;
  }
}

void obj_npc_puzzlemaster1::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  roomTalkPreamble("");
  image_speed = kTalkSpeed;
  // The mood flag is shared with other characters, so a shock left from an earlier talk would show
  // at once without this.
  g.flag[flags::kTextMood] = 0;
  g.msc = kHaggle;
  scr_text(kHaggle, this);
  myinteract = 3;
  mydialoguer = openDialogueBox();
  talked += 1;
}

void obj_npc_puzzlemaster1::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

// Writes its pages straight into g.msg and holds the player through g.interact until onStep sees
// the box gone. Slots 3, 5, 9 and 11 go to the face calls, which is why string 3 sits in msg[4];
// inserting a page means renumbering the slots after it.
void obj_npc_puzzlemaster1::lecture() {
  GameState& g = global();
  g.interact = 1;
  lecturecon = kLectureShowing;
  g.fc = kZiriruFace;
  g.fe = kZiriruExpression;
  g.typer = kZiriruStyle;
  g.msg[0] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_0");
  g.msg[1] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_1");
  g.msg[2] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_2");
  scr_zarface(3, 0);
  g.msg[4] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_3");
  scr_zirface(5, 6);
  g.msg[6] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_4");
  g.msg[7] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_5");
  g.msg[8] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_6");
  scr_zarface(9, 2);
  g.msg[10] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_7");
  scr_zirface(11, 8);
  g.msg[12] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_8");
  g.msg[13] = scr_zq_get_lang_string("obj_npc_puzzlemaster1_lecture_9");
  obj_dialoguer* box = d_make();
  mydialoguer = box ? box->id : engine::kNoone;
}

void obj_npc_puzzlemaster1::onStep() {
  GameState& g = global();
  engine::World& world = game().world();
  if (engine::req(myinteract, 3)) {
    // The writer's mood codes change its face as the haggle goes.
    const double mood = g.flag[flags::kTextMood];
    // A mood other than 0, 1 or 2 leaves the last sprite and speed in place.
    if (engine::req(mood, 0)) {
      sprite_index = game().sprites().get("spr_npc_puzzlepiece");
      image_speed = 0.2;
    } else if (engine::req(mood, 1)) {
      sprite_index = game().sprites().get("spr_npc_puzzlepiece_shock1");
      image_speed = 0.25;
    } else if (engine::req(mood, 2)) {
      sprite_index = game().sprites().get("spr_npc_puzzlepiece_shock2");
      image_speed = 0.334;
    }
  }
  // con can reach 5 while the box is still up, so the walk waits for the box to go.
  if (engine::req(con, kWalkOff) && !world.find(mydialoguer)) {
    if (engine::Instance* wall = world.find(pwall)) wall->destroy();
    pwall = engine::kNoone;
    setHspeed(kWalkSpeed);
    con = kWalking;
    alarm[kStepAlarm] = kWalkFrames;
  }
  // releaseAfterTalk below runs only while con is 0, so after a walk-off the player has to be let
  // go here.
  if (engine::req(con, kGone)) {
    g.facing = kFacingDown;
    g.interact = 0;
    con = kDone;
    g.flag[flags::kPuzzleMasterPaid] = 1;
    destroy();
    return;
  }
  if (engine::req(con, 0)) releaseAfterTalk(*this);
  if (engine::req(lecturecon, kLectureShowing) && !world.find(mydialoguer)) {
    lecturecon = kLectureDone;
    g.interact = 0;
    // std::max keeps the plot from falling back if it has already passed 42.
    g.plot = std::max(g.plot, kLecturedPlot);
  }
  const obj_mainchara* player = world.first<obj_mainchara>();
  // Started last in the step, so the check for a closed box above first sees the new box on the
  // next step. The g.interact test keeps it from cutting into a talk or scene.
  if (engine::req(lecturecon, kLecturePending) && engine::req(g.interact, 0) && player && player->y <= kLectureLine)
    lecture();
}

void obj_npc_puzzlemaster1::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, lecturecon);
  ENGINE_FIELD(v, pwall);
}

}  // namespace korvanith
