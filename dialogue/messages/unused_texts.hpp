#pragma once
// `UNUSED`: ten texts kept with the message table that nothing shows. The
// script fills them into the running instance's `unused_0` to `unused_9`
// and does nothing else; nothing calls it.
#include <array>
#include <string>

namespace korvanith {

struct UnusedTexts {
  std::array<std::string, 10> unused;  // unused_0 .. unused_9
};

void UNUSED(UnusedTexts& self);

}  // namespace korvanith
