/*
 * Runs a timed puzzle as a state machine over `active`: a press starts a run, and each step
 * compares the number of tiles stood on with `funtotal` while the clock advances. `wonamt` picks
 * both the pattern to light and the gate to open, so a solve handles its gate before raising it.
 * `funbuffer` falls by one each step and times the pause between patterns, while `failtimer`
 * covers the whole run and not a single pattern. Dialogue is opened without waiting: later steps
 * look for the box to be gone and then give `interact` back.
 */
#include "overworld/puzzles/glowtiles/obj_glowtilepuzz.hpp"

#include <cmath>
#include <map>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr const char* kFirstRoom = "room_field_puzzle1";
constexpr const char* kSecondRoom = "room_field_puzzle2";
constexpr double kSolvedStays = 7;  // `funbuffer` after a solve: lit 3 frames, dark 3
constexpr double kDarkFrom = 4;
constexpr double kNextLights = 1;
constexpr double kHourglassFrames = 8;
constexpr double kHintAfterTimeouts = 3;
constexpr double kRunButton = 5;  // the logical cancel button, which also runs
constexpr double kZared = 2;
constexpr double kNarratorStyle = 6, kZiriruStyle = 31, kZaredStyle = 30;
constexpr double kZiriruFace = 2, kZaredFace = 1;
// The gates of the first field puzzle, left to right: a wall across the
// way and two spikes on it.
constexpr double kGateX[3] = {900, 1100, 1300};
constexpr double kGateTop = 120, kGateWallXscale = 2, kGateWallYscale = 26;
constexpr double kSpikeY1 = 320, kSpikeY2 = 360, kSpikeDepth = 900000;
constexpr double kSpikeUp = 0, kSpikeDown = 1;

// Returned by reference for rooms that are not listed. Its pattern list is empty, so a run there
// lights nothing and ends by the clock.
const GlowPuzzleSettings kOtherRoom{};

}  // namespace

// The reference points at static storage, so callers may keep it. Each pattern pairs tile indices
// with the number of tiles that must be stood on: the second pattern of the first room lights
// tiles 0 and 1 and asks for 2. If a pattern gains or loses a tile, its total has to change with
// it.
const GlowPuzzleSettings& glowPuzzleSettings(const std::string& room) {
  static const std::map<std::string, GlowPuzzleSettings> rooms{
      {kFirstRoom, {240, 3, 35, true, {{{2}, 1}, {{0, 1}, 2}, {{1, 2}, 2}}}},
      {kSecondRoom, {240, 3, 38, false, {{{3}, 1}, {{1, 2}, 2}, {{2, 3, 4}, 3}}}},
  };
  auto it = rooms.find(room);
  return it == rooms.end() ? kOtherRoom : it->second;
}

bool obj_glowtilepuzz::inRoom(const char* name) const { return game().roomName() == name; }

void obj_glowtilepuzz::onCreate() {
  obj_interactablesolid::onCreate();
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_hourglass_off");
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  const GlowPuzzleSettings& s = glowPuzzleSettings(g.roomName());
  failmax = s.failmax;
  wonmax = s.wonmax;
  plotamt = s.plotamt;
  if (s.patterns.empty())
    engine::logOnce("obj_glowtilepuzz:" + g.roomName(),
                    "obj_glowtilepuzz: " + g.roomName() + " has no tile patterns; the puzzle lights nothing");
  // The second test keeps a room with the default `plotamt` of 1 from starting out solved, however
  // far `plot` has come.
  const bool solvedBefore = engine::rge(global().plot, plotamt) && engine::rgt(plotamt, 1);
  if (solvedBefore) active = glowtiles::kSolved;
  if (s.gates) makeGates(solvedBefore);
}

// An index is a position in `tileid`, and nothing here takes entries out, so the numbers hold even
// when a tile is destroyed. The third tile to register gets 2.
double obj_glowtilepuzz::registerTile(obj_glowtile& tile) {
  tileid.push_back(tile.id);
  tiletotal = static_cast<double>(tileid.size());
  return tiletotal - 1;
}

