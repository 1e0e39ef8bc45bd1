// Until the border is drawn, switching it only records whether it is on.
#include "frame/game_state.hpp"
#include "frame/screen_border.hpp"

namespace korvanith {

void scr_enable_screen_border(bool enable) { global().screen_border_active = enable; }

}  // namespace korvanith
