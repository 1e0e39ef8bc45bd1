#pragma once
// Small drawing steps of the shops' screens. Each does nothing without a
// renderer, so the machine, which runs in the draw, works the same in
// headless runs.
#include <cstdint>
#include <string>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"

namespace korvanith::shop_draw {

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kYellow = 0x00FFFF;  // blue in the high byte
inline constexpr uint32_t kCyan = 0xFFFF00;
inline constexpr uint32_t kDarkGrey = 0x404040;
inline constexpr uint32_t kGreyed = 0x808080;
inline constexpr uint32_t kBlack = 0x000000;

// Text in the current font; "&" breaks the line as it does in the writer.
void text(engine::Graphics* g, double x, double y, const std::string& s, uint32_t colour = kWhite);
void fill(engine::Graphics* g, double x1, double y1, double x2, double y2, uint32_t colour);
// The heart cursor whose top left is at (x, y).
void heart(engine::Game& game, double x, double y);
// A whole number as the shops show it.
std::string number(double n);

}  // namespace korvanith::shop_draw
