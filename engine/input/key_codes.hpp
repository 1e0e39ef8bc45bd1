#pragma once
// Keyboard keys by virtual-key code, the numbering the game's bindings and
// key-binding files store (the Windows numbering).
namespace engine::vk {

inline constexpr int kNoKey = 0;   // asks "is no key down"
inline constexpr int kAnyKey = 1;  // asks "is any key down"
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kPause = 19;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;  // '0'..'9' are 48..57
inline constexpr int kLetterA = 65;  // 'A'..'Z' are 65..90
inline constexpr int kSystemKey = 91;
inline constexpr int kNumpad0 = 96;  // numpad 0..9 are 96..105
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;  // F1..F12 are 112..123
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
inline constexpr int kLeftShift = 160;
inline constexpr int kRightShift = 161;
inline constexpr int kLeftControl = 162;
inline constexpr int kRightControl = 163;
inline constexpr int kLeftAlt = 164;
inline constexpr int kRightAlt = 165;
inline constexpr int kSemicolon = 186;
inline constexpr int kEquals = 187;
inline constexpr int kComma = 188;
inline constexpr int kMinus = 189;
inline constexpr int kPeriod = 190;
inline constexpr int kSlash = 191;
inline constexpr int kBackquote = 192;
inline constexpr int kLeftBracket = 219;
inline constexpr int kBackslash = 220;
inline constexpr int kRightBracket = 221;
inline constexpr int kQuote = 222;

// Codes are kept in a table of this size; anything outside is no key.
inline constexpr int kCount = 256;

inline constexpr int letter(char upper) { return kLetterA + (upper - 'A'); }
inline constexpr int digit(int d) { return kDigit0 + d; }
inline constexpr int function(int n) { return kF1 + (n - 1); }

}  // namespace engine::vk
