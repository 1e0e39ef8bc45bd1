#pragma once
// Game-controller controls by the constants the game's bindings store.
// Digital controls run from face1 to padr; the four stick axes follow.
namespace engine::gp {

inline constexpr int face1 = 32769;  // bottom face button
inline constexpr int face2 = 32770;  // right
inline constexpr int face3 = 32771;  // left
inline constexpr int face4 = 32772;  // top
inline constexpr int shoulderl = 32773;
inline constexpr int shoulderr = 32774;
inline constexpr int shoulderlb = 32775;  // left trigger
inline constexpr int shoulderrb = 32776;  // right trigger
inline constexpr int select = 32777;
inline constexpr int start = 32778;
inline constexpr int stickl = 32779;
inline constexpr int stickr = 32780;
inline constexpr int padu = 32781;
inline constexpr int padd = 32782;
inline constexpr int padl = 32783;
inline constexpr int padr = 32784;
inline constexpr int axislh = 32785;
inline constexpr int axislv = 32786;
inline constexpr int axisrh = 32787;
inline constexpr int axisrv = 32788;

inline constexpr int kFirstButton = face1;
inline constexpr int kButtonCount = padr - face1 + 1;
inline constexpr int kFirstAxis = axislh;
inline constexpr int kAxisCount = axisrv - axislh + 1;

// Pads are addressed by slot, as the game's gamepad index.
inline constexpr int kSlotCount = 12;

inline constexpr bool isButton(int c) { return c >= kFirstButton && c < kFirstButton + kButtonCount; }
inline constexpr bool isAxis(int c) { return c >= kFirstAxis && c < kFirstAxis + kAxisCount; }

}  // namespace engine::gp
