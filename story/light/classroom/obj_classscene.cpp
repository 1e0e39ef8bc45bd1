/*
 * Runs the lesson as two stretches of one table with free play between them. onCreate chooses by
 * plot: below 2 the late arrival starts, from 3 on afterSchool dresses the room for the evening
 * and destroys the controller. Row 9 ends in freePlay, which gives control back and leaves `con`
 * resting; the second stretch starts when `con` is set to 20 from outside the table, and ends in
 * classOver. The teacher changes between marker and character on the way, and `rezore` follows
 * her. A second object only furnishes another classroom.
 */
#include "story/light/classroom/obj_classscene.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "story/light/light_scenes.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kFreePlayPlot = 2, kAfterClassPlot = 3;
constexpr double kDoorX = 236, kDoorY = 26;
constexpr double kDoorShut = 0, kDoorOpen = 1;
// A greater depth lies further back: the slamming door comes forward to 5000, then returns to
// 500000, and the evening visit puts it at 900000.
constexpr double kDoorBehind = 500000, kDoorFarBehind = 900000, kDoorSlamming = 5000;

// The teacher, Rezore, in her own style; the classmate who speaks up.
const scene::Voice kRezore{11, 20, nullptr, false};
const scene::Voice kRezoreStern{11, 22, nullptr, false};
const scene::Voice kClassmate{12, 13, nullptr, false};

}  // namespace

void obj_classscene::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  obj_marker* d = scr_marker(kDoorX, kDoorY, g.sprites().get("spr_classdoor"));
  scr_depth(*d);
  // Filled before plot is looked at, since afterSchool and the rows both reach the door through
  // this field.
  door = d->id;
  con = 0;
  s.facing = kFacingDown;
  if (engine::rlt(s.plot, kFreePlayPlot)) {
    con = 1;
    if (auto* p = g.world().first<obj_mainchara>()) {
      p->x = 240;
      p->y = 30;
      scr_depth(*p);
    }
    obj_marker* teacher = scr_marker(50, 50, g.sprites().get("spr_rezored"));
    scr_depth(*teacher);
    rezore = teacher->id;
    s.interact = 1;
    // There is no row 1: `con` rests on it for 30 frames and row 2 follows.
    alarm[scene::kStepAlarm] = 30;
  } else if (engine::rge(s.plot, kAfterClassPlot)) {
    // Reached from plot 3 on. At exactly 2 neither branch runs, so `con` stays 0 and no row plays.
    afterSchool();
  }
}

