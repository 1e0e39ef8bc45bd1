// Running a room table's rows for one instance: the conditions asked of
// the instance and the game, then each action in order.
#include <algorithm>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/party_members.hpp"
#include "rooms/table/room_table.hpp"
#include "rooms/table/room_table_object.hpp"

namespace korvanith {
namespace {

// Takes the number out of a name such as "party[3]": with array "party" the first six characters
// must be "party[", and the 8 - 5 - 2 = 1 character after them, "3", goes to tableNumber(). The
// prefix is compared first, so back() is never called on an empty name. A name of another shape
// gives nothing, and the caller tries its next meaning.
std::optional<double> bracketed(std::string_view name, std::string_view array) {
  if (name.substr(0, array.size() + 1) != std::string(array) + "[" || name.back() != ']') return std::nullopt;
  return engine::tableNumber(name.substr(array.size() + 1, name.size() - array.size() - 2));
}

// An index that the sprite table does not hold gives an empty name, so info() is asked only for
// valid ones.
std::string spriteNameOf(engine::SpriteIndex s) {
  engine::Game& game = engine::Game::current();
  return game.sprites().valid(s) ? game.sprites().info(s).name : std::string();
}

// What the instance answers of itself, for the rows' conditions.
class InstanceSubject : public RowSubject {
 public:
  explicit InstanceSubject(engine::Instance& self) : self_(self) {}

  // The special names are tried before the instance's own fields, so "becamebattle" is read from
  // the player even if this instance has a field of that name. Without a player it has no value at
  // all, which is not the same as 0.
  std::optional<double> rowNumber(std::string_view name) const override {
    if (name == "becamebattle") {
      obj_mainchara* player = engine::Game::current().world().first<obj_mainchara>();
      return player ? std::optional<double>(player->becamebattle) : std::nullopt;
    }
    if (const auto hero = bracketed(name, "party")) return scr_havechar(*hero);
    if (const auto item = bracketed(name, "keyitem")) {
      PartyCaller asked;
      return scr_keyitemcheck(*item, asked);
    }
    if (const auto item = bracketed(name, "item")) {
      PartyCaller asked;
      return scr_itemcheck(*item, asked);
    }
    return engine::findField(self_, name).value();
  }

  // Nothing means that the name is unknown or that the instance has no facing sprites. An empty
  // string means that the name is known but its sprite index is not valid.
  std::optional<std::string> rowSprite(std::string_view name) const override {
    if (name == "sprite") return spriteNameOf(self_.sprite_index);
    const auto* set = dynamic_cast<const FacingSprites*>(&self_);
    if (!set) return std::nullopt;
    if (name == "dtsprite") return spriteNameOf(set->dtsprite);
    if (name == "rtsprite") return spriteNameOf(set->rtsprite);
    if (name == "utsprite") return spriteNameOf(set->utsprite);
    if (name == "ltsprite") return spriteNameOf(set->ltsprite);
    return std::nullopt;
  }

