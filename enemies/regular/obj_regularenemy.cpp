#include "enemies/regular/obj_regularenemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/turn_scripts.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_regularenemy);

namespace {

constexpr double kBubbleStyle = 50, kPanelLineStyle = 6, kLongBubble = 3;
constexpr double kBubbleOffsetX = -160;
constexpr double kDamagePerAttack = 5;
constexpr double kVictorySpeed = 15;
constexpr double kAutoKill = 5;  // the fate of a kill by the automatic hero
constexpr double kTired = 1;
constexpr double kDefaultPattern = 1;
// How the second field room's battle ended (1 violent, 2 spared, 3
// pacified): its still character and its chase enemy read it.
constexpr std::size_t kSecondFieldOutcome = 501;
constexpr const char* kFirstFieldRoom = "room_field1";
constexpr const char* kSecondFieldRoom = "room_field2";

// A profile with nothing in it, for an enemy the tables do not know: it
// stands, talks and attacks with placeholder lines, so its battle can end.
const EnemyProfile& noProfile() {
  static const EnemyProfile empty = [] {
    EnemyProfile p;
    p.patterns = {kDefaultPattern};
    return p;
  }();
  return empty;
}

}  // namespace

// The text of a key of the profile; a role the profile lacks shows a short
// line of its own (an empty text would leave the battle's writer waiting).
std::string obj_regularenemy::lineOf(const std::string& key, const char* role) {
  if (!key.empty()) return langTextOfTable(key);
  engine::logOnce(std::string("enemy line ") + role,
                  std::string("enemy: no line for the role ") + role + "; a short line stands in");
  return scr_zq_get_lang_string("enemy_missing_line");
}

std::string obj_regularenemy::orStandIn(const std::string& text) {
  if (!text.empty()) return text;
  engine::logOnce("enemy empty page", "enemy: a page of an act or a bubble has no text; a short line stands in");
  return scr_zq_get_lang_string("enemy_missing_line");
}

const std::string& obj_regularenemy::pick(const std::vector<std::string>& lines) {
  static const std::string none;
  if (lines.empty()) return none;
  const auto i = static_cast<std::size_t>(engine::Game::current().random().irandom(lines.size() - 1.0));
  return lines[std::min(i, lines.size() - 1)];
}

const EnemyProfile& obj_regularenemy::profile() const { return profile_ ? *profile_ : noProfile(); }

std::size_t obj_regularenemy::slot() const {
  return static_cast<std::size_t>(engine::clamp(myself, 0, kPartySlots - 1));
}

void obj_regularenemy::onCreate() {
  profile_ = enemyProfile(objectName());
  if (!profile_)
    engine::logLine("enemy: " + objectName() + " has no row in data/enemies/regular_enemies.txt; it fights with " +
                    "placeholder lines");
  talkmax = 90;
  mytarget = kNoSlot;
  auto look = [&](const std::string& name) { return name.empty() ? engine::kNoSprite : game().sprites().find(name); };
  idlesprite = look(profile().idle);
  hurtsprite = look(profile().hurt);
  sparedsprite = look(profile().spared);
  sprite_index = idlesprite;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
}

void obj_regularenemy::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpRecord();
  else if (index == enemyevent::kAfterDefeat)
    afterDefeat();
  else
    obj_monsterparent::onUser(index);
}

void obj_regularenemy::onAlarm(int index) { countLeavingAlarm(index); }

void obj_regularenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_monsterparent::walkFields(v);
  ENGINE_FIELD(v, turns);
  ENGINE_FIELD(v, siner);
}

void obj_regularenemy::onStep() {
  GameState& g = global();
  if (engine::req(g.monster[slot()], 1)) {
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) openTalk();
    if (engine::req(talked, 1) && engine::req(g.mnfight, mnfight::kTalk)) {
      stepTalk(skipAfter);
      // Only the enemy whose timer ended the talk opens the bullet phase.
      if (engine::req(g.mnfight, mnfight::kBullets)) talkEnded();
    }
    if (engine::req(g.mnfight, mnfight::kBullets)) {
      if (stepAttackCounter())
        launchAttack();
      else if (!engine::truthy(attacked))
        beforeAttack();
      endOfBulletPhase();
    }
  }
  stepLeaving(sayFarewell);
  if (engine::req(g.myfight, myfight::kAct)) runAct();
  if (engine::req(g.myfight, myfight::kVictory) && slidesAtVictory()) setHspeed(kVictorySpeed);
}

