/*
 * Plays an ambush, the battle it leads to and the aftermath on three counters that run side by
 * side. `con` carries the main scene, `lcon` Dadodi's rides and `scon` Zared's return to the
 * party; onStep plays them in that order. The main scene starts the other two by setting their
 * counters and waits for a ride by testing `lcon` for its resting number, 3 or 6. The actors are
 * markers held by id, and the real player and followers take their places again near the end. The
 * flag that counts tries selects shorter or different talk.
 */
#include "story/field/forest/obj_zaredanddadodi_event.hpp"

#include <algorithm>

#include "battle/obj_battlecontroller.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "story/field/forest/pair_name.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using namespace scene;
using Self = obj_zaredanddadodi_event;

constexpr double kRideTurn = 700;  // from the view's left edge
constexpr double kRideSpeed = 15, kBikeHeight = 50;
constexpr double kWalkOffSpeed = 15, kWalkOffDrop = 0.5, kWalkOffBeside = 120;
constexpr double kZaredBack = 50;  // how far left of Ziriru she joins the line
constexpr double kZaredFollower = 2, kZiriruHero = 3;
constexpr double kSavePointX = 640, kSavePointY = 80;
// The player is put back just right of the edge, so the test in the revisit step does not hold
// again as soon as the talk is over.
constexpr double kLeftEdge = 80, kBouncedTo = 82;
constexpr double kMet = 1;
const Box kFanfareBox{std::nullopt, 0, 0};
const Voice kFanfare{0, 52, nullptr, false};

// These four name a field, not an instance, so a step table built once still finds the marker that
// the field holds when the step runs.
Actor dava() { return held(&Self::k); }
Actor ziriru() { return held(&Self::r); }
Actor zared() { return held(&Self::s); }
Actor dadodi() { return held(&Self::l); }

// An action by the try: the first, the second, or any later one.
Action byTry(Action first, Action second, Action later) {
  // The flag is read when the step runs, not when the table is built, so one static table serves
  // every try. The highest bound is tested first: 0 picks the first action, 1 the second, 2 or 5
  // the last.
  return [first, second, later](Context& c) {
    const double tried = global().flag[flags::kDuoTries];
    if (engine::rge(tried, 2))
      later(c);
    else if (engine::rge(tried, 1))
      second(c);
    else
      first(c);
  };
}

// byTry calls the action it picks without testing it, so a try with nothing to say still needs one
// that can be called.
Action nothing() {
  return [](Context&) {};
}

// Steps 45 and 47 both ask this, which keeps Zared's pose and her words in agreement.
bool earsBlocked() { return engine::req(global().flag[flags::kForestEarBlock], 1); }

double viewLeft(Context& c) { return c.self.game().room().view.x; }

// Where Ziriru's marker stands, or Dava's when there is no Ziriru.
double ziriruX(Context& c) {
  // With neither marker left, the event's own x is used, so the walks measured against this always
  // have a goal.
  const Self& e = c.as<Self>();
  if (const engine::Instance* m = liveInstance(c, e.r)) return m->x;
  if (const engine::Instance* m = liveInstance(c, e.k)) return m->x;
  return c.self.x;
}

// Dadodi's displeased look, drawn mirrored when he faces right.
Action dadodiDispleased(double xscale) {
  return [xscale](Context& c) {
    if (engine::Instance* d = liveInstance(c, c.as<Self>().l)) {
      d->sprite_index = c.self.game().sprites().get("spr_dadodi_lt_displeased");
      d->image_xscale = xscale;
    }
  };
}
Action dadodiFacingLeft() {
  return [](Context& c) {
    if (engine::Instance* d = liveInstance(c, c.as<Self>().l)) {
      d->sprite_index = c.self.game().sprites().get("spr_dadodi_lt");
      // Also undoes the mirroring that step 65 sets with a negative scale.
      d->image_xscale = kDarkWorldScale;
    }
  };
}

}  // namespace

void obj_zaredanddadodi_event::onCreate() {
  con = 0;
  lcon = 0;
  scon = 0;
  if (engine::rge(global().plot, story::kPairFought)) {
    // On a later visit only the revisit steps play. Returning here also spares the standing
    // Dadodi, who is removed below when the fight is still to come.
    con = kRevisit;
    return;
  }
  // The room's standing Dadodi belongs to the visits after the fight.
  game().world().with<obj_npc_room>([](obj_npc_room& n) { n.destroy(); });
}

