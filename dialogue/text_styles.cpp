#include "dialogue/text_styles.hpp"
#include "frame/state/flags.hpp"

#include <iterator>

#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

using L = LetterLook;
constexpr double kWhite = 16777215;
constexpr double kBlack = 0;

// Letter sounds by their label; styles with one label share the asset.
constexpr const char* kStandard = kStandardLetterSound;
constexpr const char* kSilent = nullptr;  // the placeholder that no song also holds
constexpr const char* kComic = "snd_txt_comic";
constexpr const char* kVoiceS = "snd_txt_zared";
constexpr const char* kVoiceR = "snd_txt_ziriru";
constexpr const char* kVoiceL = "snd_txt_dadodi";
constexpr const char* kVoiceK = "snd_txt_king";
constexpr const char* kVoiceT = "snd_txt_dorodo";
constexpr const char* kVoiceN = "snd_txt_riduvo";
constexpr const char* kVoiceB = "snd_txt_voice_b";
constexpr const char* kVoiceA = "snd_txt_zozuza";
constexpr const char* kVoiceSmallA = "snd_txt_voice_a";
constexpr const char* kVoiceR2 = "snd_txt_zovi";
constexpr const char* kVoiceJ = "snd_txt_voice_j";
constexpr const char* kOwn17 = "snd_txt_style17";
constexpr const char* kOwn999 = "snd_txt_style999";

constexpr TextStyle kStyles[] = {
    {1, "main", kWhite, 1, 1, kStandard, 8, 18, L::Plain, 0},
    {2, "main", kWhite, 2, 2, kSilent, 8, 18, L::Plain, 0},
    {3, "main", kWhite, 2, 2, kStandard, 8, 18, L::Shadowed, 0},
    {4, "mainbig", kWhite, 1, 1, kStandard, 16, 28, L::Shadowed, 0},
    {5, "main", kWhite, 1, 1, kStandard, 8, 18, L::Plain, 0},
    {6, "mainbig", kWhite, 1, 1, kStandard, 16, 36, L::Shadowed, 0},
    {7, "main", kWhite, 1, 1, kVoiceT, 8, 18, L::Plain, 0},
    {8, "main", kWhite, 2, 2, kVoiceT, 8, 18, L::Plain, 0},
    {10, "main", kWhite, 1, 1, kVoiceS, 8, 18, L::Plain, 0},
    {11, "main", kWhite, 1, 1, kVoiceS, 8, 18, L::Plain, 0},
    {12, "main", kWhite, 1, 1, kVoiceN, 8, 18, L::Plain, 0},
    {13, "main", kWhite, 1, 1, kVoiceB, 8, 18, L::Plain, 0},
    {14, "comicsans", kWhite, 1, 1, kComic, 8, 18, L::Plain, 0},
    {15, "main", kWhite, 1, 1, kStandard, 8, 18, L::Plain, 0},
    {17, "main", kWhite, 1, 1, kOwn17, 8, 18, L::Plain, 0},
    {18, "main", kWhite, 1, 1, kVoiceA, 8, 18, L::Plain, 0},
    {19, "main", kWhite, 1, 1, kStandard, 8, 18, L::Plain, 0},
    {20, "main", kWhite, 1, 1, kVoiceSmallA, 8, 18, L::Plain, 0},
    {21, "main", kWhite, 1, 1, kVoiceSmallA, 8, 18, L::Plain, 0},
    {22, "tinyriduvo", kWhite, 1, 1, kVoiceSmallA, 6, 18, L::Plain, 7},
    {23, "tinyriduvo", kWhite, 1, 1, kVoiceN, 6, 18, L::Plain, 7},
    {30, "mainbig", kWhite, 1, 1, kVoiceS, 16, 36, L::Shadowed, 0},
    {31, "mainbig", kWhite, 1, 1, kVoiceR, 16, 36, L::Shadowed, 0},
    {32, "mainbig", kWhite, 1, 1, kVoiceL, 16, 36, L::Shadowed, 0},
    {33, "mainbig", kWhite, 1, 1, kVoiceK, 16, 36, L::Shadowed, 0},
    {35, "mainbig", kWhite, 1, 1, kVoiceJ, 16, 36, L::Shadowed, 0},
    {36, "mainbig", kWhite, 1, 1, kSilent, 16, 36, L::Shadowed, 0},
    {37, "mainbig", kWhite, 3, 3, kVoiceS, 18, 36, L::Shadowed, 0},
    {40, "main", kWhite, 2, 2, kSilent, 8, 18, L::Plain, 0},
    {41, "main", kWhite, 3, 3, kSilent, 8, 18, L::Plain, 0},
    {42, "mainbig", kWhite, 2, 2, kSilent, 16, 36, L::Shadowed, 0},
    {45, "mainbig", kWhite, 1, 1, kVoiceR, 16, 28, L::Shadowed, 0},
    {46, "mainbig", kWhite, 1, 1, kVoiceL, 16, 28, L::Shadowed, 0},
    {47, "mainbig", kWhite, 1, 1, kVoiceS, 16, 28, L::Shadowed, 0},
    {48, "mainbig", kWhite, 1, 1, kVoiceK, 16, 28, L::Shadowed, 0},
    {50, "dotumche", kBlack, 1, 1, kStandard, 9, 20, L::Plain, 0},
    {51, "mainbig", kWhite, 10, 14, kStandard, 16, 36, L::Shadowed, 0},
    {52, "mainbig", kWhite, 4, 6, kStandard, 16, 36, L::Shadowed, 0},
    {53, "dotumche", kBlack, 1, 1, kVoiceS, 9, 20, L::Plain, 0},
    {54, "dotumche", kBlack, 2, 2, kVoiceS, 9, 20, L::Plain, 0},
    {55, "main", kWhite, 1, 1, kVoiceR2, 8, 18, L::Plain, 0},
    {60, "main", kWhite, 8, 8, kSilent, 8, 18, L::Plain, 0},
    {666, "main", kWhite, 4, 4, kSilent, 12, 20, L::Glowing, 0},
    {667, "main", kWhite, 2, 2, kSilent, 12, 20, L::Glowing, 0},
    {999, "main", kWhite, 4, 4, kOwn999, 8, 18, L::Ghost, 0},
};

}  // namespace

