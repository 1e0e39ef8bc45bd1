#pragma once
// The heroes' boxes along the bottom panel, one drawing for both places that
// show them: the battle (its controller) and the dark-world field menu (the
// dark-world controller). Each party member has a 212-pixel box with its
// head, name, HP and HP bar; the box of the hero whose turn it is rises.
// The battle adds its command buttons and glows beneath each box through
// the `beneath` hook, which runs before the box is painted over them, so a
// lowered box covers them and a raised one reveals them.
//
// The boxes' places along the panel are scr_charbox_x (party/heal/heal.hpp).
#include <array>
#include <cstddef>
#include <functional>

namespace korvanith {

// The heroes' colours (`hpcolor`): the active box's frame, its HP bar, the
// selection frame and the timing bars take them.
inline constexpr double kDavaColour = 16776960;   // cyan
inline constexpr double kZaredColour = 16711935;  // magenta
inline constexpr double kZiriruColour = 65280;    // green
// `bcolor`, the dim colour of unchosen boxes and of text shadows: purple
// mixed 70 % toward black, then half and half with dark grey.
inline constexpr double kPanelColour = 51 + 32 * 256 + 51 * 65536;

// What the caller keeps for its boxes from frame to frame.
struct HeroBoxPanel {
  std::array<double, 3> hpcolor{kDavaColour, kZaredColour, kZiriruColour};  // by hero - 1
  double bcolor = kPanelColour;
  std::array<double, 3> mmy{};  // how far each hero's box is raised: 0 to -32
};

// Who stands where: the caller's party count (`chartotal`, and by hero - 1
// `havechar` and `charpos`).
struct HeroBoxParty {
  double chartotal = 0;
  std::array<double, 3> havechar{}, charpos{};
};

// One box as drawn this frame, for the caller's additions.
struct HeroBoxPlace {
  std::size_t hero = 0;  // 0 Dava, 1 Zared, 2 Ziriru
  double slot = 0;       // its party slot
  double left = 0;       // the box's left edge, in room pixels
  double panelTop = 0;   // the panel's top line
  double raisedTop = 0;  // the box's top: the panel's top line plus its raise
};

// Draws the box of every hero in the party, in hero order, with the
// panel's top line `bp` pixels above the bottom of the view whose corner is
// (`xx`, `yy`). The box of slot `charturn` (3: none) rises, the others sink
// back; the frame is the hero's colour for that slot and for `charselect`
// (3: every slot), else the panel colour. Reads `fighting`: the battle draws
// the contents 2 pixels higher than the field menu.
void scr_charbox(const HeroBoxParty& party, HeroBoxPanel& panel, double bp, double xx, double yy, double charturn,
                 const std::function<void(const HeroBoxPlace&)>& beneath = {});

// One frame of a box's raise: toward -32 while it is the hero's turn
// (0, -12, -18, -24, -26, -28, -30, -32), else back down to 0 (-32, -17,
// -2, 0).
double raisedBy(double mmy, bool turn);

// The HP digits' colour: white, yellow at a quarter of the maximum or less,
// red at 0 or less.
double hpDigitsColour(double hp, double maxhp);
// The HP bar's fill in pixels of its 75: the share of HP, held within 0 to
// 1, times 75 and taken up; 0 while the maximum is 0 or less.
double hpBarFill(double hp, double maxhp);

}  // namespace korvanith
