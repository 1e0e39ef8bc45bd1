// The party and story state in which the regular enemies of the field's
// edge, the forest and the castle floors are met, for the battle-test room
// (battle/testing/harness_scenes.hpp), so that each encounter is fought by
// its number as the player meets it there: the three heroes, in the field
// with Zared fighting on her own (the acts that make her miss are offered
// until `plot` 150); in the forest, after the story has raised `plot` to
// 150, and on the castle floors she fights by the player's choice.
#include <cstddef>

#include "battle/testing/harness_scenes.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
// `plot` in the field (the dareduru of the secret field is there from 130),
// and in the forest and on the castle floors.
constexpr double kInTheField = 130, kPastTheField = 160;
constexpr double kFieldEncounters[] = {13, 14, 21, 22, 23};
constexpr double kLaterEncounters[] = {16, 17, 18, 19, 24, 28, 32};

void party(double plot, double zaredAutomatic) {
  GameState& g = global();
  g.plot = plot;
  g.char_ = {kDava, kZared, kZiriru};
  g.charauto[static_cast<std::size_t>(kZared)] = zaredAutomatic;
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("battle.ogg");
  g.specialbattle = 0;
}

void field() { party(kInTheField, 1); }
void pastTheField() { party(kPastTheField, 0); }

[[maybe_unused]] const bool kRegistered = [] {
  for (double e : kFieldEncounters) registerHarnessScene(e, field);
  for (double e : kLaterEncounters) registerHarnessScene(e, pastTheField);
  return true;
}();

}  // namespace
}  // namespace korvanith
