// Loading a slot: a new game, the slot's values over it, the room
// conversions, and the change to the saved room.
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "overworld/doors/obj_loadscreen.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_reader.hpp"

namespace korvanith {
namespace {

constexpr double kChapter = 1;
constexpr double kOldFormatLimit = 10000;  // a stored room below this is a raw index
// From this point of the story no hero acts by himself in battle.
constexpr double kPlotNoAutoHeroes = 156;
// Saves of these rooms resume in the room after them once the story has
// moved past them (room index, from plot, room index).
struct RoomMove {
  double from, plot, to;
};
constexpr RoomMove kRoomMoves[] = {{45, 33, 49}, {96, 130, 97}};

// An old-format room value made a stable id; the moves and the valid-room
// rule apply to the player's slots only.
void convertOldRoom(GameState& g) {
  if (engine::rge(g.currentroom, kOldFormatLimit)) return;
  double& converted = g.flag[flags::kRoomIdsConverted];
  g.currentroom = scr_old_room_to_id(g.currentroom, !engine::req(converted, 0));
  converted = 1;
  if (engine::req(g.filechoice, kTempSlot)) return;
  g.currentroom = scr_get_id_by_room_index(scr_get_valid_room(kChapter, g.currentroom));
  for (const RoomMove& m : kRoomMoves) {
    if (engine::req(g.currentroom, scr_get_id_by_room_index(m.from)) && engine::rge(g.plot, m.plot))
      g.currentroom = scr_get_id_by_room_index(m.to);
  }
}

}  // namespace

bool scr_dogcheck() {
  const double room = global().currentroom;
  for (const RoomRecord& r : scr_get_room_list()) {
    if (engine::req(r.room_id, room)) return false;
  }
  return true;
}

void scr_load() {
  snd_free_all();
  GameState& g = global();
  const double slot = g.filechoice;
  scr_gamestart();
  g.filechoice = slot;
  if (!ossafe_is_slot(slot)) {
    // No file is named after it; the game stays new, where it stands.
    engine::logLine("save: " + engine::asString(engine::Value(slot)) + " is no slot number; nothing is loaded");
    return;
  }

  const std::string name = saveFileName(slot);
  // A damaged file is not read at all: half a save over a new game would be
  // copied over the temporary save below, and saved over the slot later.
  const std::string damage = saveFileDamage(name);
  if (!damage.empty()) {
    engine::logLine("save: " + name + " is damaged (" + damage + "); it is not loaded, and no file is changed");
  }
  const SaveReadReport report = damage.empty() ? readSaveFile(name, g) : SaveReadReport{};

  engine::Game* game = engine::Game::hasCurrent() ? &engine::Game::current() : nullptr;
  if (engine::Audio* audio = game ? game->audio() : nullptr) {
    audio->setGroupGain(kAudioGroupEffects, g.flag[flags::kSoundVolume], 0);
    audio->setMasterGain(g.flag[flags::kMasterVolume]);
  }
  if (engine::rge(g.plot, kPlotNoAutoHeroes)) g.charauto.fill(0);
  convertOldRoom(g);
  g.invc = 1;

  int room = static_cast<int>(scr_get_room_by_id(g.currentroom));
  if (scr_dogcheck()) room = kRoomForUnknownSave;
  if (game) {
    if (auto* pads = game->world().first<obj_gamecontroller>()) pads->enable_loading();
    if (auto* curtain = game->world().first<obj_loadscreen>()) curtain->save_loaded = true;
    game->gotoRoom(room);
  }
  // A slot whose file has gone, or is damaged, is no save to keep: the
  // temporary save still holds the last real one.
  if (!report.found) {
    engine::logLine("save: slot " + std::to_string(static_cast<int>(slot)) +
                    " could not be loaded; a new game starts in room " + std::to_string(room) +
                    " and the temporary save is left as it was");
    return;
  }
  scr_tempsave();
}

void scr_tempload() {
  GameState& g = global();
  const double kept = g.filechoice;
  g.filechoice = kTempSlot;
  scr_load();
  g.filechoice = kept;
}

}  // namespace korvanith
