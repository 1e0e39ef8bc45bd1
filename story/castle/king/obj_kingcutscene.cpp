#include "story/castle/king/obj_kingcutscene.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kZaredHero = 2;
constexpr double kNextRoom = 1;       // entrance: the next room in room order
constexpr double kRoomChange = 3;     // interact: the door takes the player on
constexpr double kRevisitStep = 700;  // where later visits wait
constexpr double kFountainX = 745, kBackdropX = 600;
constexpr double kFountainSpeed = 0.1;
constexpr double kBackdropDepth = 950000;  // behind every actor, over the floor
constexpr const char* kBackdrop = "bg_cc_kingroof";
constexpr const char* kLaterSong = "friendship.ogg";
constexpr double kLaterSongVolume = 0.8, kLaterSongPitch = 0.95;

}  // namespace

bool obj_kingcutscene::shortForm() { return engine::req(global().tempflag[tempflags::kKingBattleTried], 1); }

void obj_kingcutscene::onCreate() {
  GameState& g = global();
  image_speed = 0;
  depth = kBackdropDepth;
  // The ending is fixed now: a kill later in this visit changes nothing.
  type = engine::rgt(g.flag[flags::kKills], 0) || engine::rge(g.flag[flags::kAutoKills], 2) ? 0 : 1;
  g.msg[0] = " ";
  g.msg[1] = "%";
  if (engine::rge(g.plot, story::kKingSequenceOver)) {
    if (!snd_is_playing(g.currentsong[1])) {
      scene::loopSongNow(kLaterSong, kLaterSongVolume, kLaterSongPitch);
    }
    con = kRevisitStep;
    return;
  }
  g.interact = 1;
  game().room().view.x = 0;
  game().world().with<obj_npc_facing>([](obj_npc_facing& n) { n.destroy(); });
  game().world().with<obj_npc_room>([](obj_npc_room& n) { n.destroy(); });
  con = 0;
}

const scene::Scene& obj_kingcutscene::scene() {
  static const scene::Scene kScene = [] {
    scene::Scene all;
    for (auto section : {&approach, &betrayal, &stand, &withoutAKill, &afterAKill, &revisit})
      for (scene::Step& st : section()) all.steps.push_back(std::move(st));
    for (auto during : {&approachDuring, &betrayalDuring, &endingsDuring})
      for (scene::During& d : during()) all.during.push_back(std::move(d));
    return all;
  }();
  return kScene;
}

void obj_kingcutscene::onStep() {
  playScene(scene());
  crowdBobs();
}

void obj_kingcutscene::onDraw() {
  engine::Game& g = game();
  fountain_index += kFountainSpeed;
  g.drawSpriteExt(g.sprites().find("spr_cc_fountainbg"), fountain_index, kFountainX, 0, kDarkWorldScale,
                  kDarkWorldScale, 0, engine::kWhite, image_alpha);
  g.drawSpriteExt(g.sprites().find(kBackdrop), 0, kBackdropX, 0, kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite,
                  image_alpha);
}

// A spade of the King's, drawn at its own size and turned.
engine::InstanceId obj_kingcutscene::spade(double px, double py, double angle, double alpha) {
  obj_marker* m = scr_marker(px, py, game().sprites().get("spr_spadebullet"));
  m->image_angle = angle;
  m->image_alpha = alpha;
  return m->id;
}

// Every end: Dava and Zared go on alone into the next room under a black
// overlay that fades there. `raiseToEnd`: the first time through, the
// sequence is over; a replay leaves the story where it stands.
void obj_kingcutscene::leave(bool raiseToEnd) {
  GameState& g = global();
  scr_losechar();
  scr_getchar(kZaredHero);
  g.interact = kRoomChange;
  g.entrance = kNextRoom;
  if (raiseToEnd) g.plot = story::kKingSequenceOver;
  game().world().create<obj_persistentfadein>(0, 0);
  game().gotoNextRoom();
}

void obj_kingcutscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, part);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, king);
  ENGINE_FIELD(v, fountain_index);
  ENGINE_FIELD(v, remkingx);
  ENGINE_FIELD(v, remkingy);
  ENGINE_FIELD(v, disto);
  ENGINE_FIELD(v, deathhit0);
  ENGINE_FIELD(v, deathhit1);
  ENGINE_FIELD(v, deathhit2);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, kx);
  ENGINE_FIELD(v, spadetimer);
  ENGINE_FIELD(v, blend);
  ENGINE_FIELD(v, rtimer);
  ENGINE_FIELD(v, crowdshift);
  ENGINE_FIELD(v, lifttimer);
  ENGINE_FIELD(v, liftking);
}

ENGINE_REGISTER_OBJECT(obj_kingcutscene);

}  // namespace korvanith
