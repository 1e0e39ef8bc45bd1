#pragma once
// The file layer every saved file goes through. On desktop, Steam Deck and
// Android a name is a file of the save area (after the prefix `savepath`);
// on the consoles it is a text entry of the save container map `savedata`,
// which reaches storage only through ossafe_savedata_save().
//
// Handles are numbers; -1 is no handle, and every call on no handle (or a
// closed one) does nothing and reads 0 or "".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async.hpp"
#include "engine/core/value.hpp"

namespace korvanith {

// True on Switch, PlayStation 4 and PlayStation 5: the container side.
bool ossafe_is_console();

// A slot number that a saved file may be named by: a whole number 0 to 9.
// Anything else (a value set from outside, a damaged number) is refused
// before it becomes part of a file name.
bool ossafe_is_slot(double slot);

// ---- files
bool ossafe_file_exists(const std::string& name);
void ossafe_file_delete(const std::string& name);
// Copies a file (a container entry on consoles) whole; false when `from` is
// missing or the copy failed. The old `to` stays whole until the new one is in.
bool ossafe_file_copy(const std::string& from, const std::string& to);

double ossafe_file_text_open_read(const std::string& name);
double ossafe_file_text_open_write(const std::string& name);
// False when a write handle's file could not be written (the old file then
// stays whole); a console entry always takes the text.
bool ossafe_file_text_close(double handle);
double ossafe_file_text_read_real(double handle);
std::string ossafe_file_text_read_string(double handle);
std::string ossafe_file_text_readln(double handle);
bool ossafe_file_text_eof(double handle);
void ossafe_file_text_write_real(double handle, double value);
void ossafe_file_text_write_string(double handle, const std::string& text);
void ossafe_file_text_writeln(double handle);
// Replaces everything a write handle holds so far (the slot copy puts the
// text of one entry into a new handle this way).
void ossafe_file_text_set_data(double handle, const std::string& text);

// ---- ini: one open at a time; the ini_ calls work on it.
void ossafe_ini_open(const std::string& name);
// Writes the ini back when it changed (atomically, on desktop). False, with
// a log line, when a desktop write failed or the file could not be read and
// so is not rewritten: the changes are lost.
bool ossafe_ini_close();
double ini_read_real(const std::string& section, const std::string& key, double fallback);
std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback);
void ini_write_real(const std::string& section, const std::string& key, double value);
void ini_write_string(const std::string& section, const std::string& key, const std::string& value);
bool ini_section_exists(const std::string& section);
bool ini_key_exists(const std::string& section, const std::string& key);

// ---- the console container (nothing happens on desktop)
// The request id when a save was started; 0 when none was: no console, no
// container loaded yet, an unreadable container whose copy failed, or a
// request still pending. A save asked for while one is pending is not
// lost: it is done as soon as the pending request is answered.
double ossafe_savedata_save();
// False when the container save was refused outright, so the changes will
// not reach storage by it: the container is over the console's size for
// it, or an unreadable container is kept unreplaced. A save started, or
// waiting for a pending request, is true; so is every desktop call.
bool ossafe_savedata_save_taken();
void ossafe_savedata_load();
void ossafe_savedata_load_old_check();
// The one handler of container replies. True when the event answered the
// pending request (other events and stray replies are left alone).
bool ossafe_savedata_reply(const engine::AsyncEvent& event);
// No container request is waiting for its reply.
bool ossafe_savedata_idle();
void ossafe_init();

// ---- console list lines of the chapter save file
// Appends the first `count` values as one line of text to write handle `handle`.
void scr_ds_list_write(double handle, const std::vector<engine::Value>& values, double count);
void scr_ds_list_write(double handle, const std::vector<double>& values, double count);
// The list on the current line (empty for an empty or unreadable line).
std::vector<engine::Value> scr_ds_list_read(double handle);

// ---- small routines of the layer
void ossafe_fill_rectangle(double x1, double y1, double x2, double y2);
void ossafe_game_end();

}  // namespace korvanith
