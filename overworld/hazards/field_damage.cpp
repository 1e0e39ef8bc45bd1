#include "overworld/hazards/field_damage.hpp"

#include <vector>

#include "battle/battle_state.hpp"
#include "battle/damage/game_over.hpp"
#include "battle/damage/hit_display.hpp"
#include "battle/damage/party_damage.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/trophies_state.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kWholeParty = 3;
constexpr double kInvulnerableFrames = 40;  // times `invc`
constexpr double kFreezeFrames = 7;
constexpr int kFreezeAlarm = 1;  // the player's: frees `interact` 1
constexpr double kLeastHp = 1;
constexpr const char* kHurtSound = "snd_hurt";

std::size_t heroOf(std::size_t slot) {
  const double h = global().char_[slot];
  return h >= 1 && h < kHeroCount ? static_cast<std::size_t>(h) : 0;
}

void replayHurtSound() {
  snd_stop(kHurtSound);
  snd_play(kHurtSound);
}

void shakeTheScreen() {
  engine::World& world = engine::Game::current().world();
  if (!world.exists<obj_shake>()) world.create<obj_shake>(0, 0);
}

bool standing(std::size_t slot) { return heroOf(slot) != 0 && engine::rgt(global().hp[heroOf(slot)], 0); }

bool hasBody(std::size_t slot) {
  return engine::Game::current().world().find(static_cast<engine::InstanceId>(battle().charinstance[slot])) != nullptr;
}

// A hit aimed at a member who is down, or whose body is not in the room,
// goes to one who stands and has one, drawn once from the seeded generator;
// false when there is nobody such, and the hit is skipped. (The battle's own
// re-aim asks for the members it may aim at in a battle, which the field
// does not keep up to date.)
bool aimAtSomeoneStanding(double& target) {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (engine::req(target, static_cast<double>(s)) && standing(s) && hasBody(s)) return true;
  std::vector<std::size_t> open;
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (standing(s) && hasBody(s)) open.push_back(s);
  if (open.empty()) return false;
  const auto pick =
      static_cast<std::size_t>(engine::Game::current().random().irandom(static_cast<double>(open.size() - 1)));
  target = static_cast<double>(open[pick]);
  return true;
}

// One slot through the battle's damage routine, at a member who can take it.
void hitOneSlot(double damage, double& target) {
  if (!engine::rlt(global().inv, 0) || !aimAtSomeoneStanding(target)) return;
  scr_damage(damage, target);
}

bool anyoneAboveLeastHp() {
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (heroOf(s) != 0 && engine::rgt(global().hp[heroOf(s)], kLeastHp)) return true;
  return false;
}

}  // namespace

double fieldLoss(double hp, double damage) {
  double loss = damage;
  if (engine::rlt(hp - loss, kLeastHp)) loss = hp - kLeastHp;
  return engine::rgt(loss, 1) ? loss : 0;
}

void scr_damage_all_overworld(double damage, double& target) {
  GameState& g = global();
  if (!engine::rlt(g.inv, 0)) return;
  const double kept = target;
  scr_damage_cache();
  shakeTheScreen();
  replayHurtSound();
  fadeShownNumbers();
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    const std::size_t h = heroOf(s);
    if (h == 0) continue;
    showHurtPose(battle().charinstance[s]);
    const double loss = fieldLoss(g.hp[h], damage);
    g.hp[h] -= loss;
    if (engine::rgt(loss, 0)) makeHitNumber(battle().charinstance[s], loss, false);
    if (engine::rlt(g.hp[h], kLeastHp)) g.hp[h] = kLeastHp;
    if (engine::Trace* t = engine::activeTrace())
      t->emit("field_damage", {{"slot", static_cast<double>(s)}, {"loss", loss}, {"hp", g.hp[h]}});
  }
  scr_damage_check();
  target = kept;
  g.inv = g.invc * kInvulnerableFrames;
  if (!anyoneAboveLeastHp()) scr_gameover();
}

void fieldBulletHit(obj_overworldbulletparent& bullet) {
  if (!engine::req(bullet.active, 1)) return;
  GameState& g = global();
  engine::Game& game = engine::Game::current();
  const double invBefore = g.inv;
  // The hazards set the bodies as they are made, which in a room may be
  // before the player and the followers are: they are taken afresh here, so
  // that a hit always marks live instances.
  setFieldBodies();
  replayHurtSound();
  if (engine::req(bullet.target, kWholeParty))
    scr_damage_all_overworld(bullet.damage, bullet.target);
  else
    hitOneSlot(bullet.damage, bullet.target);
  game.world().with<obj_darkcontroller>([](obj_darkcontroller& c) { c.charcon = 1; });
  g.interact = 1;
  if (obj_mainchara* p = fieldPlayer()) p->alarm[kFreezeAlarm] = kFreezeFrames;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("field_hit", {{"bullet", bullet.objectName()},
                          {"id", static_cast<double>(bullet.id)},
                          {"damage", bullet.damage},
                          {"target", bullet.target},
                          {"landed", engine::rlt(invBefore, 0)},
                          {"inv", g.inv}});
}

[[maybe_unused]] static const bool installed = (installFieldBulletHit(&fieldBulletHit), true);

}  // namespace korvanith
