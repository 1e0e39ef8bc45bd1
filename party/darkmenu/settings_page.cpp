// The settings page: the master volume, the controls screen, reduced
// effects, fullscreen or auto-run, auto-run or the console border, the
// return to the title, and back.
#include "dialogue/dialogue_common.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/border/screen_border.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/darkmenu/settings_rows.hpp"
#include "party/darkmenu/volume_steps.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

// Rows count from 0, so this makes seven; the drawing's kRows has to agree with it.
constexpr double kLastRow = 6;
constexpr double kFadeOverAll = -10000000;  // the return to the title's fade is in front of everything
constexpr double kTitleFadeSpeed = 0.05;
// Counted in calls of returnToTitle, with the fade created on call 1: the restart comes 49 calls
// later.
constexpr double kRestartFrame = 50;

// The border's labels as the key-configuration file stores them: the
// label of the language of the moment. The border's drawing reads them.
constexpr const char* kBorderLabelsEn[] = {"Dynamic", "Simple", "None"};
// Both lists must keep the same order, because prepareBorder translates a label by its place.
constexpr const char* kBorderLabelsJa[] = {"ダイナミック", "シンプル", "なし"};
// The place of "None" in both label lists; borderChoice switches the border off for it.
constexpr std::size_t kNoBorder = 2;

// Any value other than 0 becomes 0, so a flag holding something odd is back to 0 or 1 after one
// press.
void flip(double& setting) { setting = engine::req(setting, 0) ? 1 : 0; }

}  // namespace

// Has to run before the border row is drawn or changed, as it fills the options, the row's text
// and the selected place that those use.
void DarkMenu::prepareBorder() {
  GameState& g = global();
  const bool en = !japanese();
  border_text = scr_zq_get_lang_string("obj_darkcontroller_border");
  for (std::size_t i = 0; i < border_options.size(); ++i)
    border_options[i] = en ? kBorderLabelsEn[i] : kBorderLabelsJa[i];
  // A label stored in the other language: the same place in this one.
  for (std::size_t i = 0; i < border_options.size(); ++i) {
    // With "Simple" stored and Japanese now in use, place 1 matches and the stored label becomes
    // "シンプル". A label already in the present language is left alone.
    const std::string other = en ? kBorderLabelsJa[i] : kBorderLabelsEn[i];
    if (g.screen_border_id == other) g.screen_border_id = border_options[i];
  }
  // A label found in neither list selects place 0, while the stored label itself stays as it was.
  selected_border = 0;
  for (std::size_t i = 0; i < border_options.size(); ++i)
    if (g.screen_border_id == border_options[i]) selected_border = static_cast<double>(i);
}

// These are separate tests, not a chain: a row opened by settingsList can have its handler run in
// the same call. The button buffers set on opening keep that one press from also closing it.
void DarkMenu::settingsPage() {
  if (in(submenus::kSettingsList)) settingsList();
  if (in(submenus::kVolume)) volumeRow();
  if (in(submenus::kReturnToTitle)) returnToTitle();
  if (in(submenus::kControls)) controlsScreen();
  if (in(submenus::kBorder)) borderChoice();
}