// The late arrival (1 to 9) and the interruption (20 to 61); each row waits
// its frames, or for its box, before the next.
const scene::Scene& obj_classscene::lesson() {
  using namespace scene;
  using Self = obj_classscene;
  // Handles name fields, so this one goes on working when the instance behind `rezore` is swapped,
  // and `zared` works once row 23 has filled `zar`.
  const Actor teacher = held(&Self::rezore);
  const Actor zared = held(&Self::zar);
  const Actor doorway = held(&Self::door);
  // The first list holds the rows, the second a step for the parked number 21, which keeps the
  // player held through that wait, and the third the steps of the late pass. No row leads from 9
  // to 20.
  static const Scene kLesson{
      {
          // the late arrival
          {2,
           {does<Self>([](Self&) { global().currentsong[0] = snd_init("mus_school.ogg"); }),
            beat({lines(kRezore, 0, {"obj_classscene_2_0"})})},
           noBox(),
           to(3)},
          {3, {sound("snd_dooropen"), frame(doorway, kDoorOpen), show(teacher, "spr_rezorer")}, timer(4, 30)},
          {5,
           {does<Self>([](Self& s) {
              // `fun` stays 1 while the scene dresses and moves the player, until freePlay clears
              // it. The walk is 2 pixels for 10 frames, from y 30 to about 50.
              if (auto* p = s.game().world().first<obj_mainchara>()) p->fun = 1;
            }),
            show(player(), "spr_davad"), animate(player(), 0.2), motion(player(), 0, 2)},
           timer(6, 10)},
          {7, {halt(player()), frame(doorway, kDoorShut), sound("snd_doorclose")}, timer(8, 30)},
          {9,
           {beat({lines(kRezore, 0, {"obj_classscene_9_0", "obj_classscene_9_1", "obj_classscene_9_2"})})},
           noBox(),
           {does(&Self::freePlay)},
           stay()},

          // the interruption: the answer's box closes first
          {20, {}, noBox(), {holdPlayer()}, timer(21, 2)},
          {22,
           {face(player(), kFacingUp),
            beat({lines(kClassmate, 3,
                        {"obj_classscene_22_0", "obj_classscene_22_1", "obj_classscene_22_2", "obj_classscene_22_3",
                         "obj_classscene_22_4", "obj_classscene_22_5"})})},
           noBox(),
           to(23)},
          {23,
           {shake(), does<Self>([](Self& s) {
              // Sound is stopped first, then the song that row 2 loaded is freed; no later row
              // loads another.
              snd_stop_all();
              snd_free(global().currentsong[0]);
              engine::Game& g = s.game();
              // The door marker is dressed anew, not replaced, so `door` stays valid. Row 27 stops
              // its animation and moves it back, and row 58 gives it its first sprite again.
              if (engine::Instance* d = g.world().find(s.door)) {
                d->sprite_index = g.sprites().get("spr_classdoorslam");
                d->image_index = 0;
                d->image_speed = 0.5;
                d->depth = kDoorSlamming;
              }
              // From y 24 he comes down 0.5 x 40 = 20 pixels to about 44, and later goes up 15 to
              // about 29 before row 58 destroys him.
              obj_marker* z = scr_marker(237, 24, g.sprites().get("spr_zaredd"));
              scr_depth(*z);
              s.zar = z->id;
              // This is the block that freePlay put at the doorway; it is looked up by id, so one
              // already gone does no harm.
              if (engine::Instance* block = g.world().find(s.doorsolid)) block->destroy();
            })},
           timer(24, 4)},
          {25, {sound("snd_impact"), does<Self>([](Self& s) { s.teacherAsMarker("spr_rezore_shock"); })}, timer(26, 6)},
          {27, {animate(doorway, 0), scene::depth(doorway, kDoorBehind)}, timer(28, 50)},
          {29, {beat({lines(kRezoreStern, 2, {"obj_classscene_29_0"})})}, timer(30, 20)},
          {31, {}, noBox(), {motion(zared, 0, 0.5), animate(zared, 0.1)}, timer(32, 40)},
          {33, {halt(zared)}, timer(34, 30)},
          {35,
           {beat({lines(voices::zared, 0,
                        {"obj_classscene_35_0", "obj_classscene_35_1", "obj_classscene_35_2", "obj_classscene_35_3",
                         "obj_classscene_35_4"}),
                  lines(voices::zared, 0, {"obj_classscene_35_6", "obj_classscene_35_7"})})},
           noBox(),
           to(36)},
          {36, {show(teacher, "spr_rezored")}, timer(37, 40)},
          {38, {beat({lines(kRezore, 6, {"obj_classscene_38_0", "obj_classscene_38_1"})})}, noBox(), to(39)},
          {39, {show(teacher, "spr_rezorer"), animate(teacher, 0.2), motion(teacher, 3, 0)}, timer(40, 26)},
          {41, {show(teacher, "spr_rezoreu"), halt(teacher)}, timer(42, 30)},
          {43, {beat({lines(kRezore, 6, {"obj_classscene_43_0"})})}, noBox(), to(44)},
          {44, {show(teacher, "spr_rezorel")}, timer(45, 20)},
          {46, {show(teacher, "spr_rezorer")}, timer(47, 20)},
          {48, {show(teacher, "spr_rezored")}, timer(49, 30)},
          {50,
           {beat({lines(kRezore, 8,
                        {"obj_classscene_50_0", "obj_classscene_50_1", "obj_classscene_50_2", "obj_classscene_50_3",
                         "obj_classscene_50_4", "obj_classscene_50_5", "obj_classscene_50_6", "obj_classscene_50_7",
                         "obj_classscene_50_8"})})},
           noBox(),
           timer(51, 90)},
          {52,
           {show(teacher, "spr_rezored"), beat({lines(kRezore, 6, {"obj_classscene_52_0", "obj_classscene_52_1"})})},
           noBox(),
           to(53)},
          {53, {show(teacher, "spr_rezorer")}, timer(54, 90)},
          {55,
           {show(teacher, "spr_rezored"),
            beat({lines(kRezore, 9,
                        {"obj_classscene_55_0", "obj_classscene_55_1", "obj_classscene_55_2", "obj_classscene_55_3",
                         "obj_classscene_55_4", "obj_classscene_55_5", "obj_classscene_55_6"})})},
           noBox(),
           to(56)},
          {56, {show(zared, "spr_zaredu"), animate(zared, 0.2), motion(zared, 0, -1)}, timer(57, 15)},
          {58,
           {scene::destroy(zared), shake(), sound("snd_impact"), show(doorway, "spr_classdoor"), animate(doorway, 0),
            frame(doorway, kDoorShut)},
           timer(59, 50)},
          {60,
           {show(teacher, "spr_rezored"),
            beat({lines(kRezore, 4, {"obj_classscene_60_0", "obj_classscene_60_1", "obj_classscene_60_2"})})},
           noBox(),
           {does(&Self::classOver)},
           stay()},
      },
      {
          {21, {holdPlayer()}},
      },
      {
          // She turns to the class in the frame the fifth page comes up, and
          // stays so.
          {55, {atPage(4, show(teacher, "spr_rezorer"))}},
      },
  };
  return kLesson;
}

