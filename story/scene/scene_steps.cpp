/*
 * Builds the waits, actors and actions of a scene table as closures: a builder captures its
 * arguments, and the work is done when the returned function is called with the running scene's
 * Context. Steps on an instance go through onActor, which looks the actor up at that moment. What
 * one step leaves for another lives in the shared GameState, such as `interact`, `flag`,
 * `currentsong` and `batmusic`, or in id fields of the scene object. Order in the table therefore
 * counts: a song is started before fadeSong can reach it, and encounterSetup comes before
 * battleHere.
 */
#include "story/scene/scene_steps.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "battle/battle_end.hpp"
#include "battle/mercy/effect_scripts.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_markers.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "save/save_file/save_file.hpp"

namespace korvanith::scene {
namespace {

// Runs `fn` on the actor when it is there; a step on a missing actor is
// skipped and logged once per scene and step kind, as a scene must go on.
template <class F>
Action onActor(Actor actor, std::string what, F fn) {
  // An empty Actor counts as one that finds nothing, because calling an empty std::function would
  // throw.
  return [actor = std::move(actor), what = std::move(what), fn](Context& c) {
    if (engine::Instance* who = actor ? actor(c) : nullptr) {
      fn(c, *who);
      return;
    }
    // The key is made of the scene's object name and `what`, so two different actors missing for
    // the same kind of step in one scene share one log line.
    engine::logOnce("scene-actor-" + c.self.objectName() + "-" + what,
                    "scenes: " + c.self.objectName() + ": no actor to " + what + "; the step goes on");
  };
}

}  // namespace

Wait noBox() {
  return {[](Context&) { return !d_ex(); }, {}, {}};
}
Wait noWriter() {
  return {[](Context& c) { return !c.self.game().world().exists<obj_writer>(); }, {}, {}};
}
Wait noBattle() {
  return {[](Context& c) {
            const engine::World& w = c.self.game().world();
            // Both objects are asked for, as a test of the controller alone would let the scene go
            // on while an obj_endbattle still exists.
            return !w.exists<obj_battlecontroller>() && !w.exists<obj_endbattle>();
          },
          {},
          {}};
}
Wait until(Test test) { return {std::move(test), {}, {}}; }

engine::Instance* liveInstance(Context& c, engine::InstanceId id) { return liveInstance(c.self, id); }
engine::Instance* liveInstance(const engine::Instance& self, engine::InstanceId id) {
  // The id is what may be kept from frame to frame; the pointer is looked up on each call and is
  // meant for use at once.
  return self.game().world().find(id);
}

Actor self() {
  // The scene object itself is not null, so a step on self() is not skipped.
  return [](Context& c) { return &c.self; };
}
Actor player() {
  return [](Context& c) -> engine::Instance* { return c.self.game().world().first<obj_mainchara>(); };
}
Actor follower(int index) {
  return [index](Context& c) -> engine::Instance* {
    const auto& followers = caterpillarGlobals().cinstance;
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge number. With two entries in `cinstance`, index 2 gives null and onActor skips the step.
    if (index < 0 || static_cast<std::size_t>(index) >= followers.size()) return nullptr;
    return c.self.game().world().find<obj_caterpillarchara>(followers[static_cast<std::size_t>(index)]);
  };
}

Action choose(Test test, Action yes, Action no) {
  return [test = std::move(test), yes = std::move(yes), no = std::move(no)](Context& c) {
    // The test is asked once, when the step runs, and exactly one branch is taken. An empty branch
    // does nothing, so a choice without an "else" can pass an empty Action.
    const Action& taken = test(c) ? yes : no;
    if (taken) taken(c);
  };
}

engine::InstanceId newMarker(Context& c, double x, double y, const std::string& sprite) {
  // The id is handed back rather than the pointer, so that `held` can look the marker up later and
  // find null once it is gone.
  return scr_dark_marker(x, y, c.self.game().sprites().get(sprite))->id;
}

engine::InstanceId newLightMarker(Context& c, double x, double y, const std::string& sprite) {
  return scr_marker(x, y, c.self.game().sprites().get(sprite))->id;
}

Action set(double GameState::*field, double value) {
  // The value is fixed when the table is built, but global() is called when the step runs.
  return [field, value](Context&) { global().*field = value; };
}
Action setFlag(int index, double value) {
  return [index, value](Context&) {
    auto& flag = global().flag;
    // An index outside the flag array is ignored without a log line.
    if (index >= 0 && static_cast<std::size_t>(index) < flag.size()) flag[static_cast<std::size_t>(index)] = value;
  };
}
Action raisePlot(double value) {
  return [value](Context&) {
    // The plot does not go backwards here: at plot 30, a value of 20 changes nothing and a value
    // of 40 sets 40.
    if (engine::rlt(global().plot, value)) global().plot = value;
  };
}
Action holdPlayer() { return set(&GameState::interact, 1); }
Action freePlayer() { return set(&GameState::interact, 0); }

Action show(Actor actor, std::string sprite) {
  // The sprite's name is part of the log key, so two sprites meant for a missing actor give two
  // log lines.
  return onActor(std::move(actor), "show " + sprite, [sprite](Context& c, engine::Instance& who) {
    who.sprite_index = c.self.game().sprites().get(sprite);
  });
}
Action face(Actor actor, double facing) {
  return onActor(std::move(actor), "face", [facing](Context& c, engine::Instance& who) {
    // The concrete type decides. The player also changes the shared `facing`, a follower changes
    // just its sprite, and anything else keeps the sprite it has.
    if (auto* p = dynamic_cast<obj_mainchara*>(&who)) {
      global().facing = facing;
      p->sprite_index = p->spriteFor(facing);
    } else if (auto* f = dynamic_cast<obj_caterpillarchara*>(&who)) {
      f->sprite_index = f->spriteFor(facing);
    } else {
      // This key holds the actor's object name and not the scene's, so a second scene that turns
      // the same kind of object adds no line.
      engine::logOnce("scene-face-" + who.objectName(), "scenes: " + c.self.objectName() + ": " + who.objectName() +
                                                            " has no facing sprites; show it a sprite instead");
    }
  });
}
Action moveTo(Actor actor, double x, double y, double frames) {
  return onActor(std::move(actor), "move",
                 [x, y, frames](Context&, engine::Instance& who) { scr_move_to_point_over_time(who, x, y, frames); });
}
Action playerToMarker(Actor marker) {
  // Just x is copied; the player keeps its own y. The marker is neither hidden nor removed here,
  // so the table has to do that as well, or both figures are seen. A missing player is passed over
  // without a log line.
  return onActor(std::move(marker), "stand the player at", [](Context& c, engine::Instance& m) {
    if (obj_mainchara* p = c.self.game().world().first<obj_mainchara>()) {
      p->x = m.x;
      p->visible = true;
    }
  });
}
Action motion(Actor actor, double hspeed, double vspeed) {
  return onActor(std::move(actor), "set in motion", [hspeed, vspeed](Context&, engine::Instance& who) {
    who.setHspeed(hspeed);
    who.setVspeed(vspeed);
  });
}
Action headTowards(Actor actor, double x, double y, double speed) {
  return onActor(std::move(actor), "head off",
                 [x, y, speed](Context&, engine::Instance& who) { who.moveTowardsPoint(x, y, speed); });
}
Action headTowardsIn(Actor actor, double x, double y, double frames) {
  return onActor(std::move(actor), "head off", [x, y, frames](Context&, engine::Instance& who) {
    // The distance is measured when the step runs. From (0, 0) to (30, 40) in 10 frames it is 50,
    // so the speed is 5 pixels a frame. Zero or negative `frames` count as 1, which avoids a
    // division by zero and covers the whole way in one frame.
    const double steps = frames > 0 ? frames : 1;
    who.moveTowardsPoint(x, y, std::hypot(x - who.x, y - who.y) / steps);
  });
}
Action halt(Actor actor) {
  return onActor(std::move(actor), "halt", [](Context&, engine::Instance& who) { scr_halt(who); });
}
Action with(Actor actor, std::function<void(engine::Instance&)> fn) {
  // `fn` is called without a check, so it must not be empty.
  return onActor(std::move(actor), "change", [fn = std::move(fn)](Context&, engine::Instance& who) { fn(who); });
}
Action shakeActor(Actor actor) {
  return onActor(std::move(actor), "shake", [](Context&, engine::Instance& who) { scr_shakeobj(who); });
}
Action frame(Actor actor, double index) {
  return onActor(std::move(actor), "show a frame",
                 [index](Context&, engine::Instance& who) { who.image_index = index; });
}
Action animate(Actor actor, double speed) {
  return onActor(std::move(actor), "animate", [speed](Context&, engine::Instance& who) { who.image_speed = speed; });
}
Action depthByY(Actor actor) {
  return onActor(std::move(actor), "set in depth", [](Context&, engine::Instance& who) { scr_depth(who); });
}
Action depth(Actor actor, double value) {
  // The wording is shared with depthByY, so a missing actor is logged once for both kinds of step.
  return onActor(std::move(actor), "set in depth", [value](Context&, engine::Instance& who) { who.depth = value; });
}
Action visible(Actor actor, bool shown) {
  return onActor(std::move(actor), "show or hide", [shown](Context&, engine::Instance& who) { who.visible = shown; });
}
Action ownCamera(bool own) {
  return [own](Context& c) {
    // Without a player in the world the step does nothing, and logs nothing.
    if (auto* p = c.self.game().world().first<obj_mainchara>()) p->cutscene = own ? 1 : 0;
  };
}
Action persistSelf(bool persist) {
  return [persist](Context& c) { c.self.persistent = persist; };
}
Action destroy(Actor actor) {
  return onActor(std::move(actor), "remove", [](Context&, engine::Instance& who) { who.destroy(); });
}

Action sound(std::string name) {
  return [name](Context&) { snd_play(name); };
}
Action tempSave() {
  return [](Context&) {
    // A failed save does not stop the scene. Each failure gets its own line here, as logLine is
    // used and not logOnce.
    if (!scr_tempsave()) engine::logLine("scenes: the temporary save could not be written; the story goes on");
  };
}
Action stopSound(std::string name) {
  return [name](Context&) { snd_stop(name); };
}
void loopSongNow(const std::string& file) {
  GameState& g = global();
  // Slot 0 takes the opened stream and slot 1 the playing sound made from it, so the order is
  // fixed. Both slots are overwritten: a song still playing from before is out of reach of
  // fadeSong afterwards, so it is faded or freed first.
  g.currentsong[0] = snd_init(file);
  g.currentsong[1] = mus_loop(g.currentsong[0]);
}
void loopSongNow(const std::string& file, double volume, double pitch) {
  GameState& g = global();
  g.currentsong[0] = snd_init(file);
  g.currentsong[1] = mus_loop_ext(g.currentsong[0], volume, pitch);
}
Action song(std::string file, double volume, double pitch) {
  return [file, volume, pitch](Context&) { loopSongNow(file, volume, pitch); };
}
Action loopSong(std::string file) {
  return [file](Context&) { loopSongNow(file); };
}
Action freeSongs() {
  return [](Context&) { snd_free_all(); };
}
Action songOnce(std::string file) {
  return [file](Context&) {
    GameState& g = global();
    // The same two slots are used as for a looped song, so a later fadeSong acts on this one, and
    // the song that was there before has to be started anew.
    g.currentsong[0] = snd_init(file);
    g.currentsong[1] = mus_play(g.currentsong[0]);
  };
}
Action fadeSong(double gain, double frames) {
  // The slot is read when the step runs, so the fade acts on the song started last by then.
  return [gain, frames](Context&) { mus_volume(global().currentsong[1], gain, frames); };
}
Action clearCaption() {
  return [](Context&) { scr_windowcaption(" "); };
}

Action fadeOut() {
  return [](Context& c) { c.self.game().world().create<obj_fadeout>(0, 0); };
}
Action fadeOut(double speed, uint32_t colour) {
  return [speed, colour](Context& c) {
    auto* fade = c.self.game().world().create<obj_fadeout>(0, 0);
    // The fields are set after create, so they replace the values the fade starts with.
    fade->fadespeed = speed;
    fade->image_blend = colour;
  };
}
Action fadeOut(double speed, uint32_t colour, double depth) {
  return [speed, colour, depth](Context& c) {
    auto* fade = c.self.game().world().create<obj_fadeout>(0, 0);
    fade->fadespeed = speed;
    fade->image_blend = colour;
    fade->depth = depth;
  };
}
Action fadeIntoNextRoom(uint32_t colour) {
  return [colour](Context& c) { c.self.game().world().create<obj_persistentfadein>(0, 0)->image_blend = colour; };
}

Action switchOff(engine::ObjectId object) {
  return [object](Context& c) { c.self.game().world().deactivateObject(object); };
}
Action switchOn(engine::ObjectId object) {
  return [object](Context& c) { c.self.game().world().activateObject(object); };
}

Action viewLeft(double x) {
  // The view follows the player unless ownCamera(true) came first, so a position put here lasts
  // while the scene owns the camera. The view's y is left alone.
  return [x](Context& c) { c.self.game().room().view.x = x; };
}
Action pan(double dx, double dy, double frames) {
  return [dx, dy, frames](Context&) { scr_pan(dx, dy, frames); };
}
Action panTo(Actor actor, double frames) {
  return onActor(std::move(actor), "pan to",
                 [frames](Context&, engine::Instance& who) { scr_pan_to_obj(who, frames); });
}
Action shake(double x, double y, double every) {
  return [x, y, every](Context& c) {
    auto* s = c.self.game().world().create<obj_shake>(0, 0);
    s->shakex = x;
    s->shakey = y;
    s->shakespeed = every;
  };
}
Action balloon(Actor actor, double above) {
  return onActor(std::move(actor), "show a balloon over", [above](Context& c, engine::Instance& who) {
    // The actor's x and y are taken as the left and top of its sprite. For an actor at (100, 80)
    // with a sprite 40 wide and `above` 10, the balloon is made at (120, 70).
    c.self.game().world().create<obj_excblcon>(who.x + who.spriteWidth() / 2, who.y - above);
  });
}
Action balloonAt(Actor actor, double dx, double dy) {
  return onActor(std::move(actor), "show a balloon at", [dx, dy](Context& c, engine::Instance& who) {
    c.self.game().world().create<obj_excblcon>(who.x + dx, who.y + dy);
  });
}

Action closeBoxNow() {
  return [](Context& c) {
    // Every box and every writer in the world goes, free-standing texts included, so a scene that
    // wants to keep such a text has to make it again. removeWriters is the step that spares the
    // box.
    engine::World& w = c.self.game().world();
    w.with<obj_dialoguer>([](obj_dialoguer& d) { d.destroy(); });
    w.with<obj_writer>([](obj_writer& t) { t.destroy(); });
  };
}
Action removeWriters() {
  return [](Context& c) { c.self.game().world().with<obj_writer>([](obj_writer& t) { t.destroy(); }); };
}

namespace {

CaterpillarMarkers* markersOf(Context& c) {
  // The markers are part of the scene object itself, by inheritance, so a cast of `self` finds
  // them. A scene without them gets null after one log line, which both follower steps share.
  auto* m = dynamic_cast<CaterpillarMarkers*>(&c.self);
  if (!m)
    engine::logOnce("scene-markers-" + c.self.objectName(),
                    "scenes: " + c.self.objectName() + " keeps no follower markers; the followers stay");
  return m;
}

}  // namespace

Action followersAsMarkers() {
  return [](Context& c) {
    if (CaterpillarMarkers* m = markersOf(c)) scr_markify_caterpillar(*m);
  };
}
Action followersBack() {
  return [](Context& c) {
    // This reads the markers that followersAsMarkers stored on the scene object, so that step has
    // to come first.
    if (CaterpillarMarkers* m = markersOf(c)) scr_unmarkify_caterpillar(*m);
  };
}
Action followersFace(double facing) {
  return [facing](Context&) { scr_caterpillar_facing(facing); };
}

Action gotoRoom(std::string room) {
  return [room](Context& c) { c.self.game().gotoRoom(room); };
}
Action keepRoom(bool keep) {
  return [keep](Context& c) { c.self.game().setRoomPersistent(keep); };
}

namespace {

// What every battle a scene starts shares: its kind, the battle song or the
// area song going on, and the player held.
void battleStart(const Battle& b) {
  GameState& g = global();
  g.specialbattle = b.special;
  g.flag[flags::kBattleSong] = b.ownSong ? 1 : 0;
  // With `ownSong` set and an empty name the switch is still 1, while `batmusic[0]` keeps the
  // stream it already held.
  if (b.ownSong && !b.song.empty()) g.batmusic[0] = snd_init(b.song);
  g.interact = 1;
}

}  // namespace

Action battle(Battle b) {
  return [b](Context& c) {
    // The globals are written before the objects are made, so whatever these read when they are
    // created belongs to this battle.
    global().encounterno = b.encounter;
    battleStart(b);
    engine::World& w = c.self.game().world();
    w.create<obj_battleback>(0, 0);
    w.create<obj_encounterbasic>(0, 0);
  };
}

Action encounterSetup(double encounter) {
  return [encounter](Context&) {
    global().encounterno = encounter;
    scr_encountersetup(encounter);
  };
}

Action battleHere(Battle b) {
  return [b](Context& c) {
    // Neither obj_battleback nor obj_encounterbasic is made here, and `encounterno` stays as
    // encounterSetup left it.
    battleStart(b);
    c.self.game().world().create<obj_battlecontroller>(0, 0);
  };
}

}  // namespace korvanith::scene