const Scene& obj_zaredanddadodi_event::scene() {
  // Built once, on the first call. The three lists share one numbering on `con`, so a step in one
  // can lead to a step in another, as 31 leads to 35 and 72 to the revisit. The extra entry holds
  // the player again on each frame of the wait at 46, so a release during that wait does not last.
  static const Scene kScene = [] {
    std::vector<Step> steps = ambush();
    for (Step& s : outcome()) steps.push_back(std::move(s));
    for (Step& s : revisit()) steps.push_back(std::move(s));
    return Scene{steps, {{46, {holdPlayer()}}}};
  }();
  return kScene;
}

std::vector<Step> obj_zaredanddadodi_event::ambush() {
  const Action panAndFade = [](Context& c) {
    // A retry pans twice as fast for half as long, 8 times 35 against 4 times 70, so the view
    // travels the same 280 either way. The fade is halved too and matches the wait of the first
    // step, 45 or 90 frames; the pan is over before that wait ends.
    if (retry(c)) {
      pan(8, 0, 35)(c);
      fadeSong(0, 45)(c);
    } else {
      pan(4, 0, 70)(c);
      fadeSong(0, 90)(c);
    }
  };
  // A first number such as timer(18, 40) is the waiting number, one below the step that follows.
  // Fractions such as 21.1 are ordinary steps reached by to(), not by the alarm. Steps 3 and 21.2
  // are paced by their own timers, valuetimer and boomtimer, and not by an alarm.
  return {
      {0, {}, until(partyPassing), {does(&Self::walkIn), panAndFade}, pick([](Context& c) {
         return retry(c) ? timer(1, 45) : timer(1, 90);
       })},
      {2,
       {halt(dava()), halt(ziriru()),
        byTry(beat({lines(voices::ziriru, 3, {"obj_zaredanddadodi_event_2_0", "obj_zaredanddadodi_event_2_1"})}),
              beat({lines(voices::ziriru, 9, {"obj_zaredanddadodi_event_2_retry_0"}),
                    lines(voices::kept, 3, {"obj_zaredanddadodi_event_2_1"})}),
              beat({lines(voices::ziriru, 12, {"obj_zaredanddadodi_event_2_later_0"}),
                    lines(voices::kept, 3, {"obj_zaredanddadodi_event_2_1"})}))},
       noBox(),
       to(3)},
      {3, {}, until([](Context& c) { return c.as<Self>().valuetimer >= 60; }).each(does(&Self::lightTheRobot)), to(4)},
      {4,
       {byTry(beat({lines(voices::ziriru, 9, {"obj_zaredanddadodi_event_4_0"})}),
              beat({lines(voices::ziriru, 12, {"obj_zaredanddadodi_event_4_retry_0"})}),
              beat({lines(voices::ziriru, 6, {"obj_zaredanddadodi_event_4_later_0"})}))},
       noBox(),
       to(17)},
      {17, {encounterSetup(31), does(&Self::pairWalksIn)}, timer(18, 40)},
      {19, {halt(zared()), halt(dadodi())}, timer(20, 20)},
      {21,
       {byTry(beat({lines(voices::dadodi, 2, {"obj_zaredanddadodi_event_21_0", "obj_zaredanddadodi_event_21_1"})}),
              nothing(), nothing())},
       noBox(),
       to(21.1)},
      {21.1,
       {show(ziriru(), "spr_ziriru_shock_overworld"), does(&Self::blast), show(zared(), "spr_zaredl_dark_laugh"),
        animate(zared(), 0.25), show(dadodi(), "spr_dadodi_lt_laugh"), animate(dadodi(), 0.25)},
       to(21.2)},
      {21.2,
       {},
       until([](Context& c) { return c.as<Self>().boomtimer >= 70; }).each(does(&Self::blastGoesOn)),
       to(21.3)},
      {21.3,
       {halt(zared()), show(zared(), "spr_zaredl_dark"), halt(dadodi()), show(dadodi(), "spr_dadodi_lt"),
        show(ziriru(), "spr_zirirur"),
        byTry(beat({lines(voices::zared, 2, {"obj_zaredanddadodi_event_21.3_0"}),
                    lines(voices::ziriru, 1, {"obj_zaredanddadodi_event_21.3_2", "obj_zaredanddadodi_event_21.3_3"}),
                    lines(voices::zared, 2, {"obj_zaredanddadodi_event_21.3_5"}),
                    lines(voices::dadodi, 1, {"obj_zaredanddadodi_event_21.3_7"}),
                    lines(voices::zared, 2, {"obj_zaredanddadodi_event_21.3_9"}),
                    lines(voices::ziriru, 1, {"obj_zaredanddadodi_event_21.3_11", "obj_zaredanddadodi_event_21.3_12"}),
                    lines(voices::zared, 2,
                          {"obj_zaredanddadodi_event_21.3_14", "obj_zaredanddadodi_event_21.3_15",
                           "obj_zaredanddadodi_event_21.3_16", "obj_zaredanddadodi_event_21.3_17"})}),
              beat({lines(voices::ziriru, 3, {"obj_zaredanddadodi_event_21.3_retry_0"}),
                    lines(voices::dadodi, 3, {"obj_zaredanddadodi_event_21.3_retry_2"}),
                    lines(voices::ziriru, 1,
                          {"obj_zaredanddadodi_event_21.3_retry_4", "obj_zaredanddadodi_event_21.3_retry_5"}),
                    lines(voices::zared, 0, {"obj_zaredanddadodi_event_21.3_retry_7"}),
                    lines(voices::dadodi, 6,
                          {"obj_zaredanddadodi_event_21.3_retry_9", "obj_zaredanddadodi_event_21.3_retry_10"}),
                    lines(voices::zared, 2, {"obj_zaredanddadodi_event_21.3_retry_12"})}),
              beat({lines(voices::ziriru, 6, {"obj_zaredanddadodi_event_21.3_later_0"}),
                    lines(voices::zared, 7, {"obj_zaredanddadodi_event_21.3_later_2"}),
                    lines(voices::ziriru, 10, {"obj_zaredanddadodi_event_21.3_later_4"}),
                    lines(voices::dadodi, 3, {"obj_zaredanddadodi_event_21.3_later_6"})}))},
       noBox(),
       to(26)},
      {26, {does(&Self::stance)}, to(27)},
      {27,
       {},
       until([](Context& c) {
         // The pose is advanced by hand at 0.2 a frame, about twenty frames from image 0 to 4. A
         // missing marker ends the wait at once, so the scene cannot hang here.
         const engine::Instance* z = liveInstance(c, c.as<Self>().s);
         return !z || z->image_index >= 4;
       }).each([](Context& c) {
         if (engine::Instance* z = liveInstance(c, c.as<Self>().s)) z->image_index += 0.2;
       }),
       timer(28, 20)},
      {29,
       {does(&Self::putAwayTheStance),
        [](Context& c) {
          // The order matters: speaker, face and typer are set first, message(450) brings the
          // question, and retellTheQuestion then writes over its opening pages on a retry. Called
          // earlier, its lines would be replaced by the usual ones. choosetimer starts again from
          // 0 for the limit in step 30.
          GameState& g = global();
          g.typer = 30;
          g.fc = 1;
          g.fe = 2;
          message(450)(c);
          c.as<Self>().retellTheQuestion();
          c.as<Self>().choosetimer = 0;
        }},
       to(30)},
      {30,
       {},
       until([](Context& c) {
         // Two ways out: the box is gone, or choosetimer has reached 30. Step 31 still waits for
         // the box to close and for Dadodi's lap to end at `lcon` 3 before the battle starts.
         return !d_ex() || c.as<Self>().choosetimer >= 30;
       }).each(does(&Self::answerForThePlayer)),
       to(31)},
      {31,
       {},
       until([](Context& c) { return !d_ex() && engine::req(c.as<Self>().lcon, 3); }),
       {does(&Self::startBattle)},
       to(35)},
  };
}