// Destroyed tiles are skipped, so a position in this list can differ from the tile's `tilenumber`.
// Match on the field, as `nextPattern` does.
std::vector<obj_glowtile*> obj_glowtilepuzz::tiles() const {
  std::vector<obj_glowtile*> out;
  for (engine::InstanceId tile : tileid)
    if (auto* t = game().world().find<obj_glowtile>(tile)) out.push_back(t);
  return out;
}

void obj_glowtilepuzz::makeGates(bool open) {
  engine::Game& g = game();
  const engine::SpriteIndex spikes = g.sprites().get("spr_spikes");
  for (std::size_t i = 0; i < 3; ++i) {
    // Both spikes are made and their ids stored before the gate is set, because `openGate` and
    // `closeGate` find them through those ids.
    for (auto [list, y0] : {std::pair{&spike1, kSpikeY1}, std::pair{&spike2, kSpikeY2}}) {
      obj_marker* m = scr_dark_marker(kGateX[i], y0, spikes);
      m->depth = kSpikeDepth;
      (*list)[i] = m->id;
    }
    if (open)
      openGate(i);
    else
      closeGate(i);
  }
}

void obj_glowtilepuzz::closeGate(std::size_t i) {
  engine::World& w = game().world();
  // A wall that still stands is kept, so closing a closed gate does not stack a second wall on it.
  if (!w.find(block[i])) {
    auto* wall = w.create<obj_soliddark>(kGateX[i], kGateTop);
    wall->image_xscale = kGateWallXscale;
    wall->image_yscale = kGateWallYscale;
    block[i] = wall->id;
  }
  for (engine::InstanceId s : {spike1[i], spike2[i]})
    if (engine::Instance* m = w.find(s)) m->image_index = kSpikeUp;
}

void obj_glowtilepuzz::openGate(std::size_t i) {
  engine::World& w = game().world();
  if (engine::Instance* wall = w.find(block[i])) wall->destroy();
  block[i] = engine::kNoone;
  for (engine::InstanceId s : {spike1[i], spike2[i]})
    if (engine::Instance* m = w.find(s)) m->image_index = kSpikeDown;
}

void obj_glowtilepuzz::onUser(int index) {
  switch (index) {
    case 0:
      // Cleared whatever the state. A press during a run or after the solve does nothing more.
      myinteract = 0;
      if (engine::req(active, glowtiles::kIdle)) start();
      break;
    case glowtiles::kResetEvent:
      resetRun();
      break;
    case glowtiles::kNextPatternEvent:
      nextPattern();
      break;
    default:
      break;
  }
}

void obj_glowtilepuzz::start() {
  active = glowtiles::kRunning;
  failtimer = 0;
  sprite_index = game().sprites().get("spr_hourglass_on");
  image_index = 0;
  // The reset comes first because the next pattern is chosen by `wonamt`, which may still hold the
  // count of the run before.
  eventUser(glowtiles::kResetEvent);
  eventUser(glowtiles::kNextPatternEvent);
}

void obj_glowtilepuzz::resetRun() {
  if (glowPuzzleSettings(game().roomName()).gates)
    for (std::size_t i = 0; i < 3; ++i) closeGate(i);
  wonamt = 0;
}

void obj_glowtilepuzz::allTilesOff() {
  for (obj_glowtile* t : tiles()) t->turnOff(*t);
}

