#pragma once
// The hourglass of the glow-tile puzzles. Pressed while idle, it lights a
// pattern of its floor tiles and runs its sand: the party must stand on
// every lit tile at once, three patterns in a row, before the time is out.
// A solved pattern stays lit 3 frames, the floor is dark 3 more, then the
// next one lights; a pattern only counts from its second lit frame. A
// time-out costs the run (and, in the first field puzzle, closes its gates
// again on the next start); after the third, Ziriru gives a hint once. The
// win raises `plot` (35 in the first field puzzle, 38 in the second); from
// that `plot` on the puzzle stands solved, and in the first room its three
// gates stand open.
//
// The hourglass must be made before its tiles, which register with it as
// they are made; a tile made earlier is never lit or counted.
#include <array>
#include <vector>

#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_glowtile;

namespace glowtiles {
inline constexpr double kIdle = 0, kRunning = 1, kSolved = 2;
inline constexpr double kNoPattern = 99;  // `funtotal` while nothing is lit
inline constexpr int kResetEvent = 1, kNextPatternEvent = 2;
}  // namespace glowtiles

// A room's puzzle: its time limit, patterns and prize.
struct GlowPuzzleSettings {
  double failmax = 200;
  double wonmax = 3;
  double plotamt = 1;
  bool gates = false;  // the three gates of the first field puzzle
  struct Pattern {
    std::vector<int> tiles;  // registration indices
    double funtotal;
  };
  std::vector<Pattern> patterns;  // by `wonamt`
};
const GlowPuzzleSettings& glowPuzzleSettings(const std::string& room);

class obj_glowtilepuzz : public obj_interactablesolid {
  ENGINE_OBJECT(obj_glowtilepuzz, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;

  // Called by a glow tile at its creation: its index.
  double registerTile(obj_glowtile& tile);
  // The registered tiles that still exist, by index.
  std::vector<obj_glowtile*> tiles() const;

  double active = glowtiles::kIdle;
  double failtimer = 0, failmax = 200;
  double wonamt = 0, wonmax = 3;
  double funtotal = glowtiles::kNoPattern;
  double funbuffer = 0;
  double failamt = 0;
  double talked = 0;  // 0 no hint yet, 1 showing, 2 given
  double plotamt = 1;
  std::vector<engine::InstanceId> tileid;
  double tiletotal = 0;
  double stepnoise = 0;
  std::array<engine::InstanceId, 3> block{engine::kNoone, engine::kNoone, engine::kNoone};
  std::array<engine::InstanceId, 3> spike1{engine::kNoone, engine::kNoone, engine::kNoone};
  std::array<engine::InstanceId, 3> spike2{engine::kNoone, engine::kNoone, engine::kNoone};
  double shakecon = 0;  // the second field puzzle's win: 1 shake, 2 narration, 3 waiting, 4 done

 private:
  void start();
  void resetRun();
  void nextPattern();
  void allTilesOff();
  void succeed();
  void timeOut();
  void maybeHint();
  void winSequence();
  void makeGates(bool open);
  void closeGate(std::size_t i);
  void openGate(std::size_t i);
  bool inRoom(const char* name) const;

  engine::InstanceId hintbox_ = engine::kNoone;
  engine::InstanceId winbox_ = engine::kNoone;
};

}  // namespace korvanith
