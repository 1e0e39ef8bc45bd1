#pragma once
// The numbers that the battle's objects agree on: the two phase numbers, the
// commands, the head codes, the enemy user events and the hero states.
namespace korvanith {

// `myfight`, the party's side of the turn.
namespace myfight {
inline constexpr double kMenus = 0;
inline constexpr double kFightBars = 1;
inline constexpr double kAct = 3;
inline constexpr double kSpells = 4;
inline constexpr double kEnemies = -1;
inline constexpr double kVictory = 7;
inline constexpr double kHeld = 99;  // an enemy scripts the end of its battle
inline constexpr double kHeldLong = 999;
}  // namespace myfight

// `mnfight`, the enemies' side.
namespace mnfight {
inline constexpr double kPartySide = 0;
inline constexpr double kTalk = 1;
inline constexpr double kBullets = 2;
inline constexpr double kVictory = -1;
inline constexpr double kHeld = 99;  // an enemy holds the battle while it scripts the end
}  // namespace mnfight

// `charaction`, the command a member gave this turn.
namespace command {
inline constexpr double kNone = 0;
inline constexpr double kFight = 1;
inline constexpr double kSpell = 2;  // a spell or SPARE
inline constexpr double kItem = 4;
inline constexpr double kAct = 9;  // takes part in an ACT
inline constexpr double kDefend = 10;
inline constexpr double kSpare = 100;     // `charspecial` of SPARE
inline constexpr double kItemBase = 200;  // `charspecial` of ITEM: the item + 200
}  // namespace command

// `faceaction`, the head and pose a member shows.
namespace face {
inline constexpr double kNone = 0;
inline constexpr double kFight = 1;
inline constexpr double kSpell = 2;
inline constexpr double kItem = 3;
inline constexpr double kDefend = 4;
inline constexpr double kHurt = 5;
inline constexpr double kAct = 6;
inline constexpr double kAsleep = 9;
inline constexpr double kSpare = 10;
}  // namespace face

// The user events every enemy answers.
namespace enemyevent {
inline constexpr int kSpared = 10;
inline constexpr int kAfterDefeat = 11;
inline constexpr int kSetUp = 12;
}  // namespace enemyevent

// The states of a hero in battle.
namespace herostate {
inline constexpr double kIdle = 0;
inline constexpr double kAttack = 1;
inline constexpr double kCast = 2;
inline constexpr double kItem = 4;
inline constexpr double kAct = 6;
inline constexpr double kVictory = 7;
}  // namespace herostate

// `bmenuno`, the command menu that is open; each keeps its cursor in the
// row of `bmenucoord` of the same number.
namespace bmenu {
inline constexpr double kButtons = 0;
inline constexpr double kFightEnemy = 1;
inline constexpr double kSpells = 2;
inline constexpr double kSpellEnemy = 3;
inline constexpr double kItems = 4;
inline constexpr double kItemAlly = 7;
inline constexpr double kSpellAlly = 8;
inline constexpr double kActs = 9;
inline constexpr double kActEnemy = 11;
inline constexpr double kSpareEnemy = 12;
}  // namespace bmenu

// The five main buttons, as the cursor of `bmenucoord[0]` counts them.
namespace button {
inline constexpr double kFight = 0;
inline constexpr double kActOrMagic = 1;
inline constexpr double kItem = 2;
inline constexpr double kSpare = 3;
inline constexpr double kDefend = 4;
inline constexpr double kCount = 5;
}  // namespace button

// `charcond`, a member's condition.
inline constexpr double kCondAsleep = 5;

// The states of an enemy in battle.
namespace enemystate {
inline constexpr double kIdle = 0;
inline constexpr double kHurt = 3;
inline constexpr double kDodge = 4;
}  // namespace enemystate

// The enemy types that the heroes' rules single out.
inline constexpr double kTypeZaredFoe = 19;         // FIGHT damage on it is cut to 0.3
inline constexpr double kTypeVirer = 20;            // in slot 0, FIGHT gains less tension
inline constexpr double kEncounterZaredFight = 31;  // tired marks show, but no aqua and no glow

inline constexpr double kWholeParty = 3;  // a target of the whole party, or of every enemy
inline constexpr double kNoSlot = 3;      // `charturn` when no menu is open

// The colours of the three heroes (24-bit, blue in the high byte).
inline constexpr double kColourHero1 = 16776960;  // cyan
inline constexpr double kColourHero2 = 16711935;  // magenta
inline constexpr double kColourHero3 = 65280;     // green

}  // namespace korvanith
