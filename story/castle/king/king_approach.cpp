// The approach (steps 0 to 75): the party meets Dadodi, the King steps out
// of the shadow and lifts him, a thrown spade makes him let go, the shadow
// falls from the King and his battle begins; after it his marker goes back
// to where he stood.
#include "battle/mercy/effect_scripts.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/king/king_cast.hpp"
#include "story/field/story_road.hpp"

namespace korvanith {
namespace {

using namespace king_scene;

constexpr double kXoff = 240;  // the staging offset: the King and the party's line stand this far right
constexpr double kKingEncounter = 40;
constexpr double kKeepsTheScene = 3;
// Pixels per frame and pictures per frame. Step 0 lets the walk run 50 frames at speed 4, or 25 at
// speed 8 in the short form, so both cover 200 pixels and end at the same place.
constexpr double kWalkIn = 4, kWalkAnim = 0.25;
// A larger depth draws farther back, so this puts the King's marker behind things of smaller depth
// during the handover to the battle.
constexpr double kBattleMarkerDepth = 1000;

// Step 0 runs this before walkIn, so the room's own characters are gone when the scene's markers
// appear.
void removeStandingCharacters(scene::Context& c) {
  c.self.game().world().with<obj_npc_facing>([](obj_npc_facing& n) { n.destroy(); });
  c.self.game().world().with<obj_npc_room>([](obj_npc_room& n) { n.destroy(); });
}

// The frame of a marker held once it passes `past` (an animation stopped on its last picture).
scene::Action holdFrameOnce(engine::InstanceId Self::*field, double past, double frame, bool stop) {
  // The captures are copies because the action outlives this call; references to the parameters
  // would dangle.
  return [=](scene::Context& c) {
    if (engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().*field))
      if (m->image_index > past) {
        m->image_index = frame;
        // Without `stop` the speed is left alone, so a later step can let the same animation run
        // on.
        if (stop) m->image_speed = 0;
      }
  };
}

}  // namespace

// Builds the four markers that play the characters, and hides the real player and followers
// without destroying them, because startBattle looks them up again and stands them where the
// markers are.
void obj_kingcutscene::walkIn() {
  engine::Game& g = game();
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    p->visible = false;
    // Marks the player as being in a cutscene for as long as the markers act in his place.
    p->cutscene = 1;
  }
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
  // The short form doubles the speed and step 0 halves the wait to match. Change one and the other
  // must follow, or the party stops in the wrong place.
  const double speed = shortForm() ? 2 * kWalkIn : kWalkIn;
  // The three start 55 pixels apart beyond the left edge, and 200 pixels of walking brings them to
  // x 180, 125 and 70, still in file.
  k = scr_dark_marker(-20, 200, g.sprites().get("spr_davar_dark"))->id;
  s = scr_dark_marker(-75, 180, g.sprites().get("spr_zaredr_dark"))->id;
  r = scr_dark_marker(-130, 190, g.sprites().get("spr_zirirur"))->id;
  for (engine::InstanceId mid : {k, s, r}) {
    engine::Instance* m = scene::liveInstance(*this, mid);
    m->setHspeed(speed);
    m->image_speed = kWalkAnim;
  }
  // Dadodi gets no speed here; he stands at 512 until step 5 sends him to the right.
  l = scr_dark_marker(512, 194, g.sprites().get("spr_dadodi_rt"))->id;
}