// On a retry the question opens with a few new lines in place of the first.
void obj_zaredanddadodi_event::retellTheQuestion() {
  // The pages alternate: even slots of `msg` hold text, and the odd slots between them are filled
  // by the face calls. A second try replaces slots 0 to 2, later tries 0 to 4, and the rest of the
  // question stays as it was. On the first try nothing changes.
  GameState& g = global();
  const double tried = tries();
  if (engine::rge(tried, 2)) {
    g.fc = 1;
    g.typer = 30;
    g.fe = 2;
    g.msg[0] = scr_zq_get_lang_string("obj_zaredanddadodi_event_29_later_0");
    scr_zirface(1, 6);
    g.msg[2] = scr_zq_get_lang_string("obj_zaredanddadodi_event_29_later_2");
    scr_dadface(3, 2);
    g.msg[4] = scr_zq_get_lang_string("obj_zaredanddadodi_event_29_later_4");
  } else if (engine::rge(tried, 1)) {
    // The first retry opens with another speaker, so `fc`, `typer` and `fe` change together with
    // the text.
    g.fc = 2;
    g.typer = 31;
    g.fe = 9;
    g.msg[0] = scr_zq_get_lang_string("obj_zaredanddadodi_event_29_retry_0");
    scr_zarface(1, 2);
    g.msg[2] = scr_zq_get_lang_string("obj_zaredanddadodi_event_29_retry_2");
  }
}