void obj_classscene::onStep() { playScene(lesson()); }
// The late pass serves the third list. atPage counts from 0, so its 4 is the fifth page of row 55.
void obj_classscene::onDrawGui() { playSceneLate(lesson()); }

// The evening visit plays no scene, so the controller destroys itself once the room is dressed.
// What it created are separate instances and do not depend on it.
void obj_classscene::afterSchool() {
  engine::Game& g = game();
  doorb = g.world().create<obj_doorB>(242, 48)->id;
  if (engine::Instance* d = g.world().find(door)) d->depth = kDoorFarBehind;
  removeAllOf("obj_npc_facing");
  removeAllOf("obj_ovi_school");
  sunset = eveningLight(3, "spr_rezoreclass_sunset")->id;
  destroy();
}

void obj_classscene::freePlay() {
  engine::Game& g = game();
  GameState& s = global();
  // Relies on row 2 having loaded the song into slot 0; it starts to play only here, when the
  // opening talk is over.
  mus_loop(s.currentsong[0]);
  if (auto* p = g.world().first<obj_mainchara>()) p->cutscene = 1;
  g.room().viewFollowHeld = true;
  // Until class is over the doorway only offers something to read; classOver destroys this and
  // creates a door there.
  door_readable = g.world().create<obj_readable_room1>(244, 51)->id;
  teacherAsCharacter();
  engine::Instance* block = g.world().create<obj_solidblock>(236, 52);
  // Stretched to twice its width across the doorway. Row 23 removes it again through `doorsolid`.
  block->image_xscale = 2;
  doorsolid = block->id;
  if (engine::Instance* d = g.world().find(door)) d->depth = kDoorBehind;
  if (auto* p = g.world().first<obj_mainchara>()) p->fun = 0;
  s.plot = kFreePlayPlot;
  // Control is returned last, when the room and plot are already in their free-play state.
  s.interact = 0;
}

