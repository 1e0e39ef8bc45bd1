/*
 * Applies healing to party slots and shows its result at the hero boxes. A slot is first turned
 * into a hero index, because HP is kept per hero while the acting, targeting and death marks are
 * kept per slot. The item heals go through the same rule as the plain ones and then create a
 * rising number at the place scr_charbox_x gives. Numbers and remarks live on their own
 * afterwards: each step lowers image_alpha, which serves both as their remaining time and as their
 * opacity.
 */
#include "party/heal/heal.hpp"

#include <cmath>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"

namespace korvanith {
namespace {

constexpr double kBoxWidth = 212;
constexpr double kHealNumberDx = 70, kHealNumberY = 430;
constexpr double kRemarkY = 460;
constexpr double kMenuOpen = 5;
constexpr std::uint32_t kGreen = 65280, kWhite = 16777215;
constexpr const char* kHealSound = "snd_power";

// The hero of a slot as an index into the per-hero arrays, or nothing.
std::optional<std::size_t> heroOfSlot(double slot) {
  // Written as a negated range test so that NaN, which fails both comparisons, is turned away too.
  if (!(slot >= 0 && slot < static_cast<double>(kPartySlots)) || !engine::req(slot, engine::round(slot))) {
    std::ostringstream s;
    s << "heal: party slot " << slot << " is not 0 to 2; nobody is healed";
    engine::logLine(s.str());
    return std::nullopt;
  }
  const double hero = global().char_[static_cast<std::size_t>(engine::round(slot))];
  // An empty slot holds 0 and ends here without a log line, since it is an ordinary state and not
  // a bad argument.
  if (!(hero >= 1 && hero < static_cast<double>(kHeroCount))) return std::nullopt;
  return static_cast<std::size_t>(engine::round(hero));
}

obj_darkcontroller* menuController() { return engine::Game::current().world().first<obj_darkcontroller>(); }

// The party count the boxes are laid out by: the menu's, else the slots'.
double partyCount() {
  // The fallback counts occupied slots, so the boxes can still be placed where no menu controller
  // exists.
  if (const obj_darkcontroller* menu = menuController()) return menu->chartotal;
  double n = 0;
  for (double hero : global().char_)
    if (!engine::req(hero, 0)) n += 1;
  return n;
}

const engine::ViewSpec& view() { return engine::Game::current().room().view; }

void healNumber(double slot, double amount) {
  const std::optional<double> box = scr_charbox_x(slot, partyCount());
  if (!box) return;
  auto* number = engine::Game::current().world().create<obj_healwriter>(view().x + *box + kHealNumberDx,
                                                                         view().y + kHealNumberY);
  number->healamt = amount;
}

}  // namespace

double scr_heal(double slot, double amount) {
  // Stopping first keeps the sounds from piling up when scr_healall heals several slots in a row.
  snd_stop(kHealSound);
  snd_play(kHealSound);
  const std::optional<std::size_t> hero = heroOfSlot(slot);
  if (!hero) return 0;
  GameState& g = global();
  const std::size_t h = *hero;
  const double before = g.hp[h];
  // Taken before HP changes, because the revival below depends on the state the hero was in.
  const bool down = engine::rle(before, 0);
  // Without this return the min below would lower a hero who is over the maximum: 120 HP of 100
  // would drop to 100.
  if (engine::rgt(before, g.maxhp[h])) return 0;
  g.hp[h] = std::min(before + amount, g.maxhp[h]);
  // With maxhp 90, a hero at -20 healed by 30 reaches 10, is lifted to ceil(90 / 6) = 15 and is
  // revived, for a gain of 35. Healed by 10, the hero stays down at -10.
  if (down && engine::rge(g.hp[h], 0)) {
    g.hp[h] = std::max(g.hp[h], std::ceil(g.maxhp[h] / 6));
    scr_revive(slot);
  }
  return g.hp[h] - before;
}

void scr_healall(double amount) {
  // Passing over empty slots also keeps them from restarting the sound.
  for (std::size_t slot = 0; slot < kPartySlots; ++slot)
    if (!engine::req(global().char_[slot], 0)) scr_heal(static_cast<double>(slot), amount);
}

void scr_revive(double slot) {
  if (!(slot >= 0 && slot < static_cast<double>(kPartySlots))) return;
  GameState& g = global();
  const auto s = static_cast<std::size_t>(engine::round(slot));
  // These arrays are indexed by party slot, not by the hero index that scr_heal uses for HP.
  g.charmove[s] = 1;
  g.charcantarget[s] = 1;
  g.chardead[s] = 0;
}

std::optional<double> scr_charbox_x(double slot, double chartotal) {
  const int total = static_cast<int>(engine::round(chartotal));
  const int s = static_cast<int>(engine::round(slot));
  // Three boxes stand edge to edge, so slot 2 begins at 2 x 212 = 424. The pair below is placed by
  // fixed offsets instead, with 326 - 106 - 212 = 8 pixels between the boxes.
  if (total == 3 && s >= 0 && s <= 2) return kBoxWidth * s;
  if (total == 2 && s == 0) return 106;
  if (total == 2 && s == 1) return 326;
  if (total == 1 && s == 0) return kBoxWidth;
  return std::nullopt;
}

void scr_healitem(double slot, double amount) {
  scr_heal(slot, amount);
  healNumber(slot, amount);
}

void scr_healitem_all(double amount) {
  scr_healall(amount);
  const double total = partyCount();
  // The number shows the amount asked for, so a hero healed from 95 to 100 by 40 still gets "+40".
  for (double slot = 0; slot < total; slot += 1) healNumber(slot, amount);
}

void scr_itemcomment(double slot, const std::string& text) {
  const std::optional<double> box = scr_charbox_x(slot, partyCount());
  if (!box) return;
  engine::Game& game = engine::Game::current();
  auto* remark = game.world().create<obj_menuwriter>(view().x + *box, view().y + kRemarkY);
  remark->msg = text;
  remark->who = slot;
  if (engine::req(global().flag[flags::kNoItemComments], 1)) remark->destroy();
}

void scr_closemenu() {
  global().menuno = -1;
  if (obj_darkcontroller* menu = menuController()) menu->charcon = 0;
}

void obj_healwriter::onCreate() {
  depth = kDarkMenuWritersDepth;
  setVspeed(-6);
  friction = 0.2;
  // Starting above 1 holds the number fully opaque for the first steps; onDraw caps the value at
  // 1, and the fade shows once it falls below that.
  image_alpha = 1.5;
}

void obj_healwriter::onStep() {
  image_alpha -= 0.1;
  if (engine::rlt(image_alpha, 0)) destroy();
}

void obj_healwriter::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  scr_zq_set_draw_font("mainbig");
  gfx->setColour(kGreen);
  // The alpha belongs to the shared graphics state, so it is put back for whatever draws next.
  const double saved = gfx->alpha();
  gfx->setAlpha(std::min(image_alpha, 1.0));
  std::ostringstream text;
  text << "+" << healamt;
  gfx->drawText(x, y, text.str());
  gfx->setAlpha(saved);
}