// Covers the battle's end up to the hand-over to the player. Zared's small moves are speed times
// wait: step 54 goes back 6 for 4 frames, 24 pixels, and step 59 comes forward 6 for 8 frames, 48
// pixels.
std::vector<Step> obj_zaredanddadodi_event::outcome() {
  // Reads the field when the text is filled in, so step 64 has to store the pair's name before its
  // substitute runs.
  static const auto name = [](Context& c) { return c.as<Self>().name; };
  return {
      {35,
       {},
       until([](Context& c) {
         // The battle counts as over once no controller exists. Until then watchTheBattle runs
         // every frame.
         return !c.self.game().world().exists<obj_battlecontroller>();
       }).each(does(&Self::watchTheBattle)),
       {does(&Self::battleOver)},
       to(45)},
      {45,
       {holdPlayer(),
        choose([](Context&) { return earsBlocked(); }, nothing(), show(zared(), "spr_zared_enemy_defeat")),
        does<Self>([](Self& e) { e.lcon = 4; })},
       timer(46, 30)},
      {47,
       {},
       until([](Context& c) { return engine::req(c.as<Self>().lcon, 6); }),
       {choose(
           [](Context&) { return earsBlocked(); },
           beat(
               {lines(voices::zared, 0, {"obj_zaredanddadodi_event_47_ears_0", "obj_zaredanddadodi_event_47_ears_1"}),
                lines(voices::dadodi, 3, {"obj_zaredanddadodi_event_47_ears_3"}),
                lines(voices::zared, 0, {"obj_zaredanddadodi_event_47_ears_5", "obj_zaredanddadodi_event_47_ears_6"})}),
           beat({lines(
               voices::zared, 9,
               {"obj_zaredanddadodi_event_47_0", "obj_zaredanddadodi_event_47_1", "obj_zaredanddadodi_event_47_2"})}))},
       to(47.5)},
      {47.5, {}, noBox(), to(48)},
      {48,
       {show(zared(), "spr_zaredl_eye_dark"), animate(zared(), 0.2),
        [](Context& c) {
          const Self& e = c.as<Self>();
          // The 60 frames equal the step's wait, so she has arrived when step 50 halts her. With
          // Dava's marker at x 300 she stops at 420, slightly higher up.
          if (const engine::Instance* m = liveInstance(c, e.k)) moveTo(zared(), m->x + 120, m->y - 15, 60)(c);
        }},
       timer(49, 60)},
      {50,
       {halt(zared()), beat({lines(voices::ziriru, 6, {"obj_zaredanddadodi_event_50_0"}),
                             lines(voices::zared, 4, {"obj_zaredanddadodi_event_50_2"})})},
       noBox(),
       to(51)},
      {51, {show(zared(), "spr_zaredr_eye_dark"), dadodiDispleased(kDarkWorldScale)}, timer(52, 20)},
      {53,
       {beat({lines(
           voices::dadodi, 6,
           {"obj_zaredanddadodi_event_53_0", "obj_zaredanddadodi_event_53_1", "obj_zaredanddadodi_event_53_2"})})},
       noBox(),
       to(54)},
      {54, {frame(zared(), 1), motion(zared(), -6, 0)}, timer(55, 4)},
      {56, {motion(zared(), 0, 0)}, timer(57, 15)},
      {58, {beat({lines(voices::zared, 6, {"obj_zaredanddadodi_event_58_0"})})}, noBox(), to(59)},
      {59, {show(zared(), "spr_zaredr_dark"), animate(zared(), 0.2), motion(zared(), 6, 0)}, timer(60, 8)},
      {61,
       {halt(zared()),
        beat({lines(voices::zared, 2, {"obj_zaredanddadodi_event_61_0", "obj_zaredanddadodi_event_61_1"})})},
       noBox(),
       to(62)},
      {62, {show(zared(), "spr_zaredl_eye_dark")}, timer(63, 30)},
      {64,
       {show(zared(), "spr_zaredr_dark"), does<Self>([](Self& e) { e.name = pairNameText(); }),
        beat({lines(voices::zared, 2, {"obj_zaredanddadodi_event_64_0"}),
              lines(voices::dadodi, 3, {"obj_zaredanddadodi_event_64_2", "obj_zaredanddadodi_event_64_3"})}),
        substitute({0, 2}, name), dadodiFacingLeft()},
       noBox(),
       to(65)},
      {65,
       {dadodiDispleased(-kDarkWorldScale), beat({lines(voices::dadodi, 4, {"obj_zaredanddadodi_event_65_0"})})},
       noBox(),
       to(66)},
      {66,
       {dadodiFacingLeft(),
        beat({lines(voices::dadodi, 3, {"obj_zaredanddadodi_event_66_0"}),
              lines(voices::zared, 2, {"obj_zaredanddadodi_event_66_2"}),
              lines(voices::ziriru, 3, {"obj_zaredanddadodi_event_66_4", "obj_zaredanddadodi_event_66_5"}),
              lines(voices::dadodi, 8, {"obj_zaredanddadodi_event_66_7"})})},
       noBox(),
       to(67)},
      // The fanfare page stays until the player closes it.
      {67,
       {songOnce("fanfare.ogg"), beat({lines(kFanfare, 0, {"obj_zaredanddadodi_event_67_0"})}, kFanfareBox)},
       noBox(),
       to(70)},
      {70,
       {freeSongs(),
        [](Context& c) {
          // The player takes over the marker's place, and the two change visibility in the same
          // step, so Dava does not jump or show twice. Without a marker the player simply appears
          // where it already stands.
          const Self& e = c.as<Self>();
          auto* p = c.self.game().world().first<obj_mainchara>();
          engine::Instance* m = liveInstance(c, e.k);
          if (p && m) {
            p->x = m->x;
            p->y = m->y;
          }
          if (p) p->visible = true;
          if (m) m->visible = false;
        },
        raisePlot(story::kPairFought), does<Self>([](Self& e) {
          // Starts Zared's return and Dadodi's walk together. Both go on beside the main scene,
          // which does not wait for either of them.
          e.scon = 1;
          e.lcon = 20;
        }),
        panTo(player(), 50)},
       timer(71, 52)},
      {72, {does(&Self::handBack), tempSave()}, to(kRevisit)},
  };
}

