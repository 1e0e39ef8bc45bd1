#pragma once
// What a regular enemy is made of besides its acts: its looks, its attack
// (the patterns it picks from and how long the bullet phase lasts), its kill
// counters, and its lines by role. The numbers are data/enemies/
// regular_enemies.txt and the lines data/enemies/enemy_lines.txt, both read
// with the other data tables; an enemy finds its row by its object's name.
#include <map>
#include <string>
#include <vector>

namespace korvanith {

struct EnemyLines {
  std::vector<std::string> talk;        // its bubble's lines, one at random
  std::vector<std::string> flavour;     // the panel's lines, one at random
  std::string tired, lowhp, spareable;  // the panel's lines that outrank them
  std::string remark;                   // the grey remark once it is TIRED
  std::string farewell;                 // its bubble as it leaves by itself
  std::string check;                    // the check act's page
  std::map<int, std::string> answers;   // by `acting`: the talk that answers that act
};

struct EnemyProfile {
  int line = 0;
  std::string object;
  std::string idle, hurt, spared;           // sprite names
  std::vector<double> patterns;             // the attack picks one, with equal odds
  double length = 140;                      // frames of the bullet phase from the attack on
  double killflag = -1, autokillflag = -1;  // flag cells raised by kills; -1 none
  EnemyLines lines;
};

// The profile of an enemy object, or null (logged by the caller).
const EnemyProfile* enemyProfile(const std::string& object);
// Every language key the loaded profiles name, for the language checks.
std::vector<std::string> enemyProfileTextKeys();

}  // namespace korvanith
