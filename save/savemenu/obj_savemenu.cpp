#include "save/savemenu/obj_savemenu.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/summary/kv_ini.hpp"
#include "save/summary/room_names.hpp"
#include "save/summary/scr_save.hpp"

namespace korvanith {
namespace {

constexpr double kOpeningBuffer = 3;
// In front of the field and of any dialogue box.
constexpr double kMenuDepth = -300000;
// The player's confirm lockout after the menu, so the closing press does
// not talk to the save point again.
constexpr double kPlayerLockout = 3;

double currentRoomId() { return scr_get_id_by_room_index(engine::Game::current().roomIndex()); }

}  // namespace

void obj_savemenu::onCreate() {
  GameState& g = global();
  depth = kMenuDepth;
  g.currentroom = currentRoomId();
  g.interact = 1;
  coord = kOnSave;
  buffer = kOpeningBuffer;
  // A slot with no summary yet shows what the save will write: the running
  // game's name, level and room, so the box does not change its mind when
  // the player saves.
  const bool dark = engine::truthy(g.darkzone);
  const std::string runningName =
      dark && !g.truename.empty() ? g.truename : scr_zq_get_lang_string("obj_savemenu_default_name");
  name = runningName;
  level = g.lv;
  love = g.llv;
  roome = game().roomIndex();
  if (ossafe_file_exists(kSharedIni)) {
    ossafe_ini_open(kSharedIni);
    const std::string section = slotSection(g.filechoice);
    name = ini_read_string(section, "Name", runningName);
    level = ini_read_real(section, "Level", g.lv);
    love = ini_read_real(section, "Love", g.llv);
    const double room = ini_read_real(scr_ini_chapter(kChapterNumber, g.filechoice), "Room", currentRoomId());
    roome = scr_get_valid_room(kChapterNumber, room);
    ossafe_ini_close();
    ossafe_savedata_save();
  }
  d = g.darkzone + 1;
  roomname = scr_roomname(roome);
  heartsprite = game().sprites().get(engine::truthy(g.darkzone) ? "spr_heart" : "spr_heartsmall");
  if (!dark) name = scr_zq_get_lang_string("obj_savemenu_light_name");
  time_current = g.time;
}

void obj_savemenu::close() {
  global().interact = 0;
  game().world().with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = kPlayerLockout; });
  destroy();
}

void obj_savemenu::onStep() {
  GameState& g = global();
  buffer -= 1;
  if (!engine::truthy(saved)) time_current = g.time;
  const bool ready = engine::rlt(buffer, 0);
  const bool confirm = button1_p();
  if (engine::req(coord, kSaved) && confirm && ready) endme = 1;
  if (engine::rlt(coord, kSaved) && (engine::truthy(left_p()) || engine::truthy(right_p())))
    coord = engine::req(coord, kOnSave) ? kOnReturn : kOnSave;
  if (engine::req(coord, kOnSave) && confirm && ready) {
    // A save that did not reach storage says so: the player must not leave
    // believing the game is safe.
    save_failed = !scr_save();
    if (!save_failed) snd_play("snd_save_done");
    coord = kSaved;
    buffer = kOpeningBuffer;
    saved = 1;
    time_current = g.time;
    if (engine::truthy(g.darkzone)) {
      name = g.truename;
      love = g.llv;
    }
    roomname = scr_roomname(game().roomIndex());
    level = g.lv;
  } else if (engine::req(coord, kOnReturn) && confirm && ready) {
    endme = 1;
  }
  if (button2_p() && engine::rlt(buffer, 0)) endme = 1;
  if (engine::truthy(endme)) close();
}

void obj_savemenu::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, coord);
  ENGINE_FIELD(v, buffer);
  ENGINE_FIELD(v, endme);
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, level);
  ENGINE_FIELD(v, love);
  ENGINE_FIELD(v, roome);
  ENGINE_FIELD(v, roomname);
  ENGINE_FIELD(v, d);
  ENGINE_SPRITE_FIELD(v, heartsprite);
  ENGINE_FIELD(v, time_current);
  ENGINE_FIELD(v, saved);
  ENGINE_FIELD(v, save_failed);
}

ENGINE_REGISTER_OBJECT(obj_savemenu);

}  // namespace korvanith