// The battle takes the heroes from the markers: the player and the
// followers stand where the markers stood, and the King's marker goes to
// the enemy's place before the battle's own King takes it.
void obj_kingcutscene::startBattle() {
  engine::Game& gm = game();
  GameState& g = global();
  // Set before the battle starts, so the attempt counts whatever its outcome.
  g.tempflag[tempflags::kKingBattleTried] = 1;
  obj_mainchara* p = gm.world().first<obj_mainchara>();
  // The code relies on slot 0 of the caterpillar holding Zared and slot 1 Ziriru; another order
  // would put the wrong sprite on each follower.
  const auto& cin = caterpillarGlobals().cinstance;
  auto* zared = gm.world().find<obj_caterpillarchara>(cin[0]);
  auto* ziriru = gm.world().find<obj_caterpillarchara>(cin[1]);
  // Swaps a real character in for a marker. If the character is missing, the marker is left
  // visible in his place; if the marker is missing, the character still appears, but where he
  // already stood.
  auto place = [&](engine::Instance* who, engine::InstanceId marker, const char* sprite) {
    engine::Instance* m = scene::liveInstance(*this, marker);
    if (!who) return;
    if (m) {
      who->x = m->x;
      who->y = m->y;
      m->visible = false;
    }
    who->visible = true;
    who->sprite_index = gm.sprites().get(sprite);
  };
  place(p, k, "spr_davab_idle");
  place(zared, s, "spr_zaredb_idle_serious");
  place(ziriru, r, "spr_zirirub_idle");
  if (p) p->fun = 1;
  for (obj_caterpillarchara* f : {zared, ziriru})
    if (f) {
      f->fun = 1;
      scr_caterpillar_interpolate(*f);
    }
  scr_caterpillar_facing(kFacingRight);
  g.encounterno = kKingEncounter;
  scr_encountersetup(kKingEncounter);
  // The King's place has to be saved before the move below overwrites it, since kingBackInPlace
  // brings the marker back to exactly this point.
  if (engine::Instance* m = scene::liveInstance(*this, king)) {
    remkingx = m->x;
    remkingy = m->y;
  }
  // scene::battle yields an action, normally listed in a step. Here it is called at once with a
  // context made on the spot, so that the marker work after it runs in the same call.
  scene::Context c{*this, con};
  scene::battle({kKingEncounter, kKeepsTheScene, true, "kingboss.ogg"})(c);
  if (engine::Instance* m = scene::liveInstance(*this, king)) {
    m->sprite_index = gm.sprites().get("spr_chainking_idle");
    m->image_index = 0;
    m->image_speed = 0;
    // The goal is read after the encounter setup and the battle call, which may fill it in; read
    // earlier, it could belong to another encounter. The 10 fits well within the 25 frames step 70
    // waits before step 72 hides the marker.
    scr_move_to_point_over_time(*m, g.monstermakex[0], g.monstermakey[0], 10);
    m->depth = kBattleMarkerDepth;
  }
}

// Runs when the battle controller is gone. The marker was hidden in step 72 and still lies at the
// enemy's place, so it is shown first and then slides home. It relies on startBattle having saved
// remkingx and remkingy.
void obj_kingcutscene::kingBackInPlace() {
  if (engine::Instance* m = scene::liveInstance(*this, king)) {
    m->visible = true;
    scr_move_to_point_over_time(*m, remkingx, remkingy, 10);
  }
}