void obj_glowtilepuzz::nextPattern() {
  // Starts the short wait before a match may count: the next two steps bring it to -1 and -2, and
  // `onStep` accepts a solve only below -1.
  funbuffer = 0;
  puzzleClick();
  allTilesOff();
  if (!engine::rlt(wonamt, wonmax)) return;
  const auto& patterns = glowPuzzleSettings(game().roomName()).patterns;
  // Held at 0 or above because converting a negative value to an unsigned index is not defined.
  const auto n = static_cast<std::size_t>(std::max(0.0, std::floor(wonamt)));
  if (n >= patterns.size()) {
    // A dark floor has a count of 0. The total of 99 keeps that from matching, so an unlit pattern
    // is never taken as solved.
    funtotal = glowtiles::kNoPattern;
    return;
  }
  const std::vector<obj_glowtile*> registered = tiles();
  for (int t : patterns[n].tiles)
    for (obj_glowtile* tile : registered)
      if (engine::req(tile->tilenumber, t)) tile->light(*tile);
  funtotal = patterns[n].funtotal;
}

void obj_glowtilepuzz::succeed() {
  if (glowPuzzleSettings(game().roomName()).gates) {
    // Read before `wonamt` rises: the first solve has 0 and opens the gate at x 900, the third has
    // 2 and opens the one at x 1300.
    const double gate = std::floor(wonamt);
    if (gate >= 0 && gate < 3) openGate(static_cast<std::size_t>(gate));
  }
  wonamt += 1;
  snd_play(kPuzzleSuccessSound);
  funbuffer = kSolvedStays;
  if (engine::rlt(wonamt, wonmax)) return;
  GameState& g = global();
  // Raised but never lowered, so a `plot` that is already further on keeps its value.
  if (engine::rlt(g.plot, plotamt)) g.plot = plotamt;
  active = glowtiles::kSolved;
  sprite_index = game().sprites().get("spr_hourglass_off");
  image_index = 0;
  funbuffer = -1;
  allTilesOff();
  if (inRoom(kSecondRoom)) shakecon = 1;
}

void obj_glowtilepuzz::timeOut() {
  active = glowtiles::kIdle;
  sprite_index = game().sprites().get("spr_hourglass_off");
  image_index = 0;
  puzzleClick();
  // Counted before the hint is considered, so the third time-out already reads 3. A new run does
  // not set it back.
  failamt += 1;
  maybeHint();
  allTilesOff();
}

void obj_glowtilepuzz::maybeHint() {
  GameState& g = global();
  // The count has no upper limit here: if the third time-out comes while `interact` is taken, a
  // later one can still give the hint. Once given, `talked` is no longer 0 and blocks a repeat.
  if (!engine::req(talked, 0) || engine::rlt(failamt, kHintAfterTimeouts) || !engine::req(g.interact, 0)) return;
  const bool first = inRoom(kFirstRoom);
  if (!first && !inRoom(kSecondRoom)) return;
  // The dark menu's talk count; without the menu in this build it is 0.
  const double atalk = sceneField("obj_darkcontroller", "atalk").value_or(0);
  if (first && !engine::req(atalk, 0)) return;
  const std::string runButton = scr_get_input_name(kRunButton);
  g.msc = 0;
  g.fc = kZiriruFace;
  g.fe = 1;
  g.typer = kZiriruStyle;
  bool zared = false;
  for (double c : g.char_) zared = zared || engine::req(c, kZared);
  if (first) {
    g.msg[0] = scr_zq_get_lang_string("obj_glowtilepuzz_hint1_0");
    g.msg[1] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_glowtilepuzz_hint1_1"), {runButton});
  } else if (!zared) {
    g.msg[0] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_alone_0");
    g.msg[1] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_alone_1");
  } else if (engine::req(atalk, 0)) {
    g.msg[0] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_zared_0");
    g.msg[1] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_zared_1");
    // The texts go to slots 0, 1 and 3; slot 2 is the number handed to this call for the change of
    // speaker.
    scr_zarface(2, 2);
    g.msg[3] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_zared_3");
  } else {
    // Zared has been talked to in the menu: she starts, and Ziriru names the button.
    g.fc = kZaredFace;
    g.fe = 0;
    g.typer = kZaredStyle;
    g.msg[0] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_talked_0");
    g.msg[1] = scr_zq_get_lang_string("obj_glowtilepuzz_hint2_talked_1");
    scr_zirface(2, 8);
    g.msg[3] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_glowtilepuzz_hint2_talked_3"), {runButton});
  }
  // Stays 1 until `onStep` finds the hint's box gone. `talked` at 1 is what makes it look, so the
  // two are set together.
  g.interact = 1;
  talked = 1;
  hintbox_ = openDialogueBox();
}

