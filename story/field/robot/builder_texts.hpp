#pragma once
// The robot builder's texts, each fetched by its key in the active language.
#include <string>

namespace korvanith::robot {

std::string introLine(int line);  // 0, 1
std::string rowLabel(int row);    // "Arm: " ...
std::string colourLabel(int row);
std::string finishLabel();
std::string noPartText();
std::string partName(int row, int option);
std::string partDescription(int row, int option);
std::string question(bool allOptionsThree);  // the second question for the robot of nothing
std::string answerText(int answer);          // 0 yes, 1 no

}  // namespace korvanith::robot