void DarkMenu::settingsList() {
  GameState& g = global();
  double& row = coord(submenus::kSettingsList);
  // Cleared so that the first step in volumeRow counts it down to -1 and sounds at once.
  sndbuffer = 0;
  if (up_p() > 0.5 && engine::rlt(upbuffer, 0)) {
    movenoise = 1;
    // The row stops at the ends without wrapping round; the move sound is asked for even when it
    // cannot move.
    row = std::max(0.0, row - 1);
  }
  if (down_p() > 0.5 && engine::rlt(downbuffer, 0)) {
    movenoise = 1;
    row = std::min(kLastRow, row + 1);
  }
  bool leave = false;
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    upbuffer = downbuffer = onebuffer = self.twobuffer = 2;
    selectnoise = 1;
    // The meaning of a row depends on the platform; the drawing asks the same function, so the
    // label shown and the action agree.
    switch (settingsRow(row, g.is_console)) {
      case SettingsRow::Volume:
        // Must be loaded before volumeRow runs, since that writes the volume back from the step
        // count even when no direction is held.
        volume_steps = volumeStepsOf(g.flag[flags::kMasterVolume]);
        g.submenu = submenus::kVolume;
        break;
      case SettingsRow::Controls:
        coord(submenus::kControls) = 0;
        control_select_con = 0;
        control_flash_timer = 0;
        g.submenu = submenus::kControls;
        break;
      case SettingsRow::ReducedEffects:
        flip(g.flag[flags::kStillBoxCorners]);
        break;
      case SettingsRow::AutoRun:
        flip(g.flag[flags::kAutoRun]);
        break;
      case SettingsRow::Fullscreen:
        // This is a request that obj_time carries out; without such an object the press does
        // nothing but sound.
        if (obj_time* t = self.game().world().first<obj_time>()) t->fullscreen_toggle = 1;
        break;
      case SettingsRow::Border:
        if (g.disable_border) {
          // Takes back the sound asked for above, since a disabled border does not open.
          selectnoise = 0;
        } else {
          // Makes borderChoice apply the present border on its first pass, before a move is made.
          check_border = 1;
          border_select = 0;
          g.submenu = submenus::kBorder;
        }
        break;
      case SettingsRow::ReturnToTitle:
        g.submenu = submenus::kReturnToTitle;
        break;
      case SettingsRow::Back:
        leave = true;
        break;
    }
  } else if (button2_p() && engine::rlt(self.twobuffer, 0)) {
    cancelnoise = 1;
    leave = true;
  }
  if (leave) {
    // Confirming Back and cancelling both end here; the buffers keep the same press from acting in
    // the top row.
    onebuffer = self.twobuffer = 2;
    g.menuno = menuno::kTopRow;
    g.submenu = 0;
  }
}

void DarkMenu::volumeRow() {
  GameState& g = global();
  sndbuffer -= 1;
  const bool right = right_h() > 0.5, left = left_h() > 0.5;
  // Takes held directions, so the volume keeps moving for as long as one is down.
  volume_steps = stepVolume(volume_steps, right, left);
  g.flag[flags::kMasterVolume] = masterVolumeOf(volume_steps);
  if ((right || left) && engine::rlt(sndbuffer, 0)) {
    snd_play(menu_sounds::kVolumeTest);
    // From 2 the counter passes 1 and 0 before it is below 0 again, so a held direction sounds on
    // every third call.
    sndbuffer = 2;
    if (engine::Audio* audio = self.game().audio()) audio->setMasterGain(g.flag[flags::kMasterVolume]);
  }
  // Either button keeps the new volume: it is already in the flag, and there is no old value to go
  // back to.
  if ((button1_p() && engine::rlt(onebuffer, 0)) || (button2_p() && engine::rlt(self.twobuffer, 0))) {
    selectnoise = 1;
    onebuffer = self.twobuffer = 2;
    g.submenu = submenus::kSettingsList;
  }
}

void DarkMenu::borderChoice() {
  GameState& g = global();
  const double last = static_cast<double>(border_options.size() - 1);
  if (right_p() > 0.5 && engine::rlt(selected_border, last)) {
    selected_border += 1;
    check_border = 1;
  }
  if (left_p() > 0.5 && engine::rgt(selected_border, 0)) {
    selected_border -= 1;
    check_border = 1;
  }
  // The border is applied on opening and after a move, not on every call.
  if (engine::req(check_border, 1)) {
    const auto i = static_cast<std::size_t>(engine::clamp(engine::round(selected_border), 0, last));
    scr_enable_screen_border(i == kNoBorder ? 0 : 1);
    g.screen_border_id = border_options[i];
    check_border = 0;
  }
  // The choice goes to the slot once, on leaving, and the write comes before the save call. Cancel
  // keeps it as confirm does.
  if ((button1_p() && engine::rlt(onebuffer, 0)) || (button2_p() && engine::rlt(self.twobuffer, 0))) {
    onebuffer = self.twobuffer = 2;
    scr_write_slot_border(g.filechoice, g.screen_border_id);
    ossafe_savedata_save();
    g.submenu = submenus::kSettingsList;
  }
}

void DarkMenu::returnToTitle() {
  // This submenu has no cursor, so its coordinate serves as the frame counter; it must start at 0
  // for the fade to be created.
  double& frames = coord(submenus::kReturnToTitle);
  frames += 1;
  // True for a single call, so the sounds are freed and the fade is created once.
  if (engine::req(frames, 1)) {
    snd_free_all();
    auto* fade = self.game().world().create<obj_fadeout>(xx - 20, yy - 20);
    fade->x = xx - 20;
    fade->y = yy - 20;
    fade->depth = kFadeOverAll;
    fade->fadespeed = kTitleFadeSpeed;
  }
  if (engine::req(frames, kRestartFrame)) game_restart_true();
}

}  // namespace korvanith
