/*
 * Looks up the builder's texts by key at each call and keeps none of them, so a change of language
 * shows the next time a text is asked for. Labels are chosen by row, while part names and
 * descriptions come from tables laid out row by row and read through one bounds-checked helper.
 */
#include "story/field/robot/builder_texts.hpp"

#include <array>

#include "frame/language/localization.hpp"
#include "story/field/robot/robot_record.hpp"

namespace korvanith::robot {
namespace {

// A row or option out of range gives an empty string, not a read past the table. The index counts
// whole rows first: with four options to a row, row 1 option 2 is entry 6, whose key ends in 1_2.
std::string pick(const std::array<std::string, 12>& texts, int row, int option) {
  if (row < 0 || row >= kRows || option < 0 || option >= kOptions) return {};
  return texts[static_cast<std::size_t>(row * kOptions + option)];
}

}  // namespace

std::string introLine(int line) {
  return line == 0 ? scr_zq_get_lang_string("obj_zuvivocontroller_intro_0")
                   : scr_zq_get_lang_string("obj_zuvivocontroller_intro_1");
}

// Any row other than the weapon's and the body's gets the last label; there is no range check, and
// the same goes for colourLabel().
std::string rowLabel(int row) {
  if (row == kWeaponRow) return scr_zq_get_lang_string("obj_zuvivocontroller_row_0");
  if (row == kBodyRow) return scr_zq_get_lang_string("obj_zuvivocontroller_row_1");
  return scr_zq_get_lang_string("obj_zuvivocontroller_row_2");
}

std::string colourLabel(int row) {
  if (row == kWeaponRow) return scr_zq_get_lang_string("obj_zuvivocontroller_colour_0");
  if (row == kBodyRow) return scr_zq_get_lang_string("obj_zuvivocontroller_colour_1");
  return scr_zq_get_lang_string("obj_zuvivocontroller_colour_2");
}

std::string finishLabel() { return scr_zq_get_lang_string("obj_zuvivocontroller_finish"); }
// Stands in a row's label while its record is below 0, since partName() would return an empty
// string there.
std::string noPartText() { return scr_zq_get_lang_string("obj_zuvivocontroller_none"); }

// The keys must stay in row order, four to a row, because pick() finds them by position. All
// twelve are looked up on each call, though one is returned.
std::string partName(int row, int option) {
  const std::array<std::string, 12> texts = {
      scr_zq_get_lang_string("obj_zuvivocontroller_part_0_0"), scr_zq_get_lang_string("obj_zuvivocontroller_part_0_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_part_0_2"), scr_zq_get_lang_string("obj_zuvivocontroller_part_0_3"),
      scr_zq_get_lang_string("obj_zuvivocontroller_part_1_0"), scr_zq_get_lang_string("obj_zuvivocontroller_part_1_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_part_1_2"), scr_zq_get_lang_string("obj_zuvivocontroller_part_1_3"),
      scr_zq_get_lang_string("obj_zuvivocontroller_part_2_0"), scr_zq_get_lang_string("obj_zuvivocontroller_part_2_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_part_2_2"), scr_zq_get_lang_string("obj_zuvivocontroller_part_2_3"),
  };
  return pick(texts, row, option);
}

// Same layout as partName(), so one row and option pair gives a part's name and its description.
std::string partDescription(int row, int option) {
  const std::array<std::string, 12> texts = {
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_0_0"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_0_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_0_2"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_0_3"),
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_1_0"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_1_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_1_2"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_1_3"),
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_2_0"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_2_1"),
      scr_zq_get_lang_string("obj_zuvivocontroller_desc_2_2"), scr_zq_get_lang_string("obj_zuvivocontroller_desc_2_3"),
  };
  return pick(texts, row, option);
}

std::string question(bool allOptionsThree) {
  return allOptionsThree ? scr_zq_get_lang_string("obj_zuvivocontroller_question_nothing")
                         : scr_zq_get_lang_string("obj_zuvivocontroller_question");
}

// Answer 0 must remain yes: confirmation() treats `endcoord` 0 as agreement.
std::string answerText(int answer) {
  return answer == 0 ? scr_zq_get_lang_string("obj_zuvivocontroller_yes")
                     : scr_zq_get_lang_string("obj_zuvivocontroller_no");
}

}  // namespace korvanith::robot
