// The state the story scenes set before the boss battles they start, for
// the battle-test room (battle/testing/harness_scenes.hpp): each boss fight
// can be played by its encounter number before its scene exists.
#include "battle/testing/harness_scenes.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kCastleFront = 2, kFieldCheckers = 12, kPrison = 20, kCastleCheckers = 27, kKingFight = 40;
constexpr double kLegendSeen = 21;  // `plot` when the castle's scene starts the first fight
constexpr double kSceneKeepsControl = 3;
constexpr double kDava = 1, kZared = 2, kZiriru = 3;

// The castle's arrival scene, right after Zared has joined: Dava and the
// automatic Zared, the battle song, and the scene keeps the player.
void castleFront() {
  GameState& g = global();
  g.plot = kLegendSeen;
  g.char_ = {kDava, kZared, 0};
  g.charauto[static_cast<std::size_t>(kZared)] = 1;
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("battle.ogg");
  g.specialbattle = kSceneKeepsControl;
}

// The prison scene of Zared's part alone: she is the whole party, and the
// scene's own song goes on (no battle song).
void prison() {
  GameState& g = global();
  g.char_ = {kZared, 0, 0};
  g.charauto[static_cast<std::size_t>(kZared)] = 1;
  g.flag[flags::kBattleSong] = 0;
  g.specialbattle = 0;
}

// The field's checkers scene: Dava with Ziriru and Zared behind him, the
// checkers' song, and the scene keeps the player through its aftermath.
void fieldCheckers() {
  GameState& g = global();
  g.char_ = {kDava, kZiriru, kZared};
  g.charauto[static_cast<std::size_t>(kZared)] = 0;
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("checkers.ogg");
  g.specialbattle = kSceneKeepsControl;
}

// The castle's fights: the whole party, the fight's song, and the scene
// keeps the player until the controller is gone.
void wholePartyInTheCastle(const char* song) {
  GameState& g = global();
  g.char_ = {kDava, kZared, kZiriru};
  g.charauto[static_cast<std::size_t>(kZared)] = 0;  // by the castle she fights by the player's choice
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init(song);
  g.specialbattle = kSceneKeepsControl;
}

// The card castle's checkers trap.
void castleCheckers() { wholePartyInTheCastle("checkers.ogg"); }

// The king sequence, against the King.
void kingFight() { wholePartyInTheCastle("kingboss.ogg"); }

[[maybe_unused]] const bool kRegistered = [] {
  registerHarnessScene(kCastleFront, castleFront);
  registerHarnessScene(kFieldCheckers, fieldCheckers);
  registerHarnessScene(kPrison, prison);
  registerHarnessScene(kCastleCheckers, castleCheckers);
  registerHarnessScene(kKingFight, kingFight);
  return true;
}();

}  // namespace
}  // namespace korvanith
