#pragma once
// Dava's light-world things: the light item list `litem` (ids 1 to 8 and
// 11; 8 cells and the stop cell [8], packed), the light weapon and light HP,
// and the phone's contacts `phone` (201 and 202). Results go into the
// caller's fields (PartyCaller). An id outside the light item table, a
// contact that does not exist or a cell outside 0 to 7 is refused with one
// log line and changes nothing.
#include <string>

#include "party/party_caller.hpp"

namespace korvanith {

inline constexpr double kContactHome = 201;
inline constexpr double kContactSecond = 202;

// `haveit` and `itemcount` over cells 0 to 7; returns `haveit`.
double scr_litemcheck(double id, PartyCaller& self);
// Adds to the first empty cell (`noroom` 1 when all eight are taken), then
// rebuilds `litemname`.
void scr_litemget(double id, PartyCaller& self);
// Takes out the lowest cell that holds the id; a later copy stays.
void scr_litemremove(double id);
// Takes `cell` out, moving the later cells up (cell 7 and the stop cell
// receive `fill`), then rebuilds `litemname`.
void scr_litemshift(double cell, double fill);
// `litemname[0..7]`: " " for an empty cell, else the item's name.
void scr_litemname();
// The item's description into the message buffer from page 0; the caller
// opens the box. Light item 5 reads otherwise while dark item 1 is held.
void scr_litemdesc(double id);
// Uses the light item in `cell`, or calls contact `id` (201, 202); opens its
// own dialogue box (except for id 0, which only fills page 0).
void scr_litemuseb(double cell, double id, PartyCaller& self);
// Wears light weapon `id`; the weapon worn until now takes `cell`.
void scr_lweaponeq(double cell, double id);
// Raises `lhp` by `amount`, to at most `lmaxhp`: `recovered` the amount,
// `maxedout` 1 when the HP was already full or this filled it.
void scr_lrecover(double amount, PartyCaller& self);
// scr_lrecover, then the recovery line after page 0's text, then the box.
void scr_lrecoitem(double amount, PartyCaller& self);

// Adds a contact to the first empty cell (`noroom` 1 when full), then
// rebuilds `phonename`.
void scr_phoneadd(double number, PartyCaller& self);
// `phonename[0..7]`: " " everywhere, then each contact's name (contact 202
// by its other name once `flag[274]` is 2 or more).
void scr_phonename();

// The shown name of a light item or contact (" " for none), for the dump.
std::string lightItemName(double id);
std::string phoneContactName(double number);

}  // namespace korvanith
