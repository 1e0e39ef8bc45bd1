/*
 * Draws the party's boxes by handing the shared box drawing a callback that adds what belongs to
 * the battle. For a given box the callback draws the buttons, lays a pulsing glow over those worth
 * using and adds the selection frame during the menus. The two glow tests only read the battle's
 * state, so they can be asked at any time.
 */
#include "battle/display/battle_boxes.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/menus/menu_draw.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/heroboxes/hero_boxes.hpp"

namespace korvanith {
namespace {

constexpr double kButtonsDown = 5, kButtonLeft = 15, kButtonStep = 35;
constexpr double kGlowFrame = 2, kGlowBase = 0.4, kGlowSwing = 0.4, kGlowSpeed = 6;
constexpr double kMercyToSpare = 100, kPacifyTension = 40;
constexpr std::size_t kZiriru = 2;  // by hero - 1

// `hero` counts from 0 here: hero 0 has the ACT picture and the others the TECH one. A button
// number that matches nothing above gets the DEFEND picture.
engine::SpriteIndex buttonSprite(double b, std::size_t hero) {
  if (engine::req(b, button::kFight)) return scr_zq_get_sprite("spr_btfight");
  if (engine::req(b, button::kActOrMagic))
    return hero == 0 ? scr_zq_get_sprite("spr_btact") : scr_zq_get_sprite("spr_bttech");
  if (engine::req(b, button::kItem)) return scr_zq_get_sprite("spr_btitem");
  if (engine::req(b, button::kSpare)) return scr_zq_get_sprite("spr_btspare");
  return scr_zq_get_sprite("spr_btdefend");
}

void glow(engine::Game& game, engine::SpriteIndex sprite, double x, double y) {
  engine::Graphics* gfx = game.graphics();
  if (!gfx) return;
  // A frame that is not shown still leaves the fog off, as a shown one does, so the drawing state
  // afterwards is the same either way.
  if (!game.drawingShows()) {
    gfx->setFog(false, engine::kWhite);
    return;
  }
  gfx->setFog(true, engine::kWhite);
  // The opacity swings between 0 and 0.8 around 0.4, one full pulse taking about 38 units of
  // `time`.
  gfx->drawSpriteExt(sprite, kGlowFrame, x, y, 1, 1, 0, engine::kWhite,
                     kGlowBase + kGlowSwing * std::sin(global().time / kGlowSpeed));
  gfx->setFog(false, engine::kWhite);
}

}  // namespace

bool spareGlows() {
  // The party's slot count also bounds the enemy slots. An enemy no longer present is ignored
  // whatever its mercy.
  for (std::size_t e = 0; e < kPartySlots; ++e)
    if (enemyPresent(static_cast<double>(e)) && battle().mercymod[e] >= kMercyToSpare) return true;
  return false;
}

bool pacifyGlows() {
  if (engine::req(global().encounterno, kEncounterZaredFight) || global().tension < kPacifyTension) return false;
  for (std::size_t e = 0; e < kPartySlots; ++e)
    if (enemyPresent(static_cast<double>(e)) && engine::req(battle().monsterstatus[e], 1)) return true;
  return false;
}

void drawBattleHeroBoxes(obj_battlecontroller& c) {
  const GameState& g = global();
  const BattleState& b = battle();
  engine::Game& game = c.game();
  HeroBoxParty party{c.chartotal, c.havechar, c.charpos};
  HeroBoxPanel panel{c.hpcolor, c.bcolor, c.mmy};
  const bool shows = game.drawingShows();
  auto beneath = [&](const HeroBoxPlace& place) {
    const bool current = engine::req(place.slot, b.charturn);
    // Buttons that are not drawn are not looked up either.
    if (engine::truthy(g.fighting) && (shows || current)) {
      const double top = place.panelTop + kButtonsDown;
      // The slot is clamped because it indexes the menu coordinates below.
      const auto s = static_cast<std::size_t>(engine::clamp(place.slot, 0, kPartySlots - 1));
      for (double k = 0; k < button::kCount; ++k) {
        const engine::SpriteIndex sprite = shows ? buttonSprite(k, place.hero) : engine::kNoSprite;
        // Each member has a remembered button, but only the current member's is lit.
        const bool lit = current && engine::req(g.bmenucoord[bmenu::kButtons][s], k);
        // Buttons are numbered from 0, so the third stands 15 + 35 x 2 = 85 pixels from the box's
        // left edge.
        const double bx = place.left + kButtonLeft + kButtonStep * k;
        if (shows) game.drawSpriteExt(sprite, lit ? 1 : 0, bx, top, 1, 1, 0, engine::kWhite, 1);
        if (!current) continue;
        if (engine::req(k, button::kSpare) && spareGlows()) glow(game, sprite, bx, top);
        if (engine::req(k, button::kActOrMagic) && place.hero == kZiriru && pacifyGlows()) glow(game, sprite, bx, top);
      }
    }
    // Outside the menus phase the current member keeps the buttons but has no selection frame.
    if (current && engine::req(g.myfight, myfight::kMenus))
      scr_selectionmatrix(c, place.left, place.panelTop, c.hpcolor[place.hero]);
  };
  scr_charbox(party, panel, c.bp, c.xx, c.yy, b.charturn, beneath);
  // `mmy` goes in through the panel and is copied back, so that a change made while drawing the
  // boxes reaches the controller.
  c.mmy = panel.mmy;
}

}  // namespace korvanith