// Moves on by at most one stage per step. `interact` is taken at the first stage and given back at
// the last, so it stays held through both the shake and the text. With `shakecon` at 0, as in
// every room but the second, no branch applies.
void obj_glowtilepuzz::winSequence() {
  GameState& g = global();
  engine::World& w = game().world();
  if (engine::req(shakecon, 1) && engine::req(g.interact, 0)) {
    g.interact = 1;
    snd_play(kPuzzleRumbleSound);
    puzzleShake();
    shakecon = 2;
  } else if (engine::req(shakecon, 2) && !w.exists<obj_shake>()) {
    g.msc = 0;
    g.fc = 0;
    g.fe = 0;
    g.typer = kNarratorStyle;
    g.msg[0] = scr_zq_get_lang_string("obj_glowtilepuzz_solved");
    winbox_ = openDialogueBox();
    shakecon = 3;
  } else if (engine::req(shakecon, 3) && !w.find(winbox_)) {
    g.interact = 0;
    shakecon = 4;
  }
}

void obj_glowtilepuzz::onStep() {
  releaseAfterTalk(*this);
  double count = 0;
  for (obj_glowtile* t : tiles())
    if (engine::req(t->stepped, 1)) count += 1;
  funbuffer -= 1;
  // The count must equal the total exactly. After a solve the buffer is positive, so a party still
  // standing on the same tiles cannot score twice.
  if (engine::req(active, glowtiles::kRunning) && engine::req(count, funtotal) && engine::rlt(funbuffer, -1)) succeed();
  if (engine::req(active, glowtiles::kRunning)) {
    // From 7 the following steps read 6, 5 and 4, where the floor goes dark, then 3, 2 and 1,
    // where the next pattern lights. Both tests want an exact value, so the buffer must fall by
    // exactly 1 per step.
    if (engine::req(funbuffer, kDarkFrom)) allTilesOff();
    if (engine::req(funbuffer, kNextLights)) eventUser(glowtiles::kNextPatternEvent);
  }
  if (engine::req(stepnoise, 1)) {
    snd_play(kPuzzleStepSound);
    stepnoise = 0;
  }
  // Tested again because `succeed` may just have ended the run: a last pattern solved on the final
  // frame wins and does not time out.
  if (engine::req(active, glowtiles::kRunning)) {
    failtimer += 1;
    // With a limit of 240 each picture lasts 30 steps, so a timer of 95 shows picture 3. At 240
    // the division gives 8, one past the last picture, hence the cap at 7.
    image_index = std::min(kHourglassFrames - 1, std::floor(failtimer / (failmax / kHourglassFrames)));
    if (engine::rge(failtimer, failmax)) timeOut();
  }
  if (engine::req(talked, 1) && !game().world().find(hintbox_)) {
    talked = 2;
    global().interact = 0;
  }
  winSequence();
  scr_depth(*this);
}

void obj_glowtilepuzz::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, failtimer);
  ENGINE_FIELD(v, failmax);
  ENGINE_FIELD(v, wonamt);
  ENGINE_FIELD(v, wonmax);
  ENGINE_FIELD(v, funtotal);
  ENGINE_FIELD(v, funbuffer);
  ENGINE_FIELD(v, failamt);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, plotamt);
  ENGINE_FIELD(v, tileid);
  ENGINE_FIELD(v, tiletotal);
  ENGINE_FIELD(v, stepnoise);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, spike1);
  ENGINE_FIELD(v, spike2);
  ENGINE_FIELD(v, shakecon);
}

ENGINE_REGISTER_OBJECT(obj_glowtilepuzz);

}  // namespace korvanith
