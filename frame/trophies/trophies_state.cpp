/*
 * Keeps the trophy globals in one shared object, registers them with the engine for reset and
 * dumping, and detects HP lost by the party. Detection needs a fixed order: scr_damage_cache
 * before the damage, scr_damage_check after it. The check leaves the cache as it was, so another
 * check without a fresh cache compares with the same old HP.
 */
#include "frame/trophies/trophies_state.hpp"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "engine/game.hpp"
#include "engine/state/globals.hpp"
#include "frame/trophies/obj_event_manager.hpp"

namespace korvanith {

TrophyGlobals& trophyGlobals() {
  static TrophyGlobals state;
  return state;
}

void resetTrophyGlobals() { trophyGlobals() = TrophyGlobals{}; }

namespace {

constexpr int kDumpOrder = 700;  // after the followers

using Json = nlohmann::ordered_json;

// An unset optional is shown as null, which keeps it apart from a list that is set but empty.
void walkTrophyGlobals(engine::GlobalsVisitor& v) {
  const TrophyGlobals& t = trophyGlobals();
  v.visit("trophy_data", engine::ShownValue{[&t]() -> Json {
            if (!t.trophy_data) return nullptr;
            Json list = Json::array();
            for (const TrophyRecord& r : *t.trophy_data)
              list.push_back({{"index", r.index}, {"threshold", r.threshold}, {"flags", r.flags}});
            return list;
          }});
  v.visit("trophies", engine::ShownValue{[&t] { return t.trophies ? Json(*t.trophies) : Json(nullptr); }});
  v.visit("damage_cache", engine::ShownValue{[&t] { return t.damage_cache ? Json(*t.damage_cache) : Json(nullptr); }});
}

const bool registered =
    engine::registerGlobals({kDumpOrder, "trophies", resetTrophyGlobals, walkTrophyGlobals, nullptr, true});

}  // namespace

namespace {
// The negated test also turns NaN away before the cast; a hero outside the table counts as 0 HP.
double heroHp(const GameState& g, double hero) {
  if (!(hero >= 0 && hero < static_cast<double>(kHeroCount))) return 0;
  return g.hp[static_cast<std::size_t>(hero)];
}
}  // namespace

void scr_damage_cache() {
  const GameState& g = global();
  Reals<kPartySlots> cache{};
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) cache[slot] = heroHp(g, g.char_[slot]);
  trophyGlobals().damage_cache = cache;
}

void scr_damage_check() {
  const GameState& g = global();
  // Without a cache there is nothing to compare with, so nothing was lost.
  const auto& cache = trophyGlobals().damage_cache;
  if (!cache) return;
  bool lost = false;
  // Slots are compared one by one, so healing in one hides no loss in another: 90, 50, 0 cached
  // against 95, 40, 0 is a loss.
  for (std::size_t slot = 0; slot < kPartySlots; ++slot)
    if (heroHp(g, g.char_[slot]) < (*cache)[slot]) lost = true;
  if (!lost || !engine::Game::hasCurrent()) return;
  if (auto* manager = engine::Game::current().world().first<obj_event_manager>()) manager->trigger_event(1);
}

}  // namespace korvanith
