// The party and story state in which the regular enemies of the field's
// edge, the forest and the castle floors are met, for the battle-test room
// (battle/testing/harness_scenes.hpp), so that each encounter is fought by
// its number as the player meets it there. In the field the three heroes,
// with Zared fighting on her own (the acts that make her miss are offered
// until `plot` 150). Through the forest Zared is away with Dadodi until
// their fight (`plot` 130), so Dava and Ziriru meet its enemies alone,
// wearing what the chests on their way have given them by then. On the
// castle floors the three heroes again, Zared fighting by the player's
// choice.
#include <cstddef>

#include "battle/testing/harness_scenes.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"
#include "party/party_caller.hpp"

namespace korvanith {
namespace {

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
// `plot` in the field (the dareduru of the secret field is there from 130),
// and on the castle floors.
constexpr double kInTheField = 130, kPastTheField = 160;
constexpr double kFieldEncounters[] = {13, 14, 21, 22, 23};
constexpr double kCastleEncounters[] = {28};

// The heroes as the story has them: the dark world gives no levels, so
// their stats are still those they started with.
struct Hero {
  double hero, hp, at, df, mag;
};
constexpr Hero kDavaAtTheStart = {kDava, 90, 10, 2, 0}, kZiriruAtTheStart = {kZiriru, 70, 8, 2, 7};
constexpr double kPacify = 3, kHeal = 2;  // Ziriru's two spells
constexpr double kPracticeGift = 4;       // what Ziriru gives after the practice battle
constexpr double kMaxTension = 250;

// The chests on the way: the field maze's charm (the party remarks on it
// worn by Ziriru), Ziriru's scarf in the forest's first side clearing, then
// the bangle of the clearing beside the trefoil holes, which anyone may
// wear, and the revive dust of the dancers' clearing.
constexpr double kMazeCharm = 4, kZiriruScarf = 9, kClearingBangle = 2, kReviveDust = 2;
enum class Found { MazeCharm, AndScarf, ByTheBakeSale };

// Each forest encounter where its enemies first meet the party: the
// story's `plot` there and the chests passed by then.
struct ForestEncounter {
  double encounter;
  double plot;
  Found found;
};
constexpr ForestEncounter kForestEncounters[] = {
    {16, 70, Found::MazeCharm},      // the first clearing's bush
    {17, 70, Found::MazeCharm},      // the second clearing
    {18, 72, Found::AndScarf},       // before the trefoil holes
    {8, 74, Found::AndScarf},        // the trefoil puzzle's clubs enemy
    {24, 74, Found::AndScarf},       // among the trefoil holes
    {19, 80, Found::ByTheBakeSale},  // past the bake sale
    {32, 80, Found::ByTheBakeSale},  // the hidden room beside the dancers
};

void battleSong() {
  GameState& g = global();
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("battle.ogg");
  g.specialbattle = 0;
}

void partyOfThree(double plot, double zaredAutomatic) {
  GameState& g = global();
  g.plot = plot;
  g.char_ = {kDava, kZared, kZiriru};
  g.charauto[static_cast<std::size_t>(kZared)] = zaredAutomatic;
  battleSong();
}

void field() { partyOfThree(kInTheField, 1); }
void castle() { partyOfThree(kPastTheField, 0); }

void asAtTheStart(const Hero& h) {
  GameState& g = global();
  const auto i = static_cast<std::size_t>(h.hero);
  g.hp[i] = g.maxhp[i] = h.hp;
  g.at[i] = h.at;
  g.df[i] = h.df;
  g.mag[i] = h.mag;
}

// The forest encounter being started, found by its number.
void forest() {
  GameState& g = global();
  const ForestEncounter* row = nullptr;
  for (const ForestEncounter& e : kForestEncounters)
    if (engine::req(e.encounter, g.encounterno)) row = &e;
  if (!row) return;
  g.plot = row->plot;
  g.char_ = {kDava, kZiriru, 0};
  asAtTheStart(kDavaAtTheStart);
  asAtTheStart(kZiriruAtTheStart);
  const auto dava = static_cast<std::size_t>(kDava), ziriru = static_cast<std::size_t>(kZiriru);
  g.spell[ziriru].fill(0);
  g.spell[ziriru][0] = kPacify;
  g.spell[ziriru][1] = kHeal;
  scr_spellinfo_all();
  g.maxtension = kMaxTension;
  g.chararmor1[ziriru] = kMazeCharm;
  g.item.fill(0);
  g.item[0] = kPracticeGift;
  if (row->found >= Found::AndScarf) g.charweapon[ziriru] = kZiriruScarf;
  if (row->found >= Found::ByTheBakeSale) {
    g.chararmor1[dava] = kClearingBangle;
    g.item[1] = kReviveDust;
  }
  refreshItemCaches();
  PartyCaller wearer;  // the battle reads the worn pieces' bonuses
  scr_weaponinfo_mine(wearer);
  scr_armorinfo_mine(wearer);
  battleSong();
}

[[maybe_unused]] const bool kRegistered = [] {
  for (double e : kFieldEncounters) registerHarnessScene(e, field);
  for (double e : kCastleEncounters) registerHarnessScene(e, castle);
  for (const ForestEncounter& e : kForestEncounters) registerHarnessScene(e.encounter, forest);
  return true;
}();

}  // namespace
}  // namespace korvanith