// After the fight the way back is closed until the castle.
std::vector<Step> obj_zaredanddadodi_event::revisit() {
  return {
      {kRevisit,
       {},
       until([](Context& c) {
         const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
         const GameState& g = global();
         // `interact` 0 keeps the talk from starting over another one. From kInTheCardCastle on
         // the test fails and the way is open.
         return engine::rlt(g.plot, story::kInTheCardCastle) && engine::req(g.interact, 0) && p && p->x <= kLeftEdge;
       }),
       {[](Context& c) {
          // Moved before the talk: at 82 the player is clear of the limit of 80 when step 100 lets
          // go and leads back here.
          if (auto* p = c.self.game().world().first<obj_mainchara>()) p->x = kBouncedTo;
        },
        holdPlayer(),
        beat({lines(voices::ziriru, 1, {"obj_zaredanddadodi_event_99_0", "obj_zaredanddadodi_event_99_1"})})},
       to(100)},
      {100, {}, noBox(), {freePlayer()}, to(kRevisit)},
  };
}

// Dadodi's rides on `lcon`: a lap on his bike before the battle (1 to 3),
// off and back on foot after it (4 to 6), and his walk to where he is left
// standing (20, 21).
const Scene& obj_zaredanddadodi_event::rides() {
  // Measured from the view, so he turns at the same place on screen: with the view at 280 he turns
  // at x 980. A missing Dadodi counts as having passed, here and in the test below, so the main
  // scene is not left waiting for `lcon`.
  static const Test pastTheTurn = [](Context& c) {
    const engine::Instance* d = liveInstance(c, c.as<Self>().l);
    return !d || d->x >= viewLeft(c) + kRideTurn;
  };
  static const Test back = [](Context& c) {
    const engine::Instance* d = liveInstance(c, c.as<Self>().l);
    return !d || d->x <= c.as<Self>().remlx;
  };
  // At 15 a frame he can overshoot, for example from 505 to 490 with `remlx` at 500. Setting x
  // back exactly makes both rides end on the same spot.
  static const Action atRemlx = [](Context& c) {
    if (engine::Instance* d = liveInstance(c, c.as<Self>().l)) {
      d->x = c.as<Self>().remlx;
      d->setSpeed(0);
    }
  };
  static const Scene kRides{{
      {1,
       {motion(dadodi(), kRideSpeed, 0)},
       until(pastTheTurn),
       {show(dadodi(), "spr_dadodibike"), animate(dadodi(), 0.1),
        [](Context& c) {
          // The bike sprite is placed 50 lower; step 4 takes the same 50 off when he returns on
          // foot, so his height is unchanged after both rides.
          if (engine::Instance* d = liveInstance(c, c.as<Self>().l)) d->y += kBikeHeight;
        }},
       to(2)},
      {2, {motion(dadodi(), -kRideSpeed, 0)}, until(back), {atRemlx}, to(3)},
      {3, {}, stay()},
      {4,
       {motion(dadodi(), kRideSpeed, 0)},
       until(pastTheTurn),
       {show(dadodi(), "spr_dadodi_lt"), animate(dadodi(), 0),
        [](Context& c) {
          if (engine::Instance* d = liveInstance(c, c.as<Self>().l)) d->y -= kBikeHeight;
        }},
       to(5)},
      {5, {motion(dadodi(), -kRideSpeed, 0)}, until(back), {atRemlx}, to(6)},
      {6, {}, stay()},
      {20,
       {dadodiFacingLeft(), motion(dadodi(), -kWalkOffSpeed, kWalkOffDrop)},
       until([](Context& c) {
         const engine::Instance* d = liveInstance(c, c.as<Self>().l);
         // With Ziriru at x 400 he walks on until he is at 280 or further left.
         return !d || d->x <= ziriruX(c) - kWalkOffBeside;
       }),
       to(21)},
      {21,
       {[](Context& c) {
         Self& e = c.as<Self>();
         double& walk = global().flag[flags::kDadodiWalk];
         // Taking the larger value keeps a further stage of the walk from being set back. It is
         // stored before the check for a marker, so the meeting counts even without one.
         walk = std::max(walk, kMet);
         engine::Instance* d = liveInstance(c, e.l);
         if (!d) return;
         d->setSpeed(0);
         d->visible = false;
         // A room character takes the marker's place at the same coordinates. The sweep in
         // onCreate ran long before, so this one is not removed by it.
         auto* standing = c.self.game().world().create<obj_npc_room>(d->x, d->y);
         standing->sprite_index = c.self.game().sprites().get("spr_dadodi_rt");
         e.npc = standing->id;
       }},
       to(22)},
      {22, {}, stay()},
  }};
  return kRides;
}

