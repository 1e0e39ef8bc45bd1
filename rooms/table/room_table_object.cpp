#include "rooms/table/room_table_object.hpp"

#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {

// Ends the talk of a room-table instance that was removed before its box
// closed: the instance's own step, which would free the player, is gone
// with it, and the player would stay held for good.
class obj_talkrelease : public engine::Instance {
  ENGINE_OBJECT(obj_talkrelease, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override {
    ENGINE_FIELD(v, box);
    ENGINE_FIELD(v, lockout);
  }

 public:
  void onCreate() override { visible = false; }
  void onStep() override {
    // Checked by id each step, so it does not matter how the box went away.
    if (game().world().find(box)) return;
    global().interact = 0;
    game().world().with<obj_mainchara>([this](obj_mainchara& p) { p.onebuffer = lockout; });
    if (engine::Trace* t = engine::activeTrace()) t->emit("talk_released", {{"lockout", lockout}});
    destroy();
  }

  engine::InstanceId box = engine::kNoone;
  // Overwritten by handOverRelease with the lockout of the object that talked.
  double lockout = 5;
};
ENGINE_REGISTER_OBJECT(obj_talkrelease);

namespace {
constexpr double kLightStyle = 5, kDarkStyle = 6;
}  // namespace

void roomTalkPreamble(const std::string& page) {
  GameState& g = global();
  g.msc = 0;
  g.typer = engine::req(g.darkzone, 1) ? kDarkStyle : kLightStyle;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  g.msg[0] = page;
}

void handOverRelease(engine::Instance& self, Interactable& talk, RoomTableObject& table, double lockout) {
  if (engine::req(talk.myinteract, 0)) return;
  engine::World& world = self.game().world();
  if (world.find(table.releaser)) return;
  auto* stand = world.create<obj_talkrelease>(self.x, self.y);
  stand->box = talk.mydialoguer;
  stand->lockout = lockout;
  table.releaser = stand->id;
}

void roomTalkOpen(engine::Instance& self, Interactable& talk, RoomTableObject& table, double lockout) {
  talk.myinteract = 3;
  talk.mydialoguer = openDialogueBox();
  // A living instance ends the talk from its own step.
  if (self.alive()) return;
  // Removed during its own talk: its Destroy made the stand-in before the
  // box existed, so it learns the box now.
  handOverRelease(self, talk, table, lockout);
  if (auto* stand = dynamic_cast<obj_talkrelease*>(self.game().world().find(table.releaser)))
    stand->box = talk.mydialoguer;
}

void talkingAnimation(engine::Instance& self, double normalanim, double myinteract, double remanimspeed) {
  if (engine::req(normalanim, 1) && engine::rgt(myinteract, 0)) {
    if (obj_writer* writer = self.game().world().first<obj_writer>()) {
      // `halt` above 0 means the writer has stopped, so the mouth rests on frame 0. Without a
      // writer the animation is left as it was.
      if (engine::rgt(writer->halt, 0)) {
        self.image_speed = 0;
        self.image_index = 0;
      } else {
        self.image_speed = remanimspeed;
      }
    }
  }
  if ((engine::req(normalanim, 1) || engine::req(normalanim, 2)) && engine::req(myinteract, 0)) {
    self.image_index = 0;
    self.image_speed = 0;
  }
}

void roomTableDepth(engine::Instance& self, const RoomTableObject& table) {
  if (!table.depthFixed) scr_depth(self);
}

void runCreateRows(const RoomTable& table, engine::Instance& self) { runRoomRows(table, table.createRows(), self); }
void runTalkRows(const RoomTable& table, engine::Instance& self) { runRoomRows(table, table.talkRows(), self); }

}  // namespace korvanith
