#pragma once
// What the intro's screens ask of a drawn frame, for the intro's own test
// and for every run that passes through the intro: every text on the
// screen, none running into another, no "~" code left, the grid's heart
// behind only the label it points at, and the darkened vessel clear of
// every text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "engine/gfx/text_record.hpp"
#include "frame/language/name_grids.hpp"
#include "story/intro/DEVICE_CHOICE.hpp"
#include "story/intro/DEVICE_VESSELMAKER.hpp"
#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith::textfit_test {

namespace intro_detail {

// The intro is laid out on a 320 x 240 screen drawn at double size.
inline constexpr double kScale = 2;

struct Rect {
  double left, top, right, bottom;
};
inline bool meets(const Rect& r, const engine::DrawnText& t) {
  return std::min(r.right, t.right) - std::max(r.left, t.left) > 0.5 &&
         std::min(r.bottom, t.bottom) - std::max(r.top, t.top) > 0.5;
}
// A sprite drawn at (x, y) of the small screen at `scale` of its own size.
inline Rect spriteRect(engine::Game& game, const char* sprite, double x, double y, double scale) {
  const auto& info = game.sprites().info(game.sprites().find(sprite));
  return {x * kScale, y * kScale, (x + info.width * scale) * kScale, (y + info.height * scale) * kScale};
}
inline bool inside(const engine::DrawnText& t, const Rect& r) {
  return t.left >= r.left - 0.5 && t.top >= r.top - 0.5 && t.right <= r.right + 0.5 && t.bottom <= r.bottom + 0.5;
}

}  // namespace intro_detail

// The glowing styles draw each letter four times, two small pixels apart:
// the copies are one letter, as wide and tall as all of them.
inline std::vector<engine::DrawnText> glowJoined(const std::vector<engine::DrawnText>& texts) {
  constexpr double kGlowSpread = 2 * intro_detail::kScale + 0.5;
  std::vector<engine::DrawnText> kept;  // from the last drawn back
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    auto twin = std::find_if(kept.begin(), kept.end(), [&](const engine::DrawnText& k) {
      return k.text == it->text && std::fabs(k.left - it->left) <= kGlowSpread &&
             std::fabs(k.top - it->top) <= kGlowSpread;
    });
    if (twin == kept.end()) {
      kept.push_back(*it);
      continue;
    }
    twin->left = std::min(twin->left, it->left);
    twin->top = std::min(twin->top, it->top);
    twin->right = std::max(twin->right, it->right);
    twin->bottom = std::max(twin->bottom, it->bottom);
    twin->order = std::min(twin->order, it->order);
  }
  return {kept.rbegin(), kept.rend()};
}

// What stands over the texts of the frame: the grid's heart glows behind
// the label it points at, a letter inside it, and touches no other text;
// the vessel, while it shows, stands clear of every text.
inline std::vector<std::string> spritesOverTexts(engine::Game& game, const std::vector<engine::DrawnText>& texts) {
  using namespace intro_detail;
  std::vector<std::string> faults;
  // A heart gliding to the next letter passes over its neighbours: only the
  // heart at rest in the drawn frame is held to its letter.
  if (const auto* c = game.world().first<DEVICE_CHOICE>(); c && c->TYPE == DEVICE_CHOICE::kNameGrid &&
                                                           std::fabs(c->HEARTX - c->IDEALX) < 0.5 &&
                                                           std::fabs(c->HEARTY - c->IDEALY) < 0.5) {
    const Rect heart = spriteRect(game, "IMAGE_SOUL_BLUR", c->HEARTX, c->HEARTY, 1);
    const std::string label =
        nameCellLabel(c->NAME[static_cast<std::size_t>(c->CURX)][static_cast<std::size_t>(c->CURY)]);
    for (const engine::DrawnText& t : texts) {
      if (!meets(heart, t)) continue;
      if (t.text != label)
        faults.push_back("the heart over " + describe(t));
      else if (engine::utf8Length(label) == 1 && !inside(t, heart))
        faults.push_back("the heart beside its letter " + describe(t));
    }
  }
  game.world().with<DEVICE_VESSELMAKER>([&](DEVICE_VESSELMAKER& m) {
    if (m.shownOpacity() < 0.05) return;
    static const char* kParts[] = {"spr_vessel_head", "spr_vessel_body", "spr_vessel_legs"};
    for (int k = 0; k < static_cast<int>(m.STEP) && k < DEVICE_VESSELMAKER::kParts; ++k) {
      const Rect part = spriteRect(game, kParts[k], m.x, m.y + m.sy[k], 2);
      for (const engine::DrawnText& t : texts)
        if (meets(part, t)) faults.push_back(std::string("the vessel over ") + describe(t));
    }
  });
  return faults;
}

// Every fault of one drawn frame of the intro, as the drawing layer noted it.
inline std::vector<std::string> introScreenFaults(engine::Game& game, const engine::TextRecord& noted) {
  const std::vector<engine::DrawnText> texts = glowJoined(noted.texts());
  std::vector<std::string> faults = textFitFaults(texts, {Box{"screen", 0, 0, 640, 480}});
  for (std::string& fault : spritesOverTexts(game, texts)) faults.push_back(std::move(fault));
  for (std::string& fault : spriteOverTextFaults(texts, noted.sprites())) faults.push_back(std::move(fault));
  for (const engine::DrawnText& t : texts)
    if (t.text.find('~') != std::string::npos) faults.push_back("a code left in " + describe(t));
  return faults;
}

}  // namespace korvanith::textfit_test