// Zared's walk back into the line on `scon`: she joins the party behind Ziriru.
const Scene& obj_zaredanddadodi_event::zaredBack() {
  static const Scene kBack{{
      {1,
       {show(zared(), "spr_zaredl_dark"), motion(zared(), -10, 0)},
       until([](Context& c) {
         // She walks left at 10 a frame until she is 50 left of Ziriru, at 350 if he stands at
         // 400. A lost marker ends the walk too, so zaredRejoins still runs and the party is
         // completed.
         const engine::Instance* z = liveInstance(c, c.as<Self>().s);
         return !z || z->x <= ziriruX(c) - kZaredBack;
       }).each([](Context& c) {
         if (engine::Instance* z = liveInstance(c, c.as<Self>().s)) z->image_index += 0.2;
       }),
       {does(&Self::zaredRejoins)},
       to(2)},
      {2, {}, stay()},
  }};
  return kBack;
}

// Rebuilds the party in a fixed order, Ziriru first and Zared second, which matches follower slot
// 1 used for her below.
void obj_zaredanddadodi_event::zaredRejoins() {
  engine::Game& g = game();
  scr_losechar();
  scr_getchar(kZiriruHero);
  scr_getchar(kZaredFollower);
  engine::Instance* z = g.world().find(s);
  // The new follower starts where her marker stopped, and the marker is hidden in the same call,
  // so the swap leaves no gap. Without a marker the event's own position is used.
  const double zx = z ? z->x : x, zy = z ? z->y : y;
  if (z) {
    z->setSpeed(0);
    z->visible = false;
  }
  // The old follower in slot 1 goes before the new one is made, so Zared does not walk behind the
  // party twice.
  if (obj_caterpillarchara* old = g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[1]))
    old->destroy();
  scr_makecaterpillar(zx, zy, kZaredFollower, 1);
}

