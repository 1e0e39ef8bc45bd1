/*
 * Picks and starts the background song of a room from a table of rows. loadAreaSongs fills the
 * rows, areaSong finds the one for a musicer object and room, and startAreaSong plays it unless a
 * song is already running. The musicer objects reach both through startOwnSong, mostly on
 * creation, and add their own effects on flags, followers or the logo.
 */
#include "overworld/music/musicer.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/data_tables.hpp"
#include "frame/tables/row_conditions.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/music/obj_fieldmuslogo.hpp"

namespace korvanith {
namespace {

struct SongRow {
  std::string musicer;
  RowConditions when;
  std::optional<AreaSong> song;  // none: silent
};

// The local static is built on the first call, so its use does not depend on the order in which
// globals are initialised.
std::vector<SongRow>& songRows() {
  static std::vector<SongRow> rows;
  return rows;
}

// loadAreaSongs only appends, so the clearing function is what keeps old rows from staying ahead
// of new ones.
const bool registered = registerDataTable({"data/area_music.txt", [] { songRows().clear(); }, loadAreaSongs});

}  // namespace

// Any playing current song wins, even a different one: the call then returns false and leaves both
// currentsong entries alone. Entry 0 holds the loaded song, entry 1 the playing sound.
bool startAreaSong(const AreaSong& song) {
  GameState& g = global();
  if (snd_is_playing(g.currentsong[1])) return false;
  g.currentsong[0] = snd_init(song.file);
  g.currentsong[1] = mus_loop_ext(g.currentsong[0], song.volume, song.pitch);
  return true;
}

bool AreaMusicer::startOwnSong() {
  const auto s = areaSong(objectName(), game().roomName());
  return s && startAreaSong(*s);
}

void AreaMusicer::onCreate() {
  visible = false;
  startOwnSong();
}

void obj_musicer_field::onCreate() {
  visible = false;
  GameState& g = global();
  g.flag[flags::kFootstepsMuted] = 1;
  // The logo needs a song that really started here. If music was already running, the flag stays 0
  // and a later visit can still show it.
  if (startOwnSong() && engine::req(g.flag[flags::kFieldLogoShown], 0)) {
    g.flag[flags::kFieldLogoShown] = 1;
    game().world().create<obj_fieldmuslogo>(0, 0);
  }
}

void obj_musicer_bird::onCreate() {
  const std::string& room = game().roomName();
  if (room == "room_field_start" || room == "room_field_forest") global().flag[flags::kFootstepsMuted] = 0;
  startOwnSong();
  // Outside room_field_start the object serves only to set the flag and start the song, so it goes
  // after both are done.
  if (room != "room_field_start") {
    destroy();
    return;
  }
  sprite_index = game().sprites().get("spr_musicer_bird");
  image_index = 1;
  image_speed = 0;
}

void obj_musicer_man::onCreate() {
  visible = false;
  double& visited = global().flag[flags::kVisitorAnswered];
  // Raises the flag to 1 and keeps any higher value.
  if (visited < 1) visited = 1;
}

// Spread over three steps in a fixed order. The song has to come after snd_free_all, since
// startAreaSong refuses while the current one still plays.
void obj_musicer_man::onStep() {
  timer += 1;
  if (engine::req(timer, 1)) {
    game().world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
    global().flag[flags::kNoItemComments] = 1;
  } else if (engine::req(timer, 2)) {
    snd_free_all();
  } else if (engine::req(timer, 3)) {
    startOwnSong();
  }
}

void obj_musicer_man::onRoomEnd() { global().flag[flags::kNoItemComments] = 0; }

void obj_musicer_man::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, timer); }

// The first row that fits decides, so a special case must stand above the general row in the
// table. A silent row also ends the search, and returns the same empty result as no row at all.
std::optional<AreaSong> areaSong(std::string_view object, std::string_view room) {
  const RowPlace place{room};
  for (const SongRow& row : songRows()) {
    if (row.musicer != object || !row.when.holds(place, global())) continue;
    return row.song;
  }
  return std::nullopt;
}

void loadAreaSongs(const engine::TableFile& file, std::vector<std::string>& problems) {
  for (const engine::TableRow& row : file.rows) {
    // Works on a copy; the field counts below apply to what takeRowConditions leaves in it.
    std::vector<std::string> f = row.fields;
    SongRow song;
    std::string problem;
    if (!takeRowConditions(f, song.when, problem)) {
      problems.push_back(file.problem(row, problem));
      continue;
    }
    if (f.size() == 2 && f[1] == "silent") {
      song.musicer = f[0];
      songRows().push_back(std::move(song));
      continue;
    }
    // The count is tested before fields 2 and 3 are read. The check after it asks whether a number
    // was found, not whether it is zero, so a volume of 0 is accepted. A bad row is reported and
    // skipped, and the rest still load.
    const auto volume = f.size() == 4 ? engine::tableNumber(f[2]) : std::nullopt;
    const auto pitch = f.size() == 4 ? engine::tableNumber(f[3]) : std::nullopt;
    if (!volume || !pitch) {
      problems.push_back(file.problem(row, "a row is MUSICER SONG VOLUME PITCH or MUSICER silent, then \"if\" ..."));
      continue;
    }
    song.musicer = f[0];
    song.song = AreaSong{f[1], *volume, *pitch};
    songRows().push_back(std::move(song));
  }
}

ENGINE_REGISTER_OBJECT(obj_musicer_darkcliff);
ENGINE_REGISTER_OBJECT(obj_musicer_town);
ENGINE_REGISTER_OBJECT(obj_musicer_darkcastle);
ENGINE_REGISTER_OBJECT(obj_musicer_forest);
ENGINE_REGISTER_OBJECT(obj_musicer_quietforest);
ENGINE_REGISTER_OBJECT(obj_musicer_field);
ENGINE_REGISTER_OBJECT(obj_musicer_bird);
ENGINE_REGISTER_OBJECT(obj_musicer_man);

}  // namespace korvanith
