#pragma once
// The sprites and sounds that exist once per language: each name resolves to
// the English asset of that name, or to its Japanese version.
#include <string>

namespace korvanith {

struct LangAsset {
  const char* name;      // the English asset, and the name callers ask for
  const char* japanese;  // its Japanese version
};

inline constexpr LangAsset kLangSprites[] = {
    {"spr_bnamedava", "spr_ja_bnamedava"},
    {"spr_bnameziriru", "spr_ja_bnameziriru"},
    {"spr_bnamezared", "spr_ja_bnamezared"},
    {"spr_btact", "spr_ja_btact"},
    {"spr_btdefend", "spr_ja_btdefend"},
    {"spr_btfight", "spr_ja_btfight"},
    {"spr_btitem", "spr_ja_btitem"},
    {"spr_btspare", "spr_ja_btspare"},
    {"spr_bttech", "spr_ja_bttech"},
    {"spr_darkmenudesc", "spr_ja_darkmenudesc"},
    {"spr_dmenu_captions", "spr_ja_dmenu_captions"},
    {"spr_quitmessage", "spr_ja_quitmessage"},
    {"spr_zuvivobody_b", "spr_ja_zuvivobody_b"},
    {"spr_zuvivofoot_b", "spr_ja_zuvivofoot_b"},
    {"spr_zuvivologo", "spr_ja_zuvivologo"},
    {"spr_zuvivostats", "spr_ja_zuvivostats"},
    {"spr_fieldmuslogo", "spr_ja_fieldmuslogo"},
};

inline constexpr LangAsset kLangSounds[] = {
    {"snd_virer_anything", "snd_ja_virer_anything"},
    {"snd_virer_chaos", "snd_ja_virer_chaos"},
    {"snd_virer_metamorphosis", "snd_ja_virer_metamorphosis"},
    {"snd_virer_neochaos", "snd_ja_virer_neochaos"},
};

// Fills plimt_sprite_map and plimt_sound_map: the Japanese set for "ja",
// the English set for anything else.
void buildSpriteAndSoundMaps(const std::string& lang);

}  // namespace korvanith
