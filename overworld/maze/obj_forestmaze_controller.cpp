/*
 * Builds one pass of the maze when it is created, runs it step by step and settles it when the
 * player leaves. onCreate reads the pass from the progress flag and copies it into fields, which
 * the step methods and onUser then use. onStep sends the guides off, keeps battle mode on and,
 * depending on gen, tends the dancers or the stars. onUser hands the exit taken to northExit,
 * writes the result back to the flags and changes room, so the next controller starts from the
 * stored progress.
 */
#include "overworld/maze/obj_forestmaze_controller.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/maze/maze_rules.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr double kDadodiY = 260, kZaredY = 245;
constexpr double kGuidesRunAtY = 480;  // the player this high (or higher) sends them off
constexpr double kGuideSpeed = 10;     // px a frame, straight up
constexpr double kZaredWalkSpeed = 0.2;
constexpr double kBattleFirstRoomY = 480, kBattleSecondRoomY = 640;
constexpr double kDancerSpeed = 8;
constexpr double kDancerGoneX = -100, kDancerWrap = 740;
constexpr double kStarTopY = 60, kStarBottomY = 720;
constexpr double kPitDepth = 950000;
constexpr double kRedozeDiamonds = 8, kRedozeTurn = 4;
constexpr double kGuideWaiting = 1, kGuideRunning = 2;
constexpr double kDancers = 1, kMoonstriders = 2;
constexpr const char* kDancer = "obj_scissordancer";
constexpr const char* kRedoze = "obj_darkredoze_ow";
constexpr const char* kMoonstrider = "obj_moonstrider_overworld";
constexpr const char* kChaser = "obj_chaseenemy";

// Does nothing for a null instance, so a hazard that could not be made is passed over. The fields
// are written after creation and so replace values the object gave itself there.
void setFields(engine::Instance* made, std::initializer_list<std::pair<const char*, double>> fields) {
  if (!made) return;
  for (const auto& [name, value] : fields) setNamedField(*made, name, value);
}

}  // namespace

// Every room index other than 94 is treated as the first room.
bool obj_forestmaze_controller::secondRoom() const { return game().roomIndex() == maze::kSecondRoom; }

void obj_forestmaze_controller::onCreate() {
  GameState& g = global();
  engine::Game& gm = game();
  // A reference into the flags: assigning start to it below also repairs the stored flag, which
  // onUser reads later.
  double& progress = g.flag[flags::kMazeProgress];
  auto pass = maze::configuration(progress);
  // A valid pass of the other room is refused too: 6 in the first room restarts at 0. Both first
  // passes exist in the table, so pass holds a value from here on.
  if (!pass || pass->secondRoom != secondRoom()) {
    const double start = maze::firstPassOf(secondRoom());
    engine::logLine("obj_forestmaze_controller: flag 291 = " + std::to_string(progress) + " is no pass of " +
                    gm.roomName() + "; the maze starts at pass " + std::to_string(static_cast<int>(start)));
    progress = start;
    pass = maze::configuration(progress);
  }
  roomno = progress;
  // Raises the plot to 90 but never lowers a later one.
  if (engine::rlt(g.plot, maze::kEnteredPlot)) g.plot = maze::kEnteredPlot;
  proper_choice = pass->proper_choice;
  dadodi_side = pass->dadodi_side;
  zared_side = pass->zared_side;
  battlemoder = pass->battlemode ? 1 : 0;
  sidechoice = maze::kNoExit;
  dadodicon = kGuideWaiting;
  makeHazards(static_cast<double>(pass->hazards));
  sprite_index = gm.sprites().get("spr_dadodi_dt");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  x = maze::guideX(dadodi_side);
  y = kDadodiY;
  scr_depth(*this);
  if (!engine::req(zared_side, maze::kNoExit)) {
    obj_marker* z = scr_dark_marker(maze::guideX(zared_side), kZaredY, gm.sprites().get("spr_zaredd_dark"));
    // Replaces the marker's own depth, so that both guides are drawn at the same one.
    z->depth = depth;
    // The id is kept, not the pointer, so guides can look the marker up again and cope if it is
    // gone.
    zared = z->id;
  }
}