const TextStyle* findTextStyle(double number) {
  for (const TextStyle& s : kStyles)
    if (engine::req(number, s.number)) return &s;
  return nullptr;
}

const TextStyle* textStyles(int& count) {
  count = static_cast<int>(std::size(kStyles));
  return kStyles;
}

std::optional<double> styleOfLetter(char32_t letter) {
  const GameState& g = global();
  const bool dark = engine::truthy(g.darkzone);
  const bool battle = engine::req(g.fighting, 1);
  switch (letter) {
    case U'0':
      return dark ? (battle ? 4.0 : 6.0) : 5.0;
    case U'1':
      return 2.0;
    case U'A':
      return 18.0;
    case U'a':
      return 20.0;
    case U'N':
      return 12.0;
    case U'n':
      return 23.0;
    case U'B':
      return 13.0;
    case U'S':
      return dark ? (battle ? 47.0 : 30.0) : 10.0;
    case U'R':
      if (engine::req(g.flag[flags::kPortraitSet2], 1)) return 6.0;
      return battle ? 45.0 : 31.0;
    case U'L':
      return battle ? 46.0 : 32.0;
    case U'X':
      return 40.0;
    case U'r':
      return 55.0;
    case U'T':
      return 7.0;
    case U'J':
      return 35.0;
    case U'K':
      if (battle) return 48.0;
      return engine::rge(g.plot, 235) ? 33.0 : 36.0;
    default:
      return std::nullopt;
  }
}

}  // namespace korvanith