 private:
  // Held by reference, so each question reads the instance as it is at that moment. The subject
  // must not outlive the instance.
  engine::Instance& self_;
};

// The speaker's name picks the routine, and a name outside this list changes nothing.
void face(const RoomAction& a) {
  const double line = a.index;
  if (a.text == "zared") scr_zarface(line, a.value);
  if (a.text == "ziriru") scr_zirface(line, a.value);
  if (a.text == "dadodi") scr_dadface(line, a.value);
  if (a.text == "zovi") scr_zovface(line, a.value);
  if (a.text == "zozuza") scr_zozface(line, a.value);
  if (a.text == "durer") scr_durface(line, a.value);
}

// With a cell of 5 and a value of 3, NAME+=3 leaves 8 and NAME=3 leaves 3.
void writeNumber(double& cell, const RoomAction& a) { cell = a.add ? cell + a.value : a.value; }

// NAME=V or NAME+=V: the game's flag, plot or gold, an own field, or the
// field of every instance of the same object.
void number(const RoomTable& table, engine::Instance& self, const RoomAction& a) {
  // The order of these tests decides what a name means: flag, plot, gold and the "all." prefix
  // come first, so an own field called "gold" cannot be reached from a row.
  GameState& g = global();
  if (const auto i = bracketed(a.text, "flag")) return writeNumber(flagAt(*i), a);
  if (a.text == "plot") return writeNumber(g.plot, a);
  if (a.text == "gold") return writeNumber(g.gold, a);
  if (a.text.rfind("all.", 0) == 0) {
    const std::string field = a.text.substr(4);
    self.game().world().with<engine::Instance>([&](engine::Instance& other) {
      // The object index must be equal, so an instance of any other object is passed over. For
      // "all.timer" the field looked up is "timer". An instance without that field is skipped with
      // no log line, unlike the single-instance case below.
      if (other.objectIndex() != self.objectIndex()) return;
      if (double* cell = engine::numberField(other, field)) writeNumber(*cell, a);
    });
    return;
  }
  if (double* cell = engine::numberField(self, a.text)) return writeNumber(*cell, a);
  // The key joins the object and the field name, so a row that runs again and again logs each such
  // pair once.
  engine::logOnce("room-table-field:" + self.objectName() + a.text,
                  table.file() + ": " + self.objectName() + " has no field " + a.text + "; nothing is written");
}

void apply(const RoomTable& table, engine::Instance& self, const RoomAction& a) {
  GameState& g = global();
  engine::Game& game = self.game();
  // Gives a reference into the global message pages, so the assignments below change the game
  // state directly.
  const auto page = [&](int i) -> std::string& { return g.msg[static_cast<std::size_t>(i)]; };
  switch (a.kind) {
    case RoomAction::Kind::kPage:
      page(a.index) = langTextOfTable(a.text);
      break;
    case RoomAction::Kind::kFace:
      face(a);
      break;
    case RoomAction::Kind::kNoFace:
      scr_noface(a.index);
      break;
    case RoomAction::Kind::kControl:
      page(a.index) = scr_zq_get_subst_string(langTextOfTable(a.text), {scr_get_input_name(a.value)});
      break;
    case RoomAction::Kind::kJoin:
      page(a.index) = langTextOfTable(a.text) + scr_get_input_name(a.value) + langTextOfTable(a.text2);
      break;
    case RoomAction::Kind::kColour: {
      const auto* colours = dynamic_cast<RoomTableObject*>(&self);
      // An instance that is not a RoomTableObject has no colour text, and an empty string is put
      // in its place. For one that is, a kColourText action has to come before this one to supply
      // the text it sets.
      page(a.index) = scr_zq_get_subst_string(langTextOfTable(a.text), {colours ? colours->colortxt : ""});
      break;
    }
    case RoomAction::Kind::kColourText:
      if (auto* colours = dynamic_cast<RoomTableObject*>(&self)) colours->colortxt = langTextOfTable(a.text);
      break;
    case RoomAction::Kind::kMessage:
      // Stored before scr_text() runs, so whatever reads msc during that call finds the new value.
      g.msc = a.value;
      scr_text(a.value, &self);
      break;
    case RoomAction::Kind::kGlobal:
      if (a.text == "typer") g.typer = a.value;
      if (a.text == "fc") g.fc = a.value;
      if (a.text == "fe") g.fe = a.value;
      break;
    case RoomAction::Kind::kNumber:
      number(table, self, a);
      break;
    case RoomAction::Kind::kPlotRaise:
      // The plot only moves forward here: at 30, a value of 20 leaves 30 and a value of 40 gives
      // 40. To lower it, a row needs a kNumber action.
      g.plot = std::max(g.plot, a.value);
      break;
    case RoomAction::Kind::kTrophy:
      if (auto* trophies = game.world().first<obj_event_manager>()) {
        // An empty text means that the row gave no second number, so the event is raised with the
        // value alone.
        if (a.text.empty())
          trophies->trigger_event(kEventTrophy, a.value);
        else
          trophies->trigger_event(kEventTrophy, a.value, *engine::tableNumber(a.text));
      }
      break;
    case RoomAction::Kind::kPoke:
      setSceneField(a.text, a.text2, a.value);
      break;
    case RoomAction::Kind::kHook:
      // A name without a registered hook is passed over, and the row goes on with its next action.
      if (RoomHook hook = roomHook(a.text)) hook(self);
      break;
    case RoomAction::Kind::kRemove:
      // Nothing here ends the loops in runRoomRows(), so later actions and later rows are still
      // applied to this instance.
      self.destroy();
      break;
    case RoomAction::Kind::kSprite:
      self.sprite_index = game.sprites().get(a.text);
      break;
    case RoomAction::Kind::kSet:
      // Both the facing sprites and a set of that name are needed. If either is absent, all four
      // sprites stay as they were, so the instance never gets half a set.
      if (auto* sprites = dynamic_cast<FacingSprites*>(&self))
        if (const FacingSet* set = table.facingSet(a.text)) {
          sprites->dtsprite = game.sprites().get(set->down);
          sprites->rtsprite = game.sprites().get(set->right);
          sprites->utsprite = game.sprites().get(set->up);
          sprites->ltsprite = game.sprites().get(set->left);
        }
      break;
    case RoomAction::Kind::kFacing:
      if (auto* o = dynamic_cast<RoomTableObject*>(&self)) o->restFacing(a.value);
      break;
    case RoomAction::Kind::kDepth:
      self.depth = a.value;
      // Marks the depth as set by a row, for objects that keep such a mark. Other instances only
      // get the number.
      if (auto* o = dynamic_cast<RoomTableObject*>(&self)) o->depthFixed = true;
      break;
    case RoomAction::Kind::kFrame:
      self.image_index = a.value;
      break;
    case RoomAction::Kind::kSpeed:
      self.image_speed = a.value;
      break;
    case RoomAction::Kind::kMoveDown: {
      const engine::SpriteIndex s = game.sprites().get(a.text);
      // Moves by the drawn height of the named sprite, which need not be the instance's own: a
      // height of 40 at a y scale of 2 adds 80 to y. An invalid sprite moves nothing.
      if (game.sprites().valid(s)) self.y += game.sprites().info(s).height * self.image_yscale;
      break;
    }
  }
}

}  // namespace

// Every row whose condition holds is run, not just the first. The condition is asked once, before
// the row's actions, so those actions cannot stop their own row, but they can change the answer
// for the rows after it.
void runRoomRows(const RoomTable& table, const std::vector<RoomRow>& rows, engine::Instance& self) {
  engine::Game& game = self.game();
  const engine::RoomState& room = game.room();
  InstanceSubject subject(self);
  const std::string roomName = game.roomName();
  for (const RoomRow& row : rows) {
    // Built anew for each row because an action may have moved the instance: after a kMoveDown,
    // the next row is judged by the new y.
    const RowPlace place{roomName, self.x, self.y, room.width, room.height, &subject};
    if (!row.when.holds(place, global())) continue;
    for (const RoomAction& a : row.actions) apply(table, self, a);
  }
}

}  // namespace korvanith