void obj_zaredanddadodi_event::watchTheBattle() {
  engine::Game& g = game();
  const auto* controller = g.world().first<obj_battlecontroller>();
  engine::Instance* z = g.world().find(s);
  // Acts once, on the first frame in which the controller reports a victory while the marker is
  // still hidden; the marker's own visibility is what stops a repeat.
  if (!controller || !z || engine::req(controller->victoried, 0) || z->visible) return;
  z->visible = true;
  if (auto* enemy = g.world().first<obj_zaredenemy>()) {
    // Takes over the battle sprite in mid-animation: with `siner` at 30 the marker starts on image
    // 5 and goes on at a sixth of an image per frame. The enemy is then pushed a full room width
    // aside, so only the marker is seen.
    z->sprite_index = enemy->thissprite;
    z->image_index = enemy->siner / 6;
    z->image_speed = 1.0 / 6;
    enemy->x += g.room().width;
  }
  if (const engine::Instance* d = g.world().find(l)) z->depth = d->depth + 20;
}

void obj_zaredanddadodi_event::battleOver() {
  engine::Game& g = game();
  snd_free_all();
  // Shows both markers however the battle ended, since watchTheBattle reveals only Zared, and only
  // after a victory.
  for (engine::InstanceId marker : {s, l})
    if (engine::Instance* m = g.world().find(marker)) m->visible = true;
  global().interact = 1;
}

void obj_zaredanddadodi_event::handBack() {
  engine::Game& g = game();
  GameState& gs = global();
  savepoint = g.world().create<obj_savepoint>(kSavePointX, kSavePointY)->id;
  engine::Instance* zm = g.world().find(r);
  // Hidden and not destroyed: ziriruX still measures from this marker while Dadodi or Zared may be
  // walking.
  if (zm) zm->visible = false;
  const auto& followers = caterpillarGlobals().cinstance;
  if (obj_caterpillarchara* f = g.world().find<obj_caterpillarchara>(followers[0])) {
    // The first follower is moved to Ziriru's spot before it is shown and before
    // scr_caterpillar_interpolate is called on it, so that call finds it in its final place.
    if (zm) {
      f->x = zm->x;
      f->y = zm->y;
    }
    f->visible = true;
    scr_caterpillar_interpolate(*f);
  } else {
    // Logged and passed over, because the steps below must still give control back to the player.
    engine::logLine("obj_zaredanddadodi_event: no first follower to stand where Ziriru stood");
  }
  if (obj_caterpillarchara* f = g.world().find<obj_caterpillarchara>(followers[1])) {
    f->visible = true;
    scr_caterpillar_interpolate(*f);
  }
  scr_caterpillar_facing(kFacingRight);
  if (auto* p = g.world().first<obj_mainchara>()) p->cutscene = 0;
  // Released here, before step 72 takes the temporary save, so the save is made with the player
  // free to walk.
  gs.interact = 0;
  gs.facing = kFacingDown;
}

void obj_zaredanddadodi_event::onStep() {
  // Played first, so a change it makes to `lcon` or `scon` takes effect in the same frame.
  playScene(scene());
  // The main scene may have ended this instance; its other counters must not play after that.
  if (!alive()) return;
  // Each counter has its own runner. Neither table has a step 0, so both rest until their counter
  // is set.
  ridesRunner_.play(*this, lcon, rides(), "lcon");
  backRunner_.play(*this, scon, zaredBack(), "scon");
}

// The three counters are listed beside the marker ids they work on; a new field reaches the
// visitor only through a line of its own here.
void obj_zaredanddadodi_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, lcon);
  ENGINE_FIELD(v, scon);
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, zuvivomachine);
  ENGINE_FIELD(v, valuetimer);
  ENGINE_FIELD(v, boom);
  ENGINE_FIELD(v, boomtimer);
  ENGINE_FIELD(v, remlx);
  ENGINE_FIELD(v, choosetimer);
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, npc);
  ENGINE_FIELD(v, savepoint);
}

ENGINE_REGISTER_OBJECT(obj_zaredanddadodi_event);

}  // namespace korvanith