void obj_menuwriter::onCreate() {
  depth = kDarkMenuWritersDepth;
  image_alpha = 6;
  // The creation frame is what lets remarks decide among themselves which one is newer.
  born = static_cast<double>(game().frame());
}

void obj_menuwriter::onStep() {
  bool replaced = false;
  // Each remark judges only itself against the others. One made in frame 20 ends one from frame 10
  // whatever their slots, while remarks of the same frame for different slots stay together. For
  // the same slot and frame the higher id wins, so exactly one of the two gives way.
  game().world().with<obj_menuwriter>([this, &replaced](obj_menuwriter& other) {
    if (&other == this) return;
    if (engine::rgt(other.born, born)) replaced = true;
    if (engine::req(other.born, born) && engine::req(other.who, who) && other.id > id) replaced = true;
  });
  image_alpha -= 0.1;
  if (replaced || engine::rlt(image_alpha, 0) || !engine::req(global().interact, kMenuOpen)) destroy();
}

void obj_menuwriter::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  scr_zq_set_draw_font("main");
  gfx->setColour(kWhite);
  const double saved = gfx->alpha();
  gfx->setAlpha(std::min(image_alpha, 1.0));
  gfx->drawText(x, y, msg);
  gfx->setAlpha(saved);
}

void obj_healwriter::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, healamt);
}

void obj_menuwriter::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, msg);
  ENGINE_FIELD(v, who);
  ENGINE_FIELD(v, born);
}

ENGINE_REGISTER_OBJECT(obj_healwriter);
ENGINE_REGISTER_OBJECT(obj_menuwriter);

}  // namespace korvanith