void obj_regularenemy::openTalk() {
  GameState& g = global();
  scr_randomtarget(*this);
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  g.typer = kBubbleStyle;
  chooseTalk();
  scr_enemyblcon(x + kBubbleOffsetX, y, kLongBubble);
  talked = 1;
  talktimer = 0;
}

void obj_regularenemy::chooseTalk() {
  const EnemyLines& lines = profile().lines;
  global().msg[0] = lineOf(pick(lines.talk), "talk");
  const auto answer = lines.answers.find(static_cast<int>(acting));
  if (answer != lines.answers.end()) global().msg[0] = langTextOfTable(answer->second);
}

void obj_regularenemy::attack() {
  const std::vector<double>& patterns = profile().patterns;
  const double type = patterns.empty()
                          ? kDefaultPattern
                          : patterns[static_cast<std::size_t>(game().random().irandom(patterns.size() - 1.0))];
  auto* bullets = game().world().create<obj_dbulletcontroller>(x, y);
  bullets->type = type;
  bullets->target = mytarget;
  bullets->damage = global().monsterat[slot()] * kDamagePerAttack;
}

void obj_regularenemy::launchAttack() {
  GameState& g = global();
  // With several enemies the last one to attack in the frame sets the length;
  // it is set first, so that an attack of its own may shorten it.
  battle().turntimer = profile().length;
  attack();
  turns += 1;
  attacked = 1;
  g.typer = kPanelLineStyle;
  g.fc = 0;
  writeBattleMessage();
}

// Later tests that hold replace earlier ones, so the spareable line outranks
// the low-HP line, which outranks the TIRED line. The mercy and HP of the
// attack's frame count: an act of this turn already shows.
void obj_regularenemy::writeBattleMessage() { battle().battlemsg[0] = battleLine(); }

std::string obj_regularenemy::battleLine() const {
  const GameState& g = global();
  const BattleState& b = battle();
  const EnemyLines& lines = profile().lines;
  const std::size_t s = slot();
  std::string line = lineOf(pick(lines.flavour), "flavour");
  if (engine::req(b.monsterstatus[s], kTired) && !lines.tired.empty()) line = langTextOfTable(lines.tired);
  if (g.monsterhp[s] <= g.monstermaxhp[s] / 3 && !lines.lowhp.empty()) line = langTextOfTable(lines.lowhp);
  if (b.mercymod[s] >= b.mercymax[s] && !lines.spareable.empty()) line = langTextOfTable(lines.spareable);
  return line;
}

void obj_regularenemy::runAct() {
  if (!engine::req(acting, 0) && engine::req(actcon, 0)) {
    const int k = static_cast<int>(acting);
    actTextOpened = false;
    if (k == 1) {
      global().msg[0] = lineOf(profile().lines.check, "check");
    } else if (!performAct(k)) {
      int acts = 0;
      while (acts < static_cast<int>(kActCount) && battle().canact[slot()][static_cast<std::size_t>(acts)] > 0) ++acts;
      refuseAct(acts);
      return;
    }
    // An act that opened its first text itself has said so.
    if (!actTextOpened) scr_battletext_default();
    if (engine::req(actcon, 0)) actcon = 1;
  }
  stepAct();
  finishActWhenTextGone();
}

bool obj_regularenemy::performAct(int) { return false; }

void obj_regularenemy::markFieldBattle() {
  GameState& g = global();
  if (game().roomName() == kFirstFieldRoom) g.flag[flags::kFieldEnemiesBeaten] += 1;
  // The battle's outcome is written only once no enemy is left, so the last
  // one to leave records it; a battle won by Zared alone leaves it 0.
  if (game().roomName() == kSecondFieldRoom && !engine::req(g.flag[flags::kLastBattleOutcome], 0))
    g.flag[kSecondFieldOutcome] = g.flag[flags::kLastBattleOutcome];
}