void obj_classscene::classOver() {
  engine::Game& g = game();
  GameState& s = global();
  // The readable at (244, 51) goes before the door is made at (242, 51), so the two do not share
  // the spot.
  if (engine::Instance* r = g.world().find(door_readable)) r->destroy();
  doorb = g.world().create<obj_doorB>(242, 51)->id;
  s.plot = kAfterClassPlot;
  s.facing = kFacingDown;
  // Row 25 made her a marker for the scene. She is turned back before the loop below, so that her
  // own `talked` is cleared with the others.
  teacherAsCharacter();
  // Every classmate's first-talk text for the evening comes first.
  g.world().with<obj_npc_facing>([](obj_npc_facing& who) { who.talked = 0; });
  s.interact = 0;
}

// The teacher as a character of the room, standing where her marker stood:
// a character lifts itself by its own height, so it is made that far lower.
void obj_classscene::teacherAsCharacter() {
  engine::Game& g = game();
  engine::Instance* m = g.world().find(rezore);
  // Only a marker is converted, so calling this when she is already a character changes nothing.
  if (!m || m->objectName() != "obj_marker") return;
  // Read while the marker still exists. With y 50 and a sprite 40 high, the character is made at y
  // 90 and lifts itself back to 50.
  const double atX = m->x, atY = m->y + m->spriteHeight();
  m->destroy();
  rezore = g.world().create<obj_npc_facing>(atX, atY)->id;
}

// The way back from teacherAsCharacter, for rows that dress and move her. No height is added,
// since a character's y is already the lifted one. If she is a marker already, only her sprite and
// depth are set.
void obj_classscene::teacherAsMarker(const char* sprite) {
  engine::Game& g = game();
  engine::Instance* who = g.world().find(rezore);
  if (!who) return;
  const double atX = who->x, atY = who->y;
  if (who->objectName() != "obj_marker") {
    who->destroy();
    obj_marker* m = scr_marker(atX, atY, g.sprites().get(sprite));
    rezore = m->id;
    // `who` still points at the destroyed character here; the lines after the branch must act on
    // the new marker.
    who = m;
  }
  who->sprite_index = g.sprites().get(sprite);
  scr_depth(*who);
}

void obj_classscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, door);
  ENGINE_FIELD(v, rezore);
  ENGINE_FIELD(v, door_readable);
  ENGINE_FIELD(v, doorsolid);
  ENGINE_FIELD(v, zar);
  ENGINE_FIELD(v, doorb);
  ENGINE_FIELD(v, sunset);
}

ENGINE_REGISTER_OBJECT(obj_classscene);

// Dorodo's classroom: the desk, six pupils' desks in two rows, the plant and
// the bin, and the same evening light as the other classroom.
void obj_dorodoclass_event::onCreate() {
  engine::Game& g = game();
  global().facing = kFacingDown;
  struct Prop {
    double x, y;
    const char* sprite;
  };
  // The order is that of `obj`: slot 0 the desk, 1 to 6 the seats, 7 the plant and 8 the bin.
  static const Prop kProps[9] = {
      {126, 63, "spr_dorodoclass_desk"},  {107, 116, "spr_dorodoclass_seat"}, {158, 116, "spr_dorodoclass_seat"},
      {208, 116, "spr_dorodoclass_seat"}, {107, 145, "spr_dorodoclass_seat"}, {158, 145, "spr_dorodoclass_seat"},
      {208, 145, "spr_dorodoclass_seat"}, {49, 179, "spr_dorodoclass_plant"}, {261, 183, "spr_dorodoclass_bin"},
  };
  // The loop is bounded by `obj`, so that array must not be longer than the nine entries of
  // kProps.
  for (std::size_t i = 0; i < obj.size(); ++i) {
    obj_marker* m = scr_marker(kProps[i].x, kProps[i].y, g.sprites().get(kProps[i].sprite));
    scr_depth(*m);
    obj[i] = m->id;
  }
  sunset = eveningLight(0, "spr_rezoreclass_sunset")->id;
}

void obj_dorodoclass_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, obj);
  ENGINE_FIELD(v, sunset);
}

ENGINE_REGISTER_OBJECT(obj_dorodoclass_event);

}  // namespace korvanith
