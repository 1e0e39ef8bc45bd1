#pragma once
// The message database: `scr_text` fills the message buffer (`msg`,
// `choicemsg`, sometimes `typer`, `fc`, `fe`) with message `number` and
// makes its effects. A number without a row writes nothing, so the buffer
// keeps what it held (logged once per number).
//
// The rows live in dialogue/messages/, the top layer, because they move
// every subsystem on (items, gold, flags, scene steps). They register
// themselves by number with KV_MESSAGE; everything below calls scr_text.
#include "engine/object/instance.hpp"

namespace korvanith {

// The instance that asks: the requester's event, or, for an answer, the
// dialogue box inside which the choice box asks. Rows read and write its
// fields (`noroom` after an item gift, `read` of a readable); null when no
// instance asks (a test, a script run outside any event).
using MessageRow = void (*)(engine::Instance* self);

void scr_text(double number, engine::Instance* self = nullptr);

// Registers the row of message `number`; true, for a static initialiser.
// A second row for one number is a fault of the build: logged, the first kept.
bool registerMessage(int number, MessageRow row);
// The registered row of `number`, or null.
MessageRow messageRow(double number);

}  // namespace korvanith

// Defines and registers the row of message N:
//   KV_MESSAGE(12) { ...the pages and effects of message 12... }
#define KV_MESSAGE(N)                                                                      \
  static void kvMessageRow##N(engine::Instance* self);                                     \
  [[maybe_unused]] static const bool kvMessageRegistered##N = ::korvanith::registerMessage(N, kvMessageRow##N); \
  static void kvMessageRow##N([[maybe_unused]] engine::Instance* self)
