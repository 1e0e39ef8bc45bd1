#pragma once
// The texts the enemies and the bosses say in speech bubbles, by the kind of
// bubble they are said in, as their code opens them.
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/lang/key_uses.hpp"

namespace korvanith::textfit_test {

// A bubble kind, where it stands (from the view's corner, as its speakers
// open it), its text style, and the keys of the texts said in it.
struct BubbleKind {
  const char* name;
  double kind;
  double x, y;
  double style;
  const char* keys;  // a pattern over the language file's keys
  bool enemyTable;   // also the bubble lines of the regular enemies' table
  int lines;         // the lines it holds
};

inline const BubbleKind kBubbleKinds[] = {
    {"Long", 3, 320, 110, 50,
     "obj_dareduruenemy_(talk_full|talk_struck|talk_witness|stretch_bubble)_\\d|obj_virer_(talk|random)_\\d+|"
     "obj_king_boss_talk_(1|3|4|5|8|10|11|12|13|14|15)_\\d+|obj_dadodiboss_(talk|reaction|farewell)_\\d|"
     "obj_dadodiboss3_talk_.*|obj_placeholderenemy_(talk|farewell)",
     true, 3},
    {"LongSpokenByZared", 3, 320, 110, 53, "obj_zaredenemy_talk_.*", false, 3},
    {"Clubs", 4, 290, 110, 50, "obj_clubsenemy_talk_.*|obj_clubsenemy_act_(plead|share|agree)_head_\\d", false, 3},
    {"LongReversed", 7, 180, 160, 53, "obj_dadodiboss2_act_\\d_\\d", false, 3},
    {"TallLong", 8, 320, 60, 50, "obj_king_boss_talk_(2|6|7|9)_\\d+", false, 4},
};

inline void PrintTo(const BubbleKind& k, std::ostream* os) { *os << k.name; }

// The keys of the regular enemies' bubble lines: their talk, their answers
// to acts and their farewell.
inline std::vector<std::string> enemyTableBubbleKeys() {
  std::vector<std::string> keys;
  std::ifstream in(lang_test::sourceRoot() / "data/enemies/enemy_lines.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string id, obj, role, act, key;
    if (!(row >> id >> obj >> role >> act >> key)) continue;
    if (role == "talk" || role == "answer" || role == "farewell") keys.push_back(key);
  }
  return keys;
}

inline std::vector<std::string> bubbleKeysOf(const BubbleKind& k) {
  std::vector<std::string> keys = k.enemyTable ? enemyTableBubbleKeys() : std::vector<std::string>{};
  const std::regex pattern(k.keys);
  const nlohmann::json english = lang_test::langFile("en");
  for (auto it = english.begin(); it != english.end(); ++it)
    if (std::regex_match(it.key(), pattern)) keys.push_back(it.key());
  return keys;
}

// Every bubble text's key, with the lines its bubble holds.
inline std::map<std::string, int> bubbleKeys() {
  std::map<std::string, int> out;
  for (const BubbleKind& k : kBubbleKinds)
    for (const std::string& key : bubbleKeysOf(k)) out[key] = k.lines;
  return out;
}

}  // namespace korvanith::textfit_test
