#pragma once
// The heroes' boxes along the bottom panel, as the battle draws them.
//
// Stand-in: the dark-world menu's work brings the one drawing of these boxes
// that the field menu and the battle share (party/heroboxes), with this very
// interface; until it lands the battle draws its boxes here, and the battle
// adds its buttons and glows through `beneath`, which runs before a box is
// painted over them, so a lowered box covers them and a raised one shows them.
#include <array>
#include <cstddef>
#include <functional>

namespace korvanith::boxes {

struct HeroBoxPanel {
  std::array<double, 3> hpcolor{};  // by hero - 1
  double bcolor = 0;
  std::array<double, 3> mmy{};  // how far each hero's box is raised: 0 to -32
};

struct HeroBoxParty {
  double chartotal = 0;
  std::array<double, 3> havechar{}, charpos{};
};

struct HeroBoxPlace {
  std::size_t hero = 0;  // 0 Dava, 1 Zared, 2 Ziriru
  double slot = 0;       // its party slot
  double left = 0;       // the box's left edge, in room pixels
  double panelTop = 0;   // the panel's top line
  double raisedTop = 0;  // the box's top: the panel's top line plus its raise
};

// The box of every hero in the party, in hero order; the box of slot
// `charturn` rises, the others sink back.
void scr_charbox(const HeroBoxParty& party, HeroBoxPanel& panel, double bp, double xx, double yy, double charturn,
                 const std::function<void(const HeroBoxPlace&)>& beneath = {});
// One frame of a box's raise (0, -12, -18, -24, -26, -28, -30, -32), or of
// its fall back (-32, -17, -2, 0).
double raisedBy(double mmy, bool turn);
// The HP digits' colour: white, yellow at a quarter or less, red at 0 or less.
double hpDigitsColour(double hp, double maxhp);
// The HP bar's fill of its 75 pixels: the share of HP clamped to [0, 1],
// taken up; 0 while the maximum is 0 or less.
double hpBarFill(double hp, double maxhp);

}  // namespace korvanith::boxes
