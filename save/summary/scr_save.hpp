#pragma once
// The save of a save point (and of the chapter's end, with `filechoice`
// raised by 3): the slot's chapter save file, the temporary save, the slot's
// summary in "kv.ini", its optional-boss result and its key bindings, then
// the console container.
namespace korvanith {

// False when some part of the save did not reach storage (a file that
// could not be written, a container save the console refused, a slot that
// is no slot number): the player must not be told it was saved.
bool scr_save();

}  // namespace korvanith