// The numbers are labels, not an order. A timer parks the scene on its own number for the wait and
// then goes on at that number plus one: timer(17.3, 15) leads to 18.3. So 40.1 goes to 41, waits
// on 40.2 and arrives at 41.2, and 67 leads through 66.1 to 67.1. When adding a step, check that
// its number is not one a wait already uses, because approachDuring attaches work to those.
std::vector<scene::Step> obj_kingcutscene::approach() {
  using namespace scene;
  using namespace king_scene::cast;
  const Voice& z = voices::zared;
  const Voice& zi = voices::ziriru;
  const Voice& d = voices::dadodi;
  const Voice& sk = kShadowKing;
  return {
      {0,
       {removeStandingCharacters, freeSongs(), song("wind.ogg", 0.5, 0.7), does<Self>([](Self& e) {
          e.part = 1;
          e.walkIn();
        })},
       timerOr(1, 50, 25)},
      {2, {halt(dava), halt(zared), halt(ziriru), halt(dadodi)}, timerOr(3, 15, 2)},
      {4, {talk({lines(z, 2, {"obj_kingcutscene_4_0"})})}, noBox(), to(5)},
      {5,
       {makeMarker(&Self::king, 820 + kXoff, 120, "spr_kingl_shadow"),
        [](Context& c) {
          // Speeds and waits are paired so that both forms end alike: Dadodi covers 5 * 90 or 10 *
          // 45, which is 450 pixels, and the view 8 * 90 or 16 * 45, which is 720.
          const bool brief = Self::shortForm();
          if (engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().l)) m->setHspeed(brief ? 10 : 5);
          scr_pan(brief ? 16 : 8, 0, brief ? 45 : 90);
        }},
       timerOr(5.1, 90, 45)},
      {6.1, {halt(dadodi)}, timer(6, 20)},
      {7,
       {talk(
           {lines(d, 3, {"obj_kingcutscene_7_0"}), lines(sk, 0, {"obj_kingcutscene_7_2", "obj_kingcutscene_7_3"}),
            lines(d, 7,
                  {"obj_kingcutscene_7_5", "obj_kingcutscene_7_6", "obj_kingcutscene_7_7", "obj_kingcutscene_7_8"})})},
       noBox(),
       pick([](Context&) { return Self::shortForm() ? to(9) : to(8); })},
      {8,
       {show(theKing, "spr_kingl_shadow"), sound("snd_battle_intro_clash"), scene::shake(), shakeActor(theKing),
        beat({lines(sk, 0, {"obj_kingcutscene_8_0"}), lines(d, 3, {"obj_kingcutscene_8_2", "obj_kingcutscene_8_3"}),
              lines(sk, 0, {"obj_kingcutscene_8_5"}), lines(d, 4, {"obj_kingcutscene_8_7"})})},
       noBox(),
       to(9)},
      {9,
       {show(theKing, "spr_kingl_shadow"), does<Self>([](Self& e) {
          // The party jumps to x 680 instead of walking there. If the view began at 0 it now
          // stands at 720, so the jump happens beyond its left edge, and the pan back of 120
          // pixels (4 * 30 or 8 * 15) brings them into sight at 600.
          const double ys[] = {50, 130, 210};
          const engine::InstanceId ids[] = {e.k, e.s, e.r};
          for (int i = 0; i < 3; ++i)
            if (engine::Instance* m = scene::liveInstance(e, ids[i])) {
              m->x = 440 + kXoff;
              m->y = ys[i];
              // The depth has to be worked out again because the new y changes who stands in front
              // of whom.
              scr_depth(*m);
            }
          const bool brief = Self::shortForm();
          scr_pan(brief ? -8 : -4, 0, brief ? 15 : 30);
        }),
        show(dadodi, "spr_dadodi_lt")},
       timerOr(10, 60, 20)},
      {11, {talk({lines(z, 1, {"obj_kingcutscene_11_0"}), lines(zi, 0, {"obj_kingcutscene_11_2"})})}, noBox(), to(12)},
      {12,
       {show(dadodi, "spr_dadodi_rt"),
        talk({lines(sk, 0, {"obj_kingcutscene_12_0"}), lines(d, 7, {"obj_kingcutscene_12_2"})})},
       noBox(),
       to(13)},
      {13, {motion(theKing, -2, 0), animate(theKing, 0.1)}, timer(14, 30)},
      {15,
       {scene::visible(dadodi, false), motion(theKing, 0, 0), show(theKing, "spr_king_liftdadodi"), frame(theKing, 0),
        animate(theKing, 0.2)},
       timer(16, 15)},
      {17,
       {show(zared, "spr_zaredr_annoyed"), frame(theKing, 3), animate(theKing, 0),
        talk({lines(sk, 0, {"obj_kingcutscene_17_0"}), lines(d, 5, {"obj_kingcutscene_17_2"})})},
       noBox(),
       to(17.1)},
      {17.1, {frame(theKing, 3), animate(theKing, 0.1)}, timer(17.3, 15)},
      {18.3,
       {talk({lines(sk, 0,
                    {"obj_kingcutscene_18_3_0", "obj_kingcutscene_18_3_1", "obj_kingcutscene_18_3_2",
                     "obj_kingcutscene_18_3_3", "obj_kingcutscene_18_3_4"}),
              lines(d, 10, {"obj_kingcutscene_18_3_6"})})},
       noBox(),
       to(19)},
      {19,
       {freeSongs(), sound("snd_grab"), show(zared, "spr_zared_shock_r"), show(ziriru, "spr_ziriru_shock_overworld"),
        frame(theKing, 5), animate(theKing, 0.2)},
       timer(20, 4)},
      {21, {}, timer(22, 20)},
      {23, {frame(theKing, 7), animate(theKing, 0), talk({lines(sk, 0, {"obj_kingcutscene_23_0"})})}, noBox(), to(24)},
      {24,
       {sound("snd_swing"), show(ziriru, "spr_zirirur"), show(zared, "spr_zaredb_attackready"), motion(zared, 8, 0)},
       timer(25, 5)},
      {26, {halt(zared)}, timer(27, 20)},
      {28,
       {song("GALLERY.ogg", 0.8, 1),
        talk({lines(z, 0, {"obj_kingcutscene_28_0"}), lines(voices::narrator, 0, {}),
              lines(sk, 0, {"obj_kingcutscene_28_3", "obj_kingcutscene_28_4", "obj_kingcutscene_28_5"})})},
       noBox(),
       to(30)},
      {30, {sound("snd_chain_rattle"), animate(theKing, 0.25)}, timer(31, 8)},
      {32, {frame(theKing, 9), animate(theKing, 0)}, timerOr(33, 20, 2)},
      {34, {talk({lines(sk, 0, {"obj_kingcutscene_34_0", "obj_kingcutscene_34_1"})})}, noBox(), to(34.1)},
      {34.1, {}, timer(34.2, 10)},
      {35.2, {talk({lines(voices::kept, 0, {"obj_kingcutscene_35_2_0"})})}, noBox(), to(35.3)},
      {35.3, {}, timerOr(36, 30, 2)},
      {37, {}, noBox(), {show(zared, "spr_zaredr_annoyed"), animate(zared, 0.2), motion(zared, -2, 0)}, timer(38, 20)},
      {39, {halt(zared)}, timerOr(39.1, 30, 2)},
      {40.1, {talk({lines(d, 12, {"obj_kingcutscene_40_1_0"})})}, noBox(), to(41)},
      {41, {}, timerOr(40.2, 30, 2)},
      {41.2,
       {},
       noBox(),
       {show(ziriru, "spr_zirirur_kneel"), show(zared, "spr_zaredr_kneel"), show(dava, "spr_davar_kneel")},
       timerOr(42, 30, 2)},
      {43, {motion(theKing, -1, 0)}, timer(44, 15)},
      {45, {motion(theKing, 0, 0)}, timer(46, 15)},
      {47, {talk({lines(sk, 0, {"obj_kingcutscene_47_0"})})}, noBox(), to(48)},
      {48,
       {sound("snd_spade_summon"), does<Self>([](Self& e) {
          const engine::InstanceId heroes[] = {e.k, e.s, e.r};
          for (int i = 0; i < 3; ++i) {
            engine::Instance* h = scene::liveInstance(e, heroes[i]);
            // A missing hero counts as standing at 0, 0, so his spade still appears, at 100, 50.
            const double hx = h ? h->x : 0, hy = h ? h->y : 0;
            // Starts with alpha 0; step 49 fades it in.
            e.spadechunk[static_cast<std::size_t>(i)] = e.spade(hx + 100, hy + 50, 180, 0);
            if (engine::Instance* m = scene::liveInstance(e, e.spadechunk[static_cast<std::size_t>(i)])) {
              m->setHspeed(2);
              // Speed 2 losing 0.1 a frame dies out in about 20 frames, so the spades have come to
              // rest before the 30-frame fade of step 49 ends.
              m->friction = 0.1;
            }
          }
        })},
       to(49)},
      {49,
       {},
       until([](Context& c) {
         engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().spadechunk[0]);
         // Alpha rises by 0.1 a frame from 0, so a spade is solid after 10 frames and the climb to
         // 3 adds about 20 more as a pause. The first spade stands for the three, as they start
         // together; if it is missing the wait ends at once.
         return !m || engine::rge(m->image_alpha, 3);
       }).each([](Context& c) {
         for (engine::InstanceId mid : c.as<Self>().spadechunk)
           if (engine::Instance* m = scene::liveInstance(c.as<Self>(), mid)) m->image_alpha += 0.1;
       }),
       to(50)},
      {50, {talk({lines(voices::kept, 0, {"obj_kingcutscene_50_0"})})}, noBox(), to(51)},
      {51, {sound("snd_launch"), frame(theKing, 10), animate(theKing, 0.25)}, timer(52, 16)},
      {53,
       {frame(theKing, 13), animate(theKing, 0), does<Self>([](Self& e) {
          engine::Instance* k = scene::liveInstance(e, e.king);
          // Placed relative to the view, so the spade comes in from the right wherever the camera
          // stands. With the view at 600 it starts at 1260.
          e.lspade = e.spade(e.game().room().view.x + 660, (k ? k->y : 0) + 60, 180, 1);
          if (engine::Instance* m = scene::liveInstance(e, e.lspade)) {
            m->image_xscale = m->image_yscale = 4;
            m->setHspeed(-16);
          }
        })},
       until([](Context& c) {
         Self& e = c.as<Self>();
         engine::Instance* big = scene::liveInstance(e, e.lspade);
         engine::Instance* k = scene::liveInstance(e, e.king);
         // Ends when the spade is 70 pixels from the King's x, where step 54 destroys it as the
         // hit. With the King at 985 the limit is 1055, reached from 1260 in 13 frames at 16 a
         // frame. If either marker is gone the scene moves on rather than hang.
         return !big || !k || engine::rle(big->x, k->x + 70);
       }),
       to(54)},
      {54,
       {sound("snd_damage"), sound("snd_impact"), scene::destroy(scene::held(&Self::lspade)),
        show(theKing, "spr_king_dropdadodi"), frame(theKing, 0), animate(theKing, 0), shakeActor(theKing),
        does<Self>([](Self& e) {
          if (engine::Instance* m = scene::liveInstance(e, e.l)) {
            // The offset and the speeds cancel over the 6 frames of the wait: 24 - 4 * 6 and -60 +
            // 10 * 6 are both 0. Dadodi thus drops from the King's grip and lands where he stood
            // when step 15 hid him. Change the wait and he lands elsewhere.
            m->x += 24;
            m->y -= 60;
            m->visible = true;
            m->sprite_index = e.game().sprites().get("spr_dadodi_lt_annoyed");
            m->setVspeed(10);
            m->setHspeed(-4);
          }
          for (engine::InstanceId mid : e.spadechunk)
            if (engine::Instance* m = scene::liveInstance(e, mid)) m->image_alpha = 1;
        })},
       timer(55, 6)},
      {56,
       {does<Self>([](Self& e) {
          // By now the fade has taken them below zero alpha, so removing them makes no visible
          // jump.
          for (engine::InstanceId& mid : e.spadechunk)
            if (engine::Instance* m = scene::liveInstance(e, mid)) m->destroy();
        }),
        motion(dadodi, 0, 0), talk({lines(voices::kept, 0, {"obj_kingcutscene_56_0"})})},
       noBox(),
       to(57)},
      {57,
       {startWait(), motion(dadodi, -16, 0), depthByY(dadodi), show(ziriru, "spr_zirirur"),
        show(zared, "spr_zaredr_annoyed"), show(dava, "spr_davar_dark"),
        talk({lines(voices::kept, 0, {"obj_kingcutscene_57_0"})})},
       framesThenBox(30),
       to(59)},
      {59, {talk({lines(z, 0, {"obj_kingcutscene_59_0"})})}, noBox(), to(60)},
      {60,
       {sound("snd_swing"),
        [](Context& c) {
          Self& e = c.as<Self>();
          engine::Game& g = e.game();
          // Sprites for the fight are put on the markers, since the real characters stay hidden
          // until startBattle.
          if (engine::Instance* m = scene::liveInstance(e, e.k))
            scr_anim(*m, g.sprites().get("spr_davab_attackready"), 0.25);
          if (engine::Instance* m = scene::liveInstance(e, e.r))
            scr_anim(*m, g.sprites().get("spr_zirirub_attackready"), 0.25);
          if (engine::Instance* m = scene::liveInstance(e, e.s))
            scr_anim(*m, g.sprites().get("spr_zaredb_attack"), 0.25);
        }},
       timer(61, 30)},
      {62, {talk({lines(z, 3, {"obj_kingcutscene_62_0"})})}, noBox(), to(64)},
      {64,
       {frame(theKing, 1), animate(theKing, 0), motion(theKing, 3, 0),
        with(theKing, [](engine::Instance& m) { m.friction = 0.1; })},
       timer(65, 20)},
      {66,
       {motion(theKing, 0, 0), shakeActor(theKing),
        talk({lines(sk, 0, {"obj_kingcutscene_66_0", "obj_kingcutscene_66_1", "obj_kingcutscene_66_2"})})},
       noBox(),
       to(67)},
      {67, {show(theKing, "spr_king_pullweapon"), frame(theKing, 0), animate(theKing, 0.5)}, timer(66.1, 10)},
      {67.1,
       {frame(theKing, 6), animate(theKing, 0), does<Self>([](Self& e) {
          engine::Instance* k = scene::liveInstance(e, e.king);
          if (!k) return;
          // A black copy laid over the King, who is already in full colour beneath it. Fading the
          // copy out makes the shadow seem to fall from him.
          obj_marker* copy = scr_dark_marker(k->x, k->y, k->sprite_index);
          copy->image_index = 5;
          // One less than the King's depth, so the copy is drawn in front and hides him until it
          // fades.
          copy->depth = k->depth - 1;
          copy->image_blend = 0;
          // The id is kept for the fade during 68.2 and for step 69.2, which destroys the copy.
          e.shadowking = copy->id;
        }),
        freeSongs(), sound("snd_sting")},
       timer(68.2, 60)},
      {69.2,
       {set(&GameState::plot, story::kKingRevealed), scene::destroy(scene::held(&Self::shadowking)),
        talk({lines(voices::king, 4, {"obj_kingcutscene_69_2_0"})})},
       noBox(),
       to(68.1)},
      {68.1,
       {startWait(), show(theKing, "spr_king_laugh"), frame(theKing, 0), animate(theKing, 0.334),
        sound("snd_king_laugh")},
       framesThenBox(70),
       to(70)},
      {70, {does(&Self::startBattle)}, timer(71, 25)},
      {72, {scene::visible(theKing, false)}, timer(73, 15)},
      {74,
       {},
       until([](Context& c) { return !c.self.game().world().exists<obj_battlecontroller>(); }),
       {does(&Self::kingBackInPlace)},
       timer(75, 30)},
  };
}