// A pit is two instances at the same place: a scaled obj_soliddark as the body and a marker for
// the picture. Move them together.
void obj_forestmaze_controller::makePit(double px, double py) {
  auto* wall = game().world().create<obj_soliddark>(px, py);
  wall->image_xscale = wall->image_yscale = kDarkWorldScale;
  scr_dark_marker(px, py, game().sprites().get("spr_forestmaze_hole"))->depth = kPitDepth;
}

void obj_forestmaze_controller::makeHazards(double kind) {
  // The hazards are of the layers above; they are made by name.
  const double w = game().room().width;
  switch (static_cast<maze::Hazards>(static_cast<int>(kind))) {
    case maze::Hazards::None:
      break;
    case maze::Hazards::Dancers4:
      gen = kDancers;
      // They start at x 80, 260, 440 and 620, all moving left.
      for (int i = 0; i < 4; ++i)
        if (engine::Instance* d = createNamed(kDancer, 80 + 180 * i, 300)) d->setHspeed(-kDancerSpeed);
      break;
    case maze::Hazards::Dancers10:
      gen = kDancers;
      // Two rows of five, 140 apart; the lower row stands 40 further right.
      for (int i = 0; i < 5; ++i)
        for (auto [x0, y0] : {std::pair{60.0, 300.0}, std::pair{100.0, 460.0}})
          if (engine::Instance* d = createNamed(kDancer, x0 + 140 * i, y0)) d->setHspeed(-kDancerSpeed);
      break;
    // The chase enemies stand where the controller was placed, not where Dadodi stands.
    case maze::Hazards::ChaseHigh:
      createNamed(kChaser, xstart + 10, ystart - 80);
      break;
    case maze::Hazards::Chase:
      createNamed(kChaser, xstart + 10, ystart);
      break;
    case maze::Hazards::PitAndRedoze:
      makePit(280, 280);
      // The pit has a fixed place but the redoze is placed from the room's width. In a room 640
      // wide it gets x 292, 12 right of the pit's x and 12 above its y.
      setFields(createNamed(kRedoze, w / 2 - 28, 268), {{"boss", 0}, {"bmax", kRedozeDiamonds}});
      break;
    case maze::Hazards::PitsAndRedozes:
      makePit(180, 380);
      makePit(380, 380);
      // The pair starts half a turn apart, at rot 180 and 0, with opposite rotspeed values.
      setFields(createNamed(kRedoze, w / 2 - 126, 368),
                {{"boss", 0}, {"bmax", kRedozeDiamonds}, {"rot", 180}, {"rotspeed", kRedozeTurn}});
      setFields(createNamed(kRedoze, w / 2 + 72, 368),
                {{"boss", 0}, {"bmax", kRedozeDiamonds}, {"rot", 0}, {"rotspeed", -kRedozeTurn}});
      break;
    case maze::Hazards::Moonstriders:
      gen = kMoonstriders;
      setFields(createNamed(kMoonstrider, 60, 600), {{"mazemode", 1}});
      setFields(createNamed(kMoonstrider, 580, 600), {{"mazemode", 1}});
      break;
  }
}

// Runs once: dadodicon leaves the waiting state on the first step the player's y is 480 or less.
// Both guides then keep their upward speed, as nothing here stops them. Without a player they go
// on waiting.
void obj_forestmaze_controller::guides() {
  if (!engine::req(dadodicon, kGuideWaiting)) return;
  obj_mainchara* player = game().world().first<obj_mainchara>();
  if (!player || player->y > kGuidesRunAtY) return;
  dadodicon = kGuideRunning;
  setVspeed(-kGuideSpeed);
  if (engine::Instance* z = game().world().find(zared)) {
    z->sprite_index = game().sprites().get("spr_zaredu_dark");
    z->image_speed = kZaredWalkSpeed;
    z->setVspeed(-kGuideSpeed);
  }
}

