#pragma once
// The message database: fills the message buffer with message `number`.
namespace korvanith {

void scr_text(double number);

}  // namespace korvanith