// Work repeated while the scene stands on a number, mostly the number of a wait. Renumbering a
// timer in approach without changing the entry here silently drops its effect.
std::vector<scene::During> obj_kingcutscene::approachDuring() {
  using namespace scene;
  // Needed on both 17.3 and 18.3: the animation set in step 17.1 runs at 0.1 and reaches picture 5
  // only after the 15-frame wait, while the box of 18.3 is open for as long as the player reads.
  const Action kingHeldAtFive = holdFrameOnce(&Self::king, 4.9, 5, false);
  return {
      {1, {set(&GameState::interact, 1)}},
      {17.3, {kingHeldAtFive}},
      {18.3, {kingHeldAtFive}},
      {20, {holdFrameOnce(&Self::king, 5, 6, false)}},
      {22, {holdFrameOnce(&Self::king, 6, 7, true)}},
      {55, {[](Context& c) {
         for (engine::InstanceId mid : c.as<Self>().spadechunk)
           if (engine::Instance* m = scene::liveInstance(c.as<Self>(), mid)) m->image_alpha -= 0.18;
       }}},
      {68.2, {[](Context& c) {
         // At 0.03 a frame the shadow is gone after about 34 of the 60 frames, which leaves a
         // moment with the King in plain sight before he speaks.
         if (engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().shadowking)) m->image_alpha -= 0.03;
       }}},
  };
}

}  // namespace korvanith
