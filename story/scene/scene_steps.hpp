#pragma once
// The step kinds of a scene table (story/scene/scene.hpp): waits, actors and
// actions, each a value built once in the scene's table. A step kind that
// only one scene needs is written in that scene with `does`; one that a
// second scene needs belongs here.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/instance.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {
struct GameState;
}

namespace korvanith::scene {

// ---- waits
// Until no dialogue box exists (the end of a dialogue).
Wait noBox();
// Until no writer exists (free-standing text, battle text).
Wait noWriter();
// Until no battle controller and no end of battle exists.
Wait noBattle();
// Until `test` holds; it is asked once a frame.
Wait until(Test test);

// ---- actors: who a step moves, found anew each time it is used, so an
// actor that is gone is skipped (logged once), never a stale pointer.
using Actor = std::function<engine::Instance*(Context&)>;
Actor self();
Actor player();
// The follower of party slot 1 (0) or 2 (1).
Actor follower(int index);
// The live instance of an id, or null when it is gone.
engine::Instance* liveInstance(Context& c, engine::InstanceId id);
// The same for scene code of its own, through the scene object.
engine::Instance* liveInstance(const engine::Instance& self, engine::InstanceId id);
// The instance whose id the scene keeps in a field (a marker it made).
template <class T>
Actor held(engine::InstanceId T::*field) {
  return [field](Context& c) { return liveInstance(c, c.as<T>().*field); };
}

// ---- actions
// The id a dark-world marker (double size, not animating) made at (x, y)
// showing `sprite` gets; the helper of makeMarker.
engine::InstanceId newMarker(Context& c, double x, double y, const std::string& sprite);
// Makes such a marker and keeps it in the scene's field:
// `makeMarker(&Self::k, 460, 300, sprite)`.
template <class T>
Action makeMarker(engine::InstanceId T::*field, double x, double y, std::string sprite) {
  return [field, x, y, sprite](Context& c) { c.as<T>().*field = newMarker(c, x, y, sprite); };
}
// The same at the light world's size (the sprite's own), as the light
// world's scenes stand their actors: `makeLightMarker(&Self::t, 151, 97, sprite)`.
engine::InstanceId newLightMarker(Context& c, double x, double y, const std::string& sprite);
template <class T>
Action makeLightMarker(engine::InstanceId T::*field, double x, double y, std::string sprite) {
  return [field, x, y, sprite](Context& c) { c.as<T>().*field = newLightMarker(c, x, y, sprite); };
}
// Scene code of its own: `does<obj_x>([](obj_x& s) { ... })`.
template <class T, class F>
Action does(F fn) {
  return [fn](Context& c) { fn(c.as<T>()); };
}
// One of the scene's own methods: `does(&obj_x::startBattle)`.
template <class T>
Action does(void (T::*method)()) {
  return [method](Context& c) { (c.as<T>().*method)(); };
}
// `yes` when `test` holds now, else `no` (a branch of the scene's story).
Action choose(Test test, Action yes, Action no);
// A global of the game state: `set(&GameState::interact, 1)`.
Action set(double GameState::*field, double value);
Action setFlag(int index, double value);
// `plot` becomes `value` when it is lower.
Action raisePlot(double value);
// `interact` 1 (the player is held) and 0 (free again).
Action holdPlayer();
Action freePlayer();

// The actor shows `sprite` (a name of the sprite manifest).
Action show(Actor actor, std::string sprite);
// The player or a follower faces `facing` (kFacingDown, kFacingRight,
// kFacingUp or kFacingLeft of overworld/player/facing.hpp) with its own
// facing sprite; the player's `facing` global follows.
Action face(Actor actor, double facing);
// The actor walks in a straight line to (x, y) in `frames` equal steps.
Action moveTo(Actor actor, double x, double y, double frames);
// The player, hidden while a marker walked for it, stands at the marker's x
// and is shown again.
Action playerToMarker(Actor marker);
// The actor moves by its own speed from now on.
Action motion(Actor actor, double hspeed, double vspeed);
// The actor sets off towards (x, y) at `speed` pixels a frame and keeps
// going past it; `headTowardsIn` picks the speed that covers the distance
// in `frames` frames.
Action headTowards(Actor actor, double x, double y, double speed);
Action headTowardsIn(Actor actor, double x, double y, double frames);
// Frame 0, no animation, no speed.
Action halt(Actor actor);
// Anything else done to the actor when it is there (its frame, alpha,
// friction or gravity): `with(king, [](engine::Instance& m) { m.image_index = 7; })`.
Action with(Actor actor, std::function<void(engine::Instance&)> fn);
// The actor shakes where it stands (`scr_shakeobj`).
Action shakeActor(Actor actor);
// The actor shows frame `index` of its sprite.
Action frame(Actor actor, double index);
// The actor's animation runs at `speed` sprite frames a frame.
Action animate(Actor actor, double speed);
// The actor's depth follows its height, so lower figures draw in front.
Action depthByY(Actor actor);
// The actor is drawn at `depth`, or hidden and shown again.
Action depth(Actor actor, double depth);
Action visible(Actor actor, bool shown);
// The scene owns the camera (the player's `cutscene` 1: the view no longer
// follows the player) or hands it back (0).
Action ownCamera(bool own);
// The scene object itself outlives room changes (a ride through rooms), or
// ends with its room again.
Action persistSelf(bool persist);
Action destroy(Actor actor);

// Sound effects by their manifest names; a song (a music file) opened into
// `currentsong[0]` and looped at `volume` and `pitch` into `currentsong[1]`.
Action sound(std::string name);
// The temporary save (slot 9) at the end of a stretch of the story.
Action tempSave();
Action stopSound(std::string name);
Action song(std::string file, double volume = 1, double pitch = 1);
// A song opened into `currentsong[0]` and looped at its own level into
// `currentsong[1]`.
Action loopSong(std::string file);
// What `loopSong` and `song` do, for scene code that starts a song itself.
void loopSongNow(const std::string& file);
void loopSongNow(const std::string& file, double volume, double pitch);
// Every music stream freed (the area song and any other), effects go on.
Action freeSongs();
// A song opened into `currentsong[0]` and played once into `currentsong[1]`
// (a fanfare).
Action songOnce(std::string file);
// The song playing (`currentsong[1]`) brought to `gain` of the music volume
// over `frames` frames (0: at once).
Action fadeSong(double gain, double frames);

// A full-room fade out over `speed` a frame from clear (black or `colour`);
// it stays until the room ends. With no speed, at the fade's own speed.
Action fadeOut();
Action fadeOut(double speed, uint32_t colour = 0x000000);
// The same drawn at `depth` (a fade that covers the dialogue box or not).
Action fadeOut(double speed, uint32_t colour, double depth);
// An overlay that starts opaque and fades away in the next room, made just
// before a room change.
Action fadeIntoNextRoom(uint32_t colour = 0x000000);

// Every instance of an object (children included) switched off: no events,
// skipped by every query, its alarms held; and on again, as it was.
Action switchOff(engine::ObjectId object);
Action switchOn(engine::ObjectId object);
template <class T>
Action switchOff() {
  return switchOff(engine::objectId<T>());
}
template <class T>
Action switchOn() {
  return switchOn(engine::objectId<T>());
}

// The view's left edge put at `x` at once.
Action viewLeft(double x);
// The view moves by (dx, dy) a frame for `frames` frames (`scr_pan`), or
// back onto an actor in `frames` equal steps (`scr_pan_to_obj`).
Action pan(double dx, double dy, double frames);
Action panTo(Actor actor, double frames);
// A screen shake of (x, y) pixels, swinging every `every` frames.
Action shake(double x = 4, double y = 4, double every = 1);
// The "!" balloon over the actor: at its sprite's middle, `above` pixels
// over its top.
Action balloon(Actor actor, double above = 10);
// The balloon at the actor's place + (dx, dy), where a scene puts it itself.
Action balloonAt(Actor actor, double dx, double dy);
// The box shown and its writer removed at once, whether or not the page
// has finished (a fanfare page cut off by the scene).
Action closeBoxNow();
// Every writer removed (the scene's free-standing texts); a box stays.
Action removeWriters();
// The followers stood in by markers kept in the scene's `s` and `r`
// (a scene that does this derives from CaterpillarMarkers), and given back
// on them; every stored facing of the followers turned to `facing`.
Action followersAsMarkers();
Action followersBack();
Action followersFace(double facing);

// The window caption cleared to a single blank while the screen is dark
// (a caption of words is set by the scene with its key written out).
Action clearCaption();

// A room change at the end of this frame, to a room of the order by name.
Action gotoRoom(std::string room);
// The room keeps every instance, with its fields and pending alarms, while
// another room runs (true), or is built afresh on the next entry (false).
Action keepRoom(bool keep);

// A battle from the field: `encounterno`, `specialbattle`, the battle song
// switch `flag[9]` and `batmusic[0]` (the song file, none when empty), then
// the battle entry (`obj_encounterbasic`), with the player held.
struct Battle {
  double encounter = 0;
  double special = 0;   // 3: the scene keeps the player and camera after it
  bool ownSong = true;  // flag[9]: the area song pauses for the battle song
  std::string song = "battle.ogg";
};
Action battle(Battle battle);
// The two halves of a battle that a scene builds itself: the encounter
// record filled early (`encounterno` and `scr_encountersetup`, so markers can
// walk to the battle places), then the battle controller made directly on
// it, with the battle start of `battle` (its encounter is not read again).
Action encounterSetup(double encounter);
Action battleHere(Battle battle);

}  // namespace korvanith::scene