// Brought low enough (a third of its HP by default), it tires; an act's remark stays.
void obj_regularenemy::tireWhenLow() {
  BattleState& b = battle();
  if (!tiredByHp()) return;
  b.monsterstatus[slot()] = kTired;
  if (b.monstercomment[slot()] == " ") b.monstercomment[slot()] = lineOf(profile().lines.remark, "remark");
}

bool obj_regularenemy::tiredByHp() const { return global().monsterhp[slot()] <= global().monstermaxhp[slot()] / 3; }

engine::SpriteIndex obj_regularenemy::idleLook() const {
  return battle().mercymod[slot()] >= battle().mercymax[slot()] ? sparedsprite : idlesprite;
}

void obj_regularenemy::defeatReaction() {
  countKill();
  scr_defeatrun(*this);
}

void obj_regularenemy::setPages(std::initializer_list<std::string> pages) {
  std::size_t i = 0;
  for (const std::string& page : pages)
    if (i < global().msg.size()) global().msg[i++] = orStandIn(page);
}

void obj_regularenemy::tireEveryEnemy(const std::string& remark) {
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    battle().monstercomment[s] = remark;
    battle().monsterstatus[s] = kTired;
  }
}

void obj_regularenemy::missEveryEnemy(const std::string& remark) {
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    battle().monstercomment[s] = remark;
    battle().automiss[s] = 1;
  }
}

void obj_regularenemy::sayFarewell(obj_monsterparent& self) {
  auto& me = static_cast<obj_regularenemy&>(self);
  global().typer = kBubbleStyle;
  global().msg[0] = lineOf(me.profile().lines.farewell, "farewell");
  scr_enemyblcon(me.x + kBubbleOffsetX, me.y, kLongBubble);
}

void obj_regularenemy::countKill() {
  GameState& g = global();
  const EnemyProfile& p = profile();
  if (p.killflag >= 0) g.flag[static_cast<std::size_t>(p.killflag)] += 1;
  if (p.autokillflag >= 0 && engine::req(g.flag[flags::kEnemyFateBase + slot()], kAutoKill))
    g.flag[static_cast<std::size_t>(p.autokillflag)] += 1;
}

// The offset turns and shrinks every second frame: 9, -8, 7 ... 0.
void obj_regularenemy::stepHurtShake() {
  hurtshake += 1;
  if (hurtshake > 1) {
    if (shakex > 0)
      shakex = -(shakex - 1);
    else if (shakex < 0)
      shakex = -(shakex + 1);
    hurtshake = 0;
  }
}

void obj_regularenemy::drawLook(engine::SpriteIndex look, double frame, double drawX) {
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(look, frame, drawX, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

void obj_regularenemy::onDraw() {
  GameState& g = global();
  const std::size_t s = slot();
  bool hurtDrawn = false;
  if (engine::req(state, enemystate::kHurt)) {
    tireWhenLow();
    hurttimer -= 1;
    if (hurttimer < 0) {
      state = enemystate::kIdle;
    } else {
      if (engine::req(g.monster[s], 0)) {
        defeatReaction();
        return;
      }
      stepHurtShake();
      drawLook(hurtsprite, 0, x + shakex);
      hurtDrawn = true;
    }
  }
  if (!hurtDrawn && engine::req(state, enemystate::kIdle)) {
    siner += 1;
    const engine::SpriteIndex look = idleLook();
    const double frame = std::floor(siner / framesPerLook());
    drawLook(look, frame, x);
    if (engine::req(flash, 1)) {
      fsiner += 1;
      if (engine::Graphics* gfx = game().graphics()) {
        gfx->setFog(true, engine::kWhite);
        gfx->drawSpriteExt(look, frame, x, y, image_xscale, image_yscale, 0, engine::kWhite,
                           0.6 - 0.4 * std::cos(fsiner / 5));
        gfx->setFog(false, engine::kWhite);
      }
    }
  }
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

}  // namespace korvanith
