#pragma once
// The save of a save point (and of the chapter's end, with `filechoice`
// raised by 3): the slot's chapter save file, the temporary save, the slot's
// summary in "kv.ini", its optional-boss result and its key bindings, then
// the console container.
namespace korvanith {

void scr_save();

}  // namespace korvanith
