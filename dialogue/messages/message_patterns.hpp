#pragma once
// What the rows of the message table share: the labels of a question, a
// blank page, the caller whose fields the party scripts write, the recurring
// patterns (payment of P gold, gift of an item), and the writes to scene
// objects found by name (frame/scenes/scene_fields.hpp).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/instance.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

// The sounds the rows play by role; the phone and the shell's hum are the
// party's (party/party_sounds.hpp).
inline constexpr const char* kHealingSound = "snd_power";   // as when a light item restores HP
inline constexpr const char* kItemSound = "snd_item";       // as when an item or money is found
inline constexpr const char* kRevealSound = "snd_reveal";   // as when the castle's paintings reveal a chest
inline constexpr const char* kLobbyBellSound = "snd_deskbell";

// The question's labels into `choicemsg` from cell 0 on; " " in the cells
// it does not use.
void labels(std::initializer_list<std::string> texts);
// The blank page " " at `index`.
void blank(std::size_t index);

// Where a row finds the caller's fields (`noroom`, `haveit` ...): the asking
// instance when it holds them, as a room character or a chest does; else
// the table's own caller, kept for the requests that come from an instance
// without them (the dialogue box, inside which every answer runs, a scene,
// a script run outside any event).
PartyCaller& callerOf(engine::Instance* self);

// Payment of P gold: with enough gold, `gold` drops by P and the answer is
// true; otherwise nothing changes and the answer is false.
bool paymentOfGold(double price);
// Gift of an item: the inventory add (`scr_itemget`, or `scr_keyitemget`
// for a key item), then true when there was room.
using InventoryAdd = void (*)(double id, PartyCaller& caller);
bool giftOfItem(double id, PartyCaller& caller, InventoryAdd add = scr_itemget);

// `text` with the name of logical button `button` put in for "~1".
std::string withControlName(const std::string& text, double button);

}  // namespace korvanith
