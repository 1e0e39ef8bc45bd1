// The prison fight and what follows it: the battle built by the scene, left
// to Dadodi's boss to end, removed whole; the talk, Dadodi's leaving and
// Zared's run back to the cells (steps 50 to 102).
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/scene_battle.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/castle/prison/obj_dadodibattle2_event.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_dadodibattle2_event;
using namespace scene;

// The event's own file declares the same number for the encounter setups that place the actors
// before the fight. Change both together, or Zared would walk to places worked out for a different
// battle.
constexpr double kPrisonFight = 20;
constexpr double kFightSongVolume = 0.9;
constexpr double kAnchorRight = 640, kAnchorAbove = -20;  // the soul comes and goes past the screen's top right
constexpr double kStruckFrame = 5;
constexpr double kWordX = 30, kWordY = 40;
constexpr double kZaredsColour = 1;
// The King's cutscene sets interact to the same value just before it changes rooms.
constexpr double kSceneHolds = 3;
constexpr const char* kCells = "room_cc_prison_cells";

// Names the field, not one particular marker: buildBattle destroys the marker held there and
// tearDown stores a new one, so the steps from 56 on reach the new marker through this same actor.
const Actor kZared = held(&Self::s);

using voices::dadodi;
using voices::zared;

}  // namespace

// Zared alone against Dadodi: the battle starts here, in the hall, with the
// fight's song that the blow left waiting.
void obj_dadodibattle2_event::buildBattle() {
  GameState& g = global();
  engine::Game& game = this->game();
  // Step 49.1 only loaded this song into currentsong[0]; here it starts looping, and the handle of
  // the running loop goes into currentsong[1].
  g.currentsong[1] = mus_loop_ext(g.currentsong[0], kFightSongVolume, 1);
  // The battle shows Zared with a body of its own, so her walking marker goes first. The field
  // keeps the old id until tearDown writes a new one, so nothing in between should rely on it.
  if (engine::Instance* z = game.world().find(s)) z->destroy();
  g.interact = 1;
  // encounterSetup and battleHere return step actions, which take a Context. Building one by hand
  // lets both run inside this method, with the placing of Dadodi between them.
  Context c{*this, con};
  encounterSetup(kPrisonFight)(c);
  // Has to come after the setup, which works out the places. tearDown later uses this x and y for
  // the damage word and as the fallback position for Zared's marker.
  x = g.monstermakex[0];
  y = g.monstermakey[0];
  battleHere({kPrisonFight, 0, false, ""})(c);
  // This object is itself Dadodi's figure in the hall, so it is hidden while the battle shows him
  // and made visible again in tearDown.
  visible = false;
  const engine::ViewSpec& view = game.room().view;
  // Both offsets count from the view's corner: with the view at 200, 0 the anchor stands at 840,
  // -20.
  hk = scr_soulanchor(view.x + kAnchorRight, view.y + kAnchorAbove);
  if (auto* p = game.world().first<obj_mainchara>()) p->visible = false;
}

// The black cover lifts on Zared where her battle body stood, mid-blow, and
// on Dadodi, unhurt: the word of no damage rises over him.
void obj_dadodibattle2_event::tearDown() {
  engine::Game& game = this->game();
  // Looked up while the battle still stands, because scr_removebattle further down takes it away.
  // If no body is found, Zared's marker goes to the event's own x and y.
  const obj_herozared* body = game.world().first<obj_herozared>();
  obj_marker* z =
      scr_dark_marker(body ? body->x : x, body ? body->y : y, game.sprites().get("spr_zaredb_attack_unarmed"));
  z->image_index = kStruckFrame;
  scr_depth(*z);
  s = z->id;
  visible = true;
  sprite_index = game.sprites().get("spr_dadodi_battle_hurt");
  scr_removebattle();
  // The id is converted for the lookup; when no live cover is found under it, the line does
  // nothing.
  if (engine::Instance* cover = game.world().find(static_cast<engine::InstanceId>(black))) cover->destroy();
  auto* word = game.world().create<obj_dmgwriter>(x + kWordX, y + kWordY);
  word->type = kZaredsColour;
  word->damage = 0;
  dm = word->id;
}

// Step 102 calls this before the fade and the room change. Raising plot to kZaredAlone keeps the
// scene from playing again: from that value up, the event's onCreate shows the lock solved and
// destroys the event.
void obj_dadodibattle2_event::backToTheCells() {
  GameState& g = global();
  g.plot = story::kZaredAlone;
  g.entrance = 0;
  g.interact = kSceneHolds;
}

