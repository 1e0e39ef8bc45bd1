// The frame of the menu as drawn: the black bars, the hero boxes, the top
// row of pages with the gold, then the open page.
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_draw.hpp"
#include "party/heroboxes/hero_boxes.hpp"

namespace korvanith {
namespace {

constexpr double kNoTurn = 3;  // no hero's box rises in the field
// The two heights are measured up from the bottom edge of the top bar, so the text and icons slide
// in with it. At a full height of 80, the icons stand 20 below the view's top.
constexpr double kDescX = 20, kDescAbove = 56, kIconsAbove = 60, kGoldX = 520;
constexpr double kIconX[] = {120, 220, 0, 320, 420};  // by top-row place; place 2 has no icon
constexpr const char* kIcons[] = {"spr_darkitembt", "spr_darkequipbt", "", "spr_darktechbt", "spr_darkconfigbt"};
constexpr double kTalkPlace = 2;

}  // namespace

// Reads the view's corner again, so the menu follows a view that moved after the step. The frame
// goes first because the open page is drawn over its black bars.
void DarkMenu::draw() {
  xx = self.game().room().view.x;
  yy = self.game().room().view.y;
  if (!menuGraphics()) return;
  engine::Graphics& gfx = *menuGraphics();
  // Colour, alpha and font are put back at the end, so that the menu's settings do not carry over
  // into later drawing.
  const std::uint32_t oldColour = gfx.colour();
  const double oldAlpha = gfx.alpha();
  const int oldFont = gfx.font();
  gfx.setAlpha(1);
  drawFrame();
  const double page = global().menuno;
  if (engine::req(page, menuno::kItems)) drawItemPage();
  if (engine::req(page, menuno::kEquipment)) drawEquipmentPage();
  if (engine::req(page, menuno::kPower)) drawPowerPage();
  if (engine::req(page, menuno::kSettings)) drawSettingsPage();
  gfx.setColour(oldColour);
  gfx.setAlpha(oldAlpha);
  gfx.setFont(oldFont);
}

void DarkMenu::drawFrame() {
  const GameState& g = global();
  if (engine::req(drawchar, 1)) {
    // The corners are inclusive, hence the 1 taken off the right and bottom edges.
    menuBlack(xx, yy + engine::kPictureHeight - bp, xx + engine::kPictureWidth - 1, yy + engine::kPictureHeight - 1);
    if (tp > 0) menuBlack(xx, yy, xx + engine::kPictureWidth - 1, yy + tp - 1);
    scr_charbox(party(), boxes, bp, xx, yy, kNoTurn);
    // Cleared before the test below, so the top row shows again in the very frame that returns to
    // it.
    if (engine::req(g.menuno, menuno::kTopRow)) deschaver = 0;
  }
  if (engine::req(drawchar, 1) && engine::req(deschaver, 0)) drawTopRow();
}

void DarkMenu::drawTopRow() {
  const GameState& g = global();
  const double cursor = g.menucoord[0];
  menuSprite(scr_zq_get_sprite("spr_darkmenudesc"), cursor, xx + kDescX, yy + tp - kDescAbove, 2);
  for (std::size_t place = 0; place < std::size(kIconX); ++place) {
    const double p = static_cast<double>(place);
    // Place 2 keeps its empty entries in both tables so that the place can serve as the index.
    if (engine::req(p, kTalkPlace)) continue;
    double frame = 1;
    if (engine::req(p, cursor)) frame = 0;
    // Tested last, so the open page wins over the cursor: with cursor 0 and page 1, the first icon
    // shows frame 2, not 0.
    if (engine::req(p + 1, g.menuno)) frame = 2;
    menuSprite(kIcons[place], frame, xx + kIconX[place], yy + tp - kIconsAbove, 2);
  }
  scr_zq_set_draw_font("mainbig");
  menuText(xx + kGoldX, yy + tp - kIconsAbove,
           scr_zq_get_lang_string("obj_darkcontroller_gold") + engine::asString(engine::Value(g.gold)),
           menu_colours::kWhite);
}

}  // namespace korvanith
