/*
 * Normalises Japanese text so that different spellings of the same kana or letters compare equal.
 * Each conversion decodes UTF-8 to code points, maps them one by one into a new text and encodes
 * the result again. Only voicing marks look back, changing the character already written before
 * them.
 */
#include "frame/language/kana.hpp"

#include "engine/core/utf8.hpp"

namespace korvanith {
namespace {

constexpr char32_t kKatakanaFirst = 0x30A1, kKatakanaLast = 0x30F6;
// Hiragana lies 0x60 below katakana in the same order: U+30A2 becomes U+3042. The long vowel mark
// U+30FC lies outside the range and stays as it is.
constexpr char32_t kKanaShift = 0x60;
constexpr char32_t kHalfWidthFirst = 0xFF61, kHalfWidthLast = 0xFF9F;
constexpr char32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E;
// This is 0xFEE0: full-width A, U+FF21, becomes U+0041.
constexpr char32_t kFullWidthShift = 65248;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kVoicedMark = U'゛', kSemiVoicedMark = U'゜';

// The half-width forms U+FF61..U+FF9F in code order.
constexpr std::u32string_view kHalfWidthKana =
    U"。「」、・を" U"ぁぃぅぇぉ" U"ゃゅょっ" U"ー" U"あいうえお" U"かきくけこ" U"さしすせそ" U"たちつてと"
    U"なにぬねの" U"はひふへほ" U"まみむめも" U"やゆよ" U"らりるれろ" U"わん" U"゛゜";
// The table is indexed by the distance from U+FF61, so a missing or extra character would shift
// the results or read past the end.
static_assert(kHalfWidthKana.size() == kHalfWidthLast - kHalfWidthFirst + 1);

// Each of these texts pairs with the one after it by position; the two must keep the same length
// and order.
constexpr std::u32string_view kVoiceable = U"かきくけこさしすせそたちつてとはひふへほ";
constexpr std::u32string_view kVoiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
constexpr std::u32string_view kSemiVoiceable = U"はひふへほ";
constexpr std::u32string_view kSemiVoiced = U"ぱぴぷぺぽ";

// Writes one to four bytes by the size of the code point. U+3042 takes three: 0xE3, 0x81, 0x82.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// Joins a voicing mark to the kana before it; false when that kana takes none.
bool joinMark(std::u32string& out, char32_t mark) {
  // A mark at the very start has nothing to join and is kept as a character of its own.
  if (out.empty()) return false;
  const std::u32string_view from = mark == kVoicedMark ? kVoiceable : kSemiVoiceable;
  const std::u32string_view to = mark == kVoicedMark ? kVoiced : kSemiVoiced;
  const std::size_t at = from.find(out.back());
  if (at == std::u32string_view::npos) return false;
  out.back() = to[at];
  return true;
}

}  // namespace

std::string string_to_hiragana(const std::string& text) {
  std::u32string out;
  for (char32_t c : engine::decodeUtf8(text)) {
    if (c >= kKatakanaFirst && c <= kKatakanaLast) {
      out += static_cast<char32_t>(c - kKanaShift);
    } else if (c >= kHalfWidthFirst && c <= kHalfWidthLast) {
      const char32_t kana = kHalfWidthKana[c - kHalfWidthFirst];
      // U+FF76 is entry 21, か; a following U+FF9E turns it into が and adds nothing itself. A
      // second mark would stay separate, since が is not in the list of kana that take one.
      if ((kana == kVoicedMark || kana == kSemiVoicedMark) && joinMark(out, kana)) continue;
      out += kana;
    } else {
      out += c;
    }
  }
  return toUtf8(out);
}

// Kana are untouched here, and characters outside the full-width range pass through unchanged.
std::string string_to_ascii_from_full_width(const std::string& text) {
  std::u32string out;
  for (char32_t c : engine::decodeUtf8(text)) {
    if (c >= kFullWidthFirst && c <= kFullWidthLast) out += static_cast<char32_t>(c - kFullWidthShift);
    else if (c == kIdeographicSpace) out += U' ';
    else out += c;
  }
  return toUtf8(out);
}

}  // namespace korvanith
