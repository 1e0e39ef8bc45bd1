#include "enemies/dareduru/obj_dareduruenemy.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dareduruenemy);

namespace {

constexpr int kStretch = 2, kSoothe = 3;
constexpr double kStretchMercy = 100;
// The stretch's stage: its page is up; the mercy and the bubble come once it is gone.
constexpr double kStretchShown = 3;
constexpr double kDareduruType = 15;
// The shared attack: pattern 80 + the dareduru in the battle (81 to 83).
constexpr double kPuzzlePatternBase = 80, kLastPuzzlePattern = 84;
constexpr double kGraze = 4, kTime = 2, kDamagePerAttack = 5;
constexpr double kHurtItself = 1, kSawAnotherHurt = 2;
constexpr double kTiredAfterDamage = 20;
constexpr double kBubbleStyle = 50, kLongBubble = 3, kBubbleOffsetX = -160;
// The struck switch shared by every dareduru of the battle: the writer's
// mood flag, which no dareduru line sets (none carries a mood code).
constexpr std::size_t kStruck = flags::kTextMood;

bool puzzleAttackExists(engine::World& world) {
  bool found = false;
  world.with<obj_dbulletcontroller>([&](obj_dbulletcontroller& c) {
    if (c.type >= kPuzzlePatternBase && c.type <= kLastPuzzlePattern) found = true;
  });
  return found;
}

}  // namespace

void obj_dareduruenemy::onCreate() {
  obj_regularenemy::onCreate();
  global().flag[kStruck] = 0;
  traitorp = 0;
}

void obj_dareduruenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, traitorp);
  ENGINE_FIELD(v, tellme);
}

bool obj_dareduruenemy::tiredByHp() const {
  return global().monsterhp[slot()] <= global().monstermaxhp[slot()] - kTiredAfterDamage;
}

engine::SpriteIndex obj_dareduruenemy::idleLook() const {
  if (engine::req(global().flag[kStruck], 1)) return hurtsprite;
  return obj_regularenemy::idleLook();
}

void obj_dareduruenemy::chooseTalk() {
  GameState& g = global();
  const std::vector<std::string>& talk = profile().lines.talk;
  const double draw = game().random().irandom(3);
  const auto i = static_cast<std::size_t>(draw);
  const bool firstHalf = draw < 2;
  g.msg[0] = lineOf(i < talk.size() ? talk[i] : std::string(), "talk");
  if (battle().mercymod[slot()] >= kStretchMercy)
    g.msg[0] = firstHalf ? scr_zq_get_lang_string("obj_dareduruenemy_talk_full_0")
                         : scr_zq_get_lang_string("obj_dareduruenemy_talk_full_1");
  if (engine::req(traitorp, kHurtItself))
    g.msg[0] = firstHalf ? scr_zq_get_lang_string("obj_dareduruenemy_talk_struck_0")
                         : scr_zq_get_lang_string("obj_dareduruenemy_talk_struck_1");
  if (engine::req(traitorp, kSawAnotherHurt))
    g.msg[0] = firstHalf ? scr_zq_get_lang_string("obj_dareduruenemy_talk_witness_0")
                         : scr_zq_get_lang_string("obj_dareduruenemy_talk_witness_1");
  traitorp = 0;
}

// The first dareduru to attack makes the one spawner of the turn, by how many
// dareduru are in the battle; the others add none.
void obj_dareduruenemy::attack() {
  GameState& g = global();
  g.flag[kStruck] = 0;
  engine::World& world = game().world();
  if (puzzleAttackExists(world)) {
    world.with<obj_dareduruenemy>([](obj_dareduruenemy& d) { d.tellme = 1; });
    return;
  }
  double puzzlets = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(g.monstertype[s], kDareduruType) && engine::req(g.monster[s], 1)) puzzlets += 1;
  auto* bullets = world.create<obj_dbulletcontroller>(x, y);
  bullets->type = kPuzzlePatternBase + puzzlets;
  bullets->grazepoints = kGraze;
  bullets->timepoints = kTime;
  bullets->target = mytarget;
  bullets->damage = g.monsterat[slot()] * kDamagePerAttack;
}

bool obj_dareduruenemy::performAct(int actingValue) {
  switch (actingValue) {
    case kStretch:
      setPages({scr_zq_get_lang_string("obj_dareduruenemy_act_stretch")});
      actcon = kStretchShown;
      return true;
    case kSoothe:
      setPages({scr_monsterpop() > 1 ? scr_zq_get_lang_string("obj_dareduruenemy_act_soothe_many")
                                     : scr_zq_get_lang_string("obj_dareduruenemy_act_soothe")});
      missEveryEnemy(scr_zq_get_lang_string("obj_dareduruenemy_remark_soothed"));
      return true;
    default:
      return false;
  }
}

// Once the stretch's page is gone every dareduru is spareable, and this one
// answers in its bubble; the turn goes on once the bubble is gone.
void obj_dareduruenemy::stepAct() {
  if (!engine::req(actcon, kStretchShown) || anyWriter()) return;
  game().world().with<obj_dareduruenemy>([](obj_dareduruenemy& d) { scr_mercyadd(d.myself, kStretchMercy); });
  GameState& g = global();
  g.msg[0] = orStandIn(game().random().choose({scr_zq_get_lang_string("obj_dareduruenemy_stretch_bubble_0"),
                                               scr_zq_get_lang_string("obj_dareduruenemy_stretch_bubble_1"),
                                               scr_zq_get_lang_string("obj_dareduruenemy_stretch_bubble_2"),
                                               scr_zq_get_lang_string("obj_dareduruenemy_stretch_bubble_3")}));
  g.typer = kBubbleStyle;
  scr_enemyblcon(x + kBubbleOffsetX, y, kLongBubble);
  actcon = 1;
}

// A hit on one dareduru, in every frame of its hurt state, takes the mercy
// of every dareduru and marks the struck one and its witnesses.
void obj_dareduruenemy::onDraw() {
  if (engine::req(state, enemystate::kHurt)) {
    battle().mercymod[slot()] = 0;
    traitorp = kHurtItself;
    global().flag[kStruck] = 1;
    game().world().with<obj_dareduruenemy>([](obj_dareduruenemy& d) {
      if (engine::req(d.traitorp, 0)) d.traitorp = kSawAnotherHurt;
      battle().mercymod[d.slot()] = 0;
    });
  }
  obj_regularenemy::onDraw();
}

void obj_dareduruenemy::afterDefeat() { markFieldBattle(); }

}  // namespace korvanith