// These rows join soloPart's in one table, and soloPart's last step leads to 50. Steps 51 and 52
// do not advance by their own rows: con rests at 51 until the boss writes 52, and the step timer
// armed with it then leads on to 53.
std::vector<Step> obj_dadodibattle2_event::secondBattle() {
  const Actor me = self();
  // timer(n, frames) parks con at n, and the step that follows the wait is n + 1: step 53 waits
  // 120 frames at 54 and goes on at 55, which is why 54 has no row. Renumbering has to keep that
  // gap of one. Walks are measured by the same waits: step 68 moves Zared 6 a frame for 20 frames,
  // about 120 pixels, before step 70 halts her.
  return {
      {50, {does(&Self::buildBattle)}, to(51)},
      // The battle runs; Dadodi's boss writes 52 and arms the step timer.
      {51, {}, stay()},
      {52, {}, stay()},
      {53, {does(&Self::tearDown)}, timer(54, 120)},
      {55,
       {show(me, "spr_dadodi_battle"), frame(me, 0),
        beat({lines(dadodi, 12, {"obj_dadodibattle2_event_55_0", "obj_dadodibattle2_event_55_1"})})},
       noBox(),
       to(56)},
      {56, {show(kZared, "spr_zaredb_defeat"), sound("snd_noise")}, timer(57, 45)},
      {58,
       {beat(
           {lines(zared, 12,
                  {"obj_dadodibattle2_event_58_0", "obj_dadodibattle2_event_58_1", "obj_dadodibattle2_event_58_2"})})},
       noBox(),
       to(59)},
      {59,
       {frame(me, 1), beat({lines(dadodi, 5,
                                  {"obj_dadodibattle2_event_59_0", "obj_dadodibattle2_event_59_1",
                                   "obj_dadodibattle2_event_59_2"})})},
       noBox(),
       to(60)},
      {60, {show(kZared, "spr_zaredr_annoyed"), sound("snd_noise")}, timer(61, 30)},
      {62,
       {beat({lines(zared, 12, {"obj_dadodibattle2_event_62_0"}),
              lines(dadodi, 5, {"obj_dadodibattle2_event_62_2", "obj_dadodibattle2_event_62_3"})})},
       noBox(),
       to(63)},
      {63, {show(kZared, "spr_zaredl_annoyed"), motion(kZared, -2, 0), animate(kZared, 0.2)}, timer(64, 10)},
      {65, {halt(kZared)}, timer(66, 30)},
      {67,
       {frame(me, 0), beat({lines(zared, 12, {"obj_dadodibattle2_event_67_0", "obj_dadodibattle2_event_67_1"})})},
       noBox(),
       to(68)},
      {68, {show(kZared, "spr_zaredr_dark"), motion(kZared, 6, 0), animate(kZared, 0.25)}, timer(69, 20)},
      {70, {halt(kZared)}, timer(71, 20)},
      {72,
       {beat(
           {lines(zared, 0,
                  {"obj_dadodibattle2_event_72_0", "obj_dadodibattle2_event_72_1", "obj_dadodibattle2_event_72_2"})})},
       noBox(),
       to(73)},
      {73,
       {show(kZared, "spr_zaredr_annoyed"), frame(me, 1),
        beat({lines(dadodi, 6, {"obj_dadodibattle2_event_73_0", "obj_dadodibattle2_event_73_1"})})},
       noBox(),
       to(74)},
      {74,
       {frame(me, 0), show(kZared, "spr_zaredr_dark"), motion(kZared, 12, 0), animate(kZared, 0.334)},
       timer(75, 10)},
      {76, {halt(kZared)}, timer(77, 20)},
      {78,
       {beat({lines(zared, 13,
                    {"obj_dadodibattle2_event_78_0", "obj_dadodibattle2_event_78_1", "obj_dadodibattle2_event_78_2"}),
              lines(dadodi, 6, {"obj_dadodibattle2_event_78_4"})})},
       noBox(),
       to(79)},
      {79, {}, timer(80, 30)},
      {81,
       {show(me, "spr_dadodi_lt"),
        beat({lines(dadodi, 3,
                    {"obj_dadodibattle2_event_81_0", "obj_dadodibattle2_event_81_1", "obj_dadodibattle2_event_81_2",
                     "obj_dadodibattle2_event_81_3"}),
              lines(zared, 13, {"obj_dadodibattle2_event_81_5"}), lines(dadodi, 3, {"obj_dadodibattle2_event_81_7"})})},
       noBox(),
       to(82)},
      // 82 waits at 85, and 86 at 86.1, so that the step timer leads on.
      {82, {show(me, "spr_dadodi_rt"), depthByY(me), motion(me, 1, 0)}, timer(85, 20)},
      {86, {halt(me)}, timer(86.1, 30)},
      {87.1,
       {show(me, "spr_dadodi_rt_annoyed"), beat({lines(dadodi, 6, {"obj_dadodibattle2_event_87a_0"})})},
       noBox(),
       to(88)},
      {88, {show(kZared, "spr_zaredr_annoyed")}, timer(89, 20)},
      {90, {beat({lines(zared, 0, {"obj_dadodibattle2_event_90_0"})})}, noBox(), to(91)},
      {91, {show(me, "spr_dadodi_lt_annoyed")}, timer(92, 50)},
      {93,
       {beat({lines(dadodi, 6, {"obj_dadodibattle2_event_93_0", "obj_dadodibattle2_event_93_1"}),
              lines(zared, 5, {"obj_dadodibattle2_event_93_3", "obj_dadodibattle2_event_93_4"})})},
       noBox(),
       to(94)},
      {94,
       {show(kZared, "spr_zaredr_dark"), show(me, "spr_dadodi_rt"),
        beat({lines(dadodi, 3, {"obj_dadodibattle2_event_94_0"})})},
       noBox(),
       to(95)},
      {95, {motion(me, 10, 0)}, timer(96, 60)},
      {97,
       {show(kZared, "spr_zaredd_annoyed"),
        beat({lines(zared, 12, {"obj_dadodibattle2_event_97_0", "obj_dadodibattle2_event_97_1"})})},
       noBox(),
       to(98)},
      {98, {show(kZared, "spr_zaredr_dark"), motion(kZared, 10, 0), animate(kZared, 0.334)}, timer(99, 20)},
      {100, {fadeOut()}, timer(101, 60)},
      {102, {does(&Self::backToTheCells), fadeIntoNextRoom(), gotoRoom(kCells)}, to(103)},
      {103, {}, stay()},
  };
}

}  // namespace korvanith
