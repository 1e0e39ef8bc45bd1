#pragma once
// Small drawing helpers of the dark-world menu's pages: texts in the menu's
// colours, the heart cursor, and the menu icon strip.
#include <cstdint>
#include <string>

#include "engine/gfx/graphics.hpp"

namespace korvanith {

namespace menu_colours {
inline constexpr std::uint32_t kWhite = 16777215;
inline constexpr std::uint32_t kYellow = 65535;
inline constexpr std::uint32_t kRed = 255;
inline constexpr std::uint32_t kCyan = 16776960;
inline constexpr std::uint32_t kOrange = 0x40A0FF;  // blue in the high byte
inline constexpr std::uint32_t kGrey = 0x808080;
inline constexpr std::uint32_t kLightGrey = 0xC0C0C0;
inline constexpr std::uint32_t kDarkGrey = 0x404040;
inline constexpr std::uint32_t kBlack = 0;
}  // namespace menu_colours

// Frames of the menu icon strip that the pages name.
namespace menu_icons {
inline constexpr double kAt = 1, kDf = 4, kMag = 5, kArmour = 4, kGuts = 9;
inline constexpr double kKind = 10, kRare = 11, kRibbon = 12, kNerve = 13;
}  // namespace menu_icons

// A number as the menus show it.
std::string menuNumber(double v);
// A white bar (a page's divider), both corners included.
void menuWhiteBar(double x1, double y1, double x2, double y2);
// draw_item_icon in `colour`.
void menuIcon(double x, double y, double frame, std::uint32_t colour = menu_colours::kWhite);

// draw_item_icon: one frame of the menu icon strip at double size, tinted
// with the current drawing colour, so that a greyed row's icon is greyed too.
void draw_item_icon(double x, double y, double frame);

// The menu's drawing target; null without a renderer (then nothing draws).
engine::Graphics* menuGraphics();
// A text in `colour` in the current font, left-aligned (or by `halign`).
void menuText(double x, double y, const std::string& text, std::uint32_t colour, int halign = 0);
// The same, squeezed or stretched across: `xscale` 0.8 draws it at 80 % width.
void menuTextScaled(double x, double y, const std::string& text, std::uint32_t colour, double xscale);
// A text over its shadow, 2 pixels right and down in `shadow`.
void menuTextShadowed(double x, double y, const std::string& text, std::uint32_t colour, std::uint32_t shadow);
// The heart cursor with its top-left corner at (x, y).
void menuHeart(double x, double y);
// `text` with line breaks ("\n") where it would grow wider than `width` in
// the current font: at the last space of the line, or between two letters
// where the line has none (Japanese). Its own "\n" and "#" breaks stay.
std::string wrapToWidth(const engine::Graphics& gfx, const std::string& text, double width);
// A page's line over the top row (its description), white, wrapped within
// the bar; (xx, yy) is the view's corner.
void drawDescriptionLine(double xx, double yy, const std::string& text);
// The equipment and power pages' hero area: the three party slots'
// portraits, the one in `slot` bright, the animated heart above it while
// `choosing`, and the hero's name below; (x0, y0) is the page's corner.
void drawHeroArea(double x0, double y0, double slot, bool choosing, double menusiner);
// A black rectangle (both corners included).
void menuBlack(double x1, double y1, double x2, double y2);
// A sprite frame at a scale, in a colour.
void menuSprite(const std::string& name, double frame, double x, double y, double scale,
                std::uint32_t colour = menu_colours::kWhite, double alpha = 1);
void menuSprite(engine::SpriteIndex sprite, double frame, double x, double y, double scale,
                std::uint32_t colour = menu_colours::kWhite, double alpha = 1);

}  // namespace korvanith
