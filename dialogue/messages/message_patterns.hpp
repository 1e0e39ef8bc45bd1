#pragma once
// What the rows of the message database share: the labels of a question,
// control names put into a text, the recurring patterns (payment of P gold,
// gift of an item), and the fields of named objects that a row writes.
//
// The asker's party fields. `scr_text` runs in the asking instance: the
// requester for a first request, the dialogue box for an answer. The party
// scripts hand `noroom` and `haveit` back in a PartyCaller. A requester
// whose class is also a PartyCaller gets them in its own fields; every
// other asker (the dialogue box belongs to the text engine, below the party,
// and cannot be one) shares the message layer's own caller. Rows read these
// fields right after their own call, so one shared caller is enough.
//
// Fields of named objects. Scene and room objects are reached by their
// object name at run time, so a row stays correct whatever layer defines
// the object and whether it exists yet; a field is found by its name in the
// fields the class shows (Instance::walkFields), which every field that
// other objects write belongs to. An object with no live instance takes no
// write; a class that does not show the field is logged once.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/object/instance.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

// An entry that only fills a page a message never reaches (after a
// question), and the two closing entries: one space then close, close at once.
inline const std::string kBlankEntry = " ";
inline const std::string kBlankThenClose = " %%";
inline const std::string kCloseAtOnce = "%%%";

// The labels of a two-to-four-way question, from `choicemsg[0]` on; the
// cells a question does not use hold a single space.
void choiceLabels(std::initializer_list<std::string> labels);

// `text` with the name of logical button `button` put in for "~1".
std::string withControlName(const std::string& text, std::size_t button);

// The party fields of the asker (see above).
PartyCaller& partyCallerOf(engine::Instance* self);

// Payment of P gold: with `gold` >= P, `gold` drops by P and the answer is
// true (the paid entries follow); otherwise `gold` stays and it is false.
bool paymentOfGold(double price);

// Gift of an item: runs the inventory add (`scr_itemget`, `scr_keyitemget`,
// ...) in the asker's party fields; true when the item went in, false when
// the list was full (`noroom`), and the row then leaves its flag alone.
using InventoryAdd = void (*)(double id, PartyCaller& caller);
bool giftOfItem(engine::Instance* self, InventoryAdd add, double id);

// Writes the number field `field` of every live instance of `object`.
void setObjectField(std::string_view object, std::string_view field, double value);
// The number field `field` of `instance`; `fallback` (logged once) when
// there is no instance or its class shows no such field.
double objectField(engine::Instance* instance, std::string_view field, double fallback);
// Destroys, for every live instance of `object`, the instance whose id its
// field `field` holds (a marker it keeps), when that one is still alive.
void destroyHeldInstance(std::string_view object, std::string_view field);

}  // namespace korvanith
