#pragma once
// What writing a boss fight's input script takes: the keys by name, the
// party's turn of one act while the others defend, the end of a recording,
// the script file with its command line, and the soul steered into the
// bullets for the losing runs.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/bosses/boss_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::boss_test {

using battle_test::kConfirm;
using battle_test::kDown;
using battle_test::kLeft;
using battle_test::kRight;
using battle_test::kUp;

inline const std::map<int, const char*> kKeyNames = {
    {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};

// Dava's act at `enemy`, then Zared and Ziriru defend as their menus open.
inline void actThenDefend(BossGame& b, const char* boss, int act, double enemy = 0) {
  b.bossAct(boss, enemy, act);
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    if (b.inMenus() && battle().charturn > 0 && battle().charturn < 3) b.defend();
  }
}
inline constexpr double kCursedArmour = -10;

inline void endHere(BossGame& b, std::vector<BattleGame::KeyEvent>& keys) {
  b.setKey(kConfirm, false);
  const long frame = static_cast<long>(b.game().frame());
  if (keys.empty() || keys.back().frame != frame) keys.push_back({frame, kConfirm, false});
}

inline void write(const std::string& name, double encounter, const std::string& what,
                  const std::vector<BattleGame::KeyEvent>& keys, const std::string& last, uint64_t seed = 1,
                  const std::string& sets = "") {
  std::ofstream out(std::string(KORVANITH_DATA_DIR) + "/tests/data/bosses/" + name + ".input");
  out << "# " << what << "\n";
  out << "# korvanith --headless --room room_battletest --set encounterno=" << encounter << sets << " --seed " << seed
      << " --input tests/data/bosses/" << name << ".input\n";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i + 1 == keys.size() && !last.empty()) out << "# " << last << "\n";
    out << keys[i].frame << " " << kKeyNames.at(keys[i].key) << " " << (keys[i].down ? "down" : "up") << "\n";
  }
}

// Starts the battle with its keys kept in `keys`; the party takes its hits,
// as the executable's would.
inline void startRecording(BossGame& b, std::vector<BattleGame::KeyEvent>& keys) {
  b.record = &keys;
  b.unhurt = false;
  b.start();
}

// Steers the soul into the nearest harmful thing (the losing run).
inline void seekTheBullets(BossGame& b) {
  const obj_heart* soul = b.game().world().first<obj_heart>();
  bool left = false, right = false, up = false, down = false;
  if (soul) {
    const double cx = soul->x + 8, cy = soul->y + 8;
    double best = -1, tx = cx, ty = cy;
    b.game().world().with<obj_collidebullet>([&](obj_collidebullet& bullet) {
      if (bullet.active < 1) return;
      const engine::Rect r = b.game().collision().bounds(bullet);
      if (r.empty()) return;
      const double bx = (r.left + r.right) / 2, by = (r.top + r.bottom) / 2;
      const double d = std::hypot(bx - cx, by - cy);
      if (best < 0 || d < best) {
        best = d;
        tx = bx;
        ty = by;
      }
    });
    right = tx > cx + 2;
    left = tx < cx - 2;
    down = ty > cy + 2;
    up = ty < cy - 2;
  }
  b.setKey(kLeft, left);
  b.setKey(kRight, right);
  b.setKey(kUp, up);
  b.setKey(kDown, down);
}

// A boss's losing script: the party, `heroes` of them in armour of -10
// defence, plays `turn` in the menus of every turn (at most `turns`) while
// the soul runs into the bullets; the first seed that loses is kept.
struct LosingRun {
  const char* name;
  double encounter;
  const char* what;
  std::function<void(BossGame&)> turn;
  std::function<void(BossGame&)> opening = [](BossGame&) {};  // after the start, before the first turn
  std::size_t heroes = 3;
  uint64_t seeds = 40;
  int turns = 40;
  int waitFrames = 4000;
};

inline void writeTheFirstLoss(const LosingRun& run) {
  std::string sets;
  for (std::size_t hero = 1; hero <= run.heroes; ++hero) sets += " --set itemdf[" + std::to_string(hero) + "][0]=-10";
  bool lost = false;
  for (uint64_t seed = 1; seed <= run.seeds && !lost; ++seed) {
    BossGame b(run.encounter, seed);
    for (std::size_t hero = 1; hero <= run.heroes; ++hero) global().itemdf[hero][0] = kCursedArmour;
    std::vector<BattleGame::KeyEvent> keys;
    b.dodge = false;
    b.onFrame = [&b] { seekTheBullets(b); };
    startRecording(b, keys);
    run.opening(b);
    auto fallen = [&] { return b.game().roomName() == "room_gameover"; };
    for (int turn = 0; turn < run.turns && !fallen() && !b.battleOver(); ++turn) {
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || fallen() || b.battleOver(); }, run.waitFrames));
      if (fallen() || b.battleOver()) break;
      run.turn(b);
    }
    if (!fallen()) continue;
    lost = true;
    endHere(b, keys);
    write(run.name, run.encounter, run.what, keys,
          "Nothing more is pressed; this last line keeps a headless run going until the party has fallen.", seed, sets);
  }
  ASSERT_TRUE(lost) << run.name << ": the party outlived the boss with every seed tried";
}

}  // namespace korvanith::boss_test
