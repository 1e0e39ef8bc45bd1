#pragma once
// The settings page's seven rows, which differ by platform: desktop shows
// fullscreen then auto-run where consoles show auto-run then the border.
namespace korvanith {

enum class SettingsRow { Volume, Controls, ReducedEffects, Fullscreen, AutoRun, Border, ReturnToTitle, Back };

inline SettingsRow settingsRow(double row, bool console) {
  switch (static_cast<int>(row)) {
    case 0:
      return SettingsRow::Volume;
    case 1:
      return SettingsRow::Controls;
    case 2:
      return SettingsRow::ReducedEffects;
    case 3:
      return console ? SettingsRow::AutoRun : SettingsRow::Fullscreen;
    case 4:
      return console ? SettingsRow::Border : SettingsRow::AutoRun;
    case 5:
      return SettingsRow::ReturnToTitle;
    default:
      return SettingsRow::Back;
  }
}

}  // namespace korvanith