// Only ever switches battle mode on. A player who walks back below the line keeps it, and inside
// the line it is set anew on each step.
void obj_forestmaze_controller::battleMode() {
  if (!engine::truthy(battlemoder)) return;
  obj_mainchara* player = game().world().first<obj_mainchara>();
  if (player && player->y <= (secondRoom() ? kBattleSecondRoomY : kBattleFirstRoomY)) player->battlemode = 1;
}

void obj_forestmaze_controller::circleDancers() {
  withNamed(kDancer, [](engine::Instance& d) {
    // Adding a fixed 740 keeps the spacing, where setting x would not. A dancer from x 80 at 8 a
    // step reaches -104 and goes on at 636.
    if (d.x <= kDancerGoneX) d.x += kDancerWrap;
  });
}

// Strictly between y 60 and 720 nothing happens. At or beyond either edge all bullets of the
// parent kind are destroyed, whatever made them, on every step the player stays there.
void obj_forestmaze_controller::clearStarsAtEdges() {
  obj_mainchara* player = game().world().first<obj_mainchara>();
  if (!player || (player->y > kStarTopY && player->y < kStarBottomY)) return;
  game().world().with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) { b.destroy(); });
}

void obj_forestmaze_controller::onStep() {
  guides();
  battleMode();
  if (engine::req(gen, kDancers)) circleDancers();
  if (engine::req(gen, kMoonstriders)) clearStarsAtEdges();
}

void obj_forestmaze_controller::onUser(int index) {
  if (index != 0) return;
  engine::Game& gm = game();
  GameState& g = global();
  obj_mainchara* player = gm.world().first<obj_mainchara>();
  // Without a player the exit is kNoExit, which northExit takes as a wrong one.
  sidechoice = player ? maze::exitAt(secondRoom(), player->x, gm.room().width) : maze::kNoExit;
  // A copy of the flags, so northExit cannot touch them. The dead end flag is only read, which is
  // why it is not among the values written back. On pass 1, a player at x 500 in a room 640 wide
  // takes exit 1, the right one, and progress 2 is stored.
  const maze::ExitState in{g.flag[flags::kMazeProgress], g.flag[flags::kMazeWrongExits],
                           g.flag[flags::kMazeDeadEndSeen], g.plot};
  const maze::ExitResult out = maze::northExit(secondRoom(), sidechoice, proper_choice, in);
  g.flag[flags::kMazeProgress] = out.state.progress;
  g.flag[flags::kMazeWrongExits] = out.state.wrong;
  g.plot = out.state.plot;
  // The trace shows the state after the exit: on the way to a dead end, wrong is already back at
  // 0.
  if (engine::Trace* t = engine::activeTrace())
    t->emit("maze_exit", {{"exit", sidechoice},
                          {"right", proper_choice},
                          {"pass", out.state.progress},
                          {"wrong", out.state.wrong},
                          {"to", gm.roomOrder().entry(out.room).name}});
  // Comes after the flags are written, because the controller of the next room reads them in its
  // onCreate.
  gm.gotoRoom(out.room);
}

void obj_forestmaze_controller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, roomno);
  ENGINE_FIELD(v, proper_choice);
  ENGINE_FIELD(v, dadodi_side);
  ENGINE_FIELD(v, zared_side);
  ENGINE_FIELD(v, sidechoice);
  ENGINE_FIELD(v, battlemoder);
  ENGINE_FIELD(v, gen);
  ENGINE_FIELD(v, dadodicon);
  ENGINE_FIELD(v, zared);
}

ENGINE_REGISTER_OBJECT(obj_forestmaze_controller);

}  // namespace korvanith
