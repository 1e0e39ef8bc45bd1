/*
 * Carries a touch through to a room change. User event 9 sets interact, darkens the screen and
 * starts the alarms; the change alarm then asks the door tables for a destination, writes its
 * flags and the entrance code, and goes to the room or lets the maze controller choose. The
 * concrete doors share this code and differ by the DoorKind found under their object name. A way
 * that cannot be taken ends in giveUp, which removes the overlays, frees interact and shuts the
 * door.
 */
#include "overworld/doors/doors.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/door_targets.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/maze/obj_forestmaze_controller.hpp"

namespace korvanith {
namespace {

constexpr int kChangeAlarm = 2;
constexpr int kSongAlarm = 3;
constexpr double kPlainFrames = 8;
// One frame longer than the song fade, so onAlarm frees the song before the room changes.
constexpr double kMusicFrames = 15;
constexpr double kSongFadeFrames = 14;

void stopFieldBullets(engine::Game& game) {
  game.world().with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) { b.active = 0; });
}

}  // namespace

void obj_doorparent::onCreate() {
  // A 20 x 20 zone that rooms stretch over the doorway; the art shows the door.
  sprite_index = game().sprites().get("spr_door");
  visible = false;
  touched = 0;
  shut = 0;
}

void obj_doorparent::onUser(int index) {
  if (index != 9 || engine::truthy(shut)) return;
  const DoorKind* kind = doorKind(objectName());
  if (!kind) {
    engine::logOnce("doors:nokind:" + objectName(), "doors: " + objectName() + " is of the door kind but leads nowhere");
    return;
  }
  touch(*kind);
}

void obj_doorparent::touch(const DoorKind& kind) {
  GameState& g = global();
  if (kind.bulletsOffEveryTouch) stopFieldBullets(game());
  g.interact = 3;
  // One more overlay every frame of touch: they stack, so the screen darkens
  // faster than one overlay would.
  overlays_.push_back(game().world().create<obj_fadeout>(0, 0)->id);
  if (kind.musfade) mus_volume(g.currentsong[1], 0, kSongFadeFrames);
  // The alarms start on the first touch alone; setting them again at each touch would keep pushing
  // the change back while the player stands in the door.
  if (engine::req(touched, 0)) {
    touched = 1;
    if (kind.musfade) {
      alarm[kSongAlarm] = kSongFadeFrames;
      alarm[kChangeAlarm] = kMusicFrames;
    } else {
      alarm[kChangeAlarm] = kPlainFrames;
    }
  }
}

void obj_doorparent::onAlarm(int index) {
  if (engine::truthy(shut)) return;
  const DoorKind* kind = doorKind(objectName());
  if (!kind) return;
  if (index == kSongAlarm) snd_free(global().currentsong[0]);
  if (index == kChangeAlarm) leave(*kind);
}

void obj_doorparent::leave(const DoorKind& kind) {
  engine::Game& gm = game();
  GameState& g = global();
  if (kind.bulletsOffLeaving) stopFieldBullets(gm);

  const DoorPlace place{gm.roomName(), gm.roomIndex(), x, y, gm.room().width, gm.room().height};
  const engine::RoomOrder& order = gm.roomOrder();
  const DoorDestination to = chooseDoorDestination(
      kind, place, g, order.count(), [&](const std::string& name) { return order.find(name); },
      [&] { return gm.random().irandomRange(1, 50); });
  // No flag or entrance code has been written yet, so giving up here leaves them as they were.
  if (to.kind == DoorDestination::Kind::None) return giveUp(kind, to.problem);
  if (to.kind == DoorDestination::Kind::MazeController && !gm.world().exists<obj_forestmaze_controller>())
    return giveUp(kind, gm.roomName() + " has no obj_forestmaze_controller to choose the way");

  for (const auto& [flag, value] : to.flags) g.flag[static_cast<size_t>(flag)] = value;
  if (to.chime) snd_play("snd_select");
  g.entrance = kind.entrance;
  // Kept with the other overlays, so giveUp can remove it too when the maze controller picks
  // nothing.
  overlays_.push_back(gm.world().create<obj_persistentfadein>(0, 0)->id);
  if (to.kind == DoorDestination::Kind::Room) {
    gm.gotoRoom(to.roomIndex);
    return;
  }
  // The controller chooses during this call; a pendingRoom still below 0 afterwards means it asked
  // for no room.
  gm.world().first<obj_forestmaze_controller>()->eventUser(0);
  if (gm.pendingRoom() < 0) giveUp(kind, "the forest maze controller of " + gm.roomName() + " chose no room");
}

void obj_doorparent::giveUp(const DoorKind& kind, const std::string& why) {
  engine::World& world = game().world();
  // Overlays are held by id, and one that is no longer found is passed over.
  for (engine::InstanceId overlay : overlays_)
    if (engine::Instance* o = world.find(overlay)) o->destroy();
  overlays_.clear();
  global().interact = 0;
  // Makes onUser and onAlarm return early until onCreate clears it. touched stays 1, so without
  // shut the next touch would set interact to 3 with no alarm left to release it.
  shut = 1;
  engine::logLine(std::string(kind.object) + " in " + game().roomName() + ": " + why + "; the door stays shut");
}

void obj_doorparent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, touched);
  ENGINE_FIELD(v, shut);
  ENGINE_FIELD(v, overlays_);
}

ENGINE_REGISTER_OBJECT(obj_doorparent);
ENGINE_REGISTER_OBJECT(obj_doorA);
ENGINE_REGISTER_OBJECT(obj_doorA_musfade);
ENGINE_REGISTER_OBJECT(obj_doorB);
ENGINE_REGISTER_OBJECT(obj_doorB_musfade);
ENGINE_REGISTER_OBJECT(obj_doorC);
ENGINE_REGISTER_OBJECT(obj_doorC_musfade);
ENGINE_REGISTER_OBJECT(obj_doorD);
ENGINE_REGISTER_OBJECT(obj_doorD_musfade);
ENGINE_REGISTER_OBJECT(obj_doorE);
ENGINE_REGISTER_OBJECT(obj_doorF);
ENGINE_REGISTER_OBJECT(obj_doorX);
ENGINE_REGISTER_OBJECT(obj_doorX_musfade);
ENGINE_REGISTER_OBJECT(obj_doorW);
ENGINE_REGISTER_OBJECT(obj_doorw_musfade);

}  // namespace korvanith
