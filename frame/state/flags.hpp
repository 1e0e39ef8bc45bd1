#pragma once
// Named indices into the game state's `flag` array, each with what it holds.
// The stored values stay the game's doubles; code reads and writes them by
// these names, and through `flagAt` wherever the index is computed (a table,
// a save file, a message), so an index outside the array is logged, never
// read.
#include <cstddef>

namespace korvanith {

namespace flags {

// ---- settings and options
inline constexpr std::size_t kTextUnskippable = 6;   // 1: text cannot be skipped
inline constexpr std::size_t kMenuDisabled = 7;      // 1: the field menu does not open
inline constexpr std::size_t kStillBoxCorners = 8;   // not 0: the dark box's corners stay still
inline constexpr std::size_t kBattleSong = 9;        // 1: the battle controller starts `batmusic`
inline constexpr std::size_t kAutoMash = 10;         // 1: the menu button fast-forwards text
inline constexpr std::size_t kAutoRun = 11;          // 1: running is the default, cancel walks
inline constexpr std::size_t kShakeOff = 12;         // 1: screen shake is off
inline constexpr std::size_t kLaneButtons = 13;      // 1: a button per timing lane
inline constexpr std::size_t kKeepBattleCursor = 14; // 1: the battle cursor is kept between turns
inline constexpr std::size_t kSoundVolume = 15;      // effects volume, 1 at a new game
inline constexpr std::size_t kMusicVolume = 16;      // music volume, 0.85 at a new game
inline constexpr std::size_t kMasterVolume = 17;     // master volume, 0.6 at a new game

// ---- signals between the text and the scenes
inline constexpr std::size_t kTextMood = 20;         // the digit of the writer's last "\M" code
inline constexpr std::size_t kPortraitSet1 = 29;     // 1: character 1's second portrait set
inline constexpr std::size_t kPortraitSet2 = 30;     // character 2's portrait set (0, 1 hooded, 2 third)
inline constexpr std::size_t kFootstepsMuted = 31;   // 1: no footstep sounds
inline constexpr std::size_t kNoItemComments = 32;   // 1: the heroes make no remarks on items in the menu
inline constexpr std::size_t kChoiceFrames = 33;     // frames the last many-way choice box was open

// ---- battles
inline constexpr std::size_t kLastBattleOutcome = 50;  // 1 violent, 2 spared, 3 pacified
inline constexpr std::size_t kEnemyFateBase = 51;      // 51 + slot: 1 killed, 2 spared, 3 pacified, 4 scripted, 5 auto
inline constexpr std::size_t kKills = 40;              // enemies killed, counted by their departures
inline constexpr std::size_t kSpares = 41;             // enemies spared
inline constexpr std::size_t kPacifies = 42;           // enemies pacified
inline constexpr std::size_t kAutoKills = 43;          // enemies killed by the automatic hero
inline constexpr std::size_t kFieldEnemiesBeaten = 500;  // enemies beaten in the first field room

// ---- ranges
inline constexpr std::size_t kTreasureFirst = 100;   // treasure taken: 100 .. 117
inline constexpr std::size_t kTreasureLast = 117;
inline constexpr std::size_t kStoryFirst = 200;      // story switches: 200 .. 296
inline constexpr std::size_t kStoryLast = 296;
inline constexpr std::size_t kIntroFirst = 900;      // the intro's answers: 900 .. 912
inline constexpr std::size_t kIntroLast = 912;
inline constexpr std::size_t kTrophyFirst = 932;     // trophy counters: 932 .. 939
inline constexpr std::size_t kTrophyLast = 939;

// ---- the party's uses that count up
inline constexpr std::size_t kPhoneHomeCalled = 268;   // 1: home was called from the house
inline constexpr std::size_t kLateHomeCalls = 272;     // calls home that reached the late-story branch
                                                       // (the lobby's evening call counts as one)
inline constexpr std::size_t kSecondContactName = 274; // 2 or more: the second contact has told its other name
// (280 and 281 count the uses of key item 13 and light item 11: their
// tables name them, data/tables/keyitems.txt and litems.txt.)

// ---- what the light world's scenes write
inline constexpr std::size_t kRanInTheLobby =
    200;  // 1: Dava ran after Zared through the lobby (saved, read by nothing)

// ---- what the dark-world menu reads and writes
inline constexpr std::size_t kGiftTossed = 207;  // Ziriru's gift thrown away from the menu: 0 never, 1 once, 2 more
inline constexpr std::size_t kDavaThirdDescription =
    252;  // a story switch: 1 gives Dava's power page its third description

// ---- what the prison's scenes read
inline constexpr std::size_t kCellReadings = 231;  // readings in the cells; from 3 Ziriru's next talk starts the escape

// ---- what the bosses hand back to the story
inline constexpr std::size_t kKingLeft = 247;        // 1: the King's battle ran out and he left by himself
inline constexpr std::size_t kHatSceneShown = 248;   // 1: the party saw Ziriru's hat on the King's roof
inline constexpr std::size_t kForestEarBlock = 249;  // 1: the forest duo fight ended with Dadodi's ears covered

// ---- the forest after the robot: the fight against the pair and Dadodi's walk
inline constexpr std::size_t kDadodiWalk = 229;  // 1 met (or fought) after the robot; 3 .. 12 the walk's stops passed
inline constexpr std::size_t kDuoTries = 250;    // battles against Zared and Dadodi begun so far

// ---- what the numbered messages 285 to 601 read and write
inline constexpr std::size_t kShackleTaken = 105;      // 1: the prison shackle was taken
inline constexpr std::size_t kPrisonBedUsed = 106;     // 1: Dava rested on the prison bed
inline constexpr std::size_t kRazaraTalk = 243;        // 1 forgiven, 2 given Honey Milk, 3 nothing to forgive
inline constexpr std::size_t kTopChefTraded = 253;     // 1: the top chef's trade is done
inline constexpr std::size_t kFlowerStory = 262;       // the flower shop's gift: 3 handed to Dorodo
inline constexpr std::size_t kRezoreTalked = 269;      // 1: Rezore has talked with Dava in the alley
inline constexpr std::size_t kFlowerShopX = 264;       // Dava's x, kept from one floor of the shop to the other
inline constexpr std::size_t kTownSouthTalked = 270;   // 1: the south street's character talked
inline constexpr std::size_t kMascotTalked = 271;      // 2: the mascot talked without the costume's head
inline constexpr std::size_t kSquareTalked = 273;      // the square's character: 1 talked, 2 called after
inline constexpr std::size_t kSecondContactAnswer = 275;  // the answer on the first call to the second contact
inline constexpr std::size_t kNorthStreetTalked = 276;    // Riduvo in the north street: 1 talked, 2 asked about
inline constexpr std::size_t kDiamondKills = 520;      // diamond enemies killed
inline constexpr std::size_t kDiamondAutoKills = 523;  // of those, killed by Zared fighting on her own
inline constexpr std::size_t kVisitorAnswered = 910;   // 1: the rare room was visited, 2: its visitor has answered

// ---- the regular enemies of the clubs, the zirers and the small checkers
inline constexpr std::size_t kHeartKills = 521;          // heart enemies killed
inline constexpr std::size_t kClubsKills = 522;          // clubs enemies killed
inline constexpr std::size_t kHeartAutoKills = 524;      // of the heart enemies, killed by Zared on her own
inline constexpr std::size_t kHeadZirerZaredActs = 504;  // Zared's acts against head zirers, across battles
inline constexpr std::size_t kSmallCheckersEnding =
    211;                                               // 1 Zared struck it, 2 it left spared, 3 Dava or Ziriru hit it
inline constexpr std::size_t kPuzzleMasterPaid = 215;  // 1: the puzzle master with the wall has been paid and gone

// ---- the area music and the chests
inline constexpr std::size_t kFieldLogoShown = 209;  // 1: the field's title logo has been shown
inline constexpr std::size_t kChestsOpened = 939;    // chests emptied, counted for their trophy

// ---- story switches that doors read
inline constexpr std::size_t kElevatorStop = 239;    // where the castle's elevators stand: 0 .. 3
inline constexpr std::size_t kDarkEyesOpen = 201;    // 1: the dark-eye puzzle of the cliffs is solved

// ---- the shops
inline constexpr std::size_t kShopKeeperGift = 115;  // 1: the field shop's keeper has given key item 4

// ---- what the saves and the save points read
inline constexpr std::size_t kPairName = 214;          // the pair's name chosen in the field: 0 default, 1 .. 3
inline constexpr std::size_t kOptionalBoss = 241;      // the optional boss behind the locked prison door: 1 door asked at,
                                                       // 5 door opened, 6 boss brought to 0 HP, 7 ended another way
inline constexpr std::size_t kRoomIdsConverted = 279;  // 1: a save's old-format room no longer gets 281 added
inline constexpr std::size_t kIntroInJapanese = 912;   // 1: the intro was played in Japanese

// ---- the room puzzles and the forest maze
inline constexpr std::size_t kBoxPuzzleBegun = 212;     // 1: the box puzzle of the field has begun
inline constexpr std::size_t kTrefoilSpikesDown = 234;  // 1: the trefoil's spikes are down
inline constexpr std::size_t kFallenTree = 237;         // 1: the dark way's tree blocker was knocked over
inline constexpr std::size_t kTrefoilTalked = 236;      // 1: the trefoil room's character was talked to
inline constexpr std::size_t kBakeSaleOver = 238;       // 1: Dadodi and Zared have sold their cakes and run off
inline constexpr std::size_t kTrefoilLockOpen = 290;    // 1: the lock before the trefoil is open
inline constexpr std::size_t kMazeProgress = 291;       // the maze's pass: 0 .. 3 first room, 5 .. 8 second
inline constexpr std::size_t kMazeWrongExits = 292;     // wrong maze exits since the last right one
inline constexpr std::size_t kMazeDeadEndSeen = 293;    // visits of the maze's first dead end
inline constexpr std::size_t kMazeDeadEnd2Seen = 294;   // visits of the maze's second dead end

// ---- what the talks of the messages 0 to 270 leave behind
inline constexpr std::size_t kDarkPebbleTaken = 100;   // 1: the glittering pebble of room_dark3a taken
inline constexpr std::size_t kCandyTreeField = 101;    // candies taken from the tree of room_field2A (2: bare)
inline constexpr std::size_t kCandyTreePuzzle = 102;   // candies taken from the tree of room_field_puzzle1 (2: bare)
inline constexpr std::size_t kCrackedTartTaken = 103;  // 1: the cracked tart of room_field_topchef taken
inline constexpr std::size_t kLegendSkipped = 203;     // 1: the hooded stranger's legend was skipped
inline constexpr std::size_t kPuzzlePiecePaid = 215;   // 1: the puzzle-piece character was paid to step aside
inline constexpr std::size_t kPuzzlePieceMoved = 251;  // 1: that character waits at the forest's save point
inline constexpr std::size_t kBarberDonation = 216;    // 1: the gold for the puzzle pieces' barber was given
inline constexpr std::size_t kForestPairTalk = 232;    // 1: the talk with the pair in room_forest_area1 heard
inline constexpr std::size_t kZoviVisit = 255;         // 1: Riduvo visited Zovi; 2: Dava talked with him too
inline constexpr std::size_t kSandWriting = 257;       // 1: Dava wrote in the sand at the beach
inline constexpr std::size_t kBulbMeeting = 258;       // the bulb: 1 met, 2 parted as friends, 3 turned away
inline constexpr std::size_t kBulbCallsDava = 259;     // what the bulb calls Dava: 1 friend, 2 stranger
inline constexpr std::size_t kBulbName = 260;          // the bulb's name, 1 .. 3; 4: refused a name
// One flag shared by the light menu and the flower shop: throwing light item 8
// away sets 1, so the shop's stand shows empty; 2 once the shell is back on it.
inline constexpr std::size_t kShellStand = 263;
inline constexpr std::size_t kZovovTalked = 265;       // 1: Zovov has talked with Dava once

// ---- the card castle's floors and Durer's trap rooms
inline constexpr std::size_t kFirstTrapSolved =
    217;  // 1: Durer's first trap room solved; opens the second floor's gate
inline constexpr std::size_t kSecondTrapSolved =
    218;  // 1: Durer's second trap room solved; opens the fourth floor's gate
inline constexpr std::size_t kFifthFloorReached =
    240;  // 1: the fifth floor was entered; the first floor's wall is gone
inline constexpr std::size_t kOptionalBossReward =
    242;  // the optional boss's reward waiting in the chest: 1 weapon, 2 armour
inline constexpr std::size_t kOptionalBossKeyWaits = 264;  // 1: the optional boss's key item waits in the chest
inline constexpr std::size_t kPaintingChest = 245;         // 1: the fourth floor's paintings brought out their chest

// ---- the road from the dark world's first room to the field
inline constexpr std::size_t kZaredParting =
    202;  // how Dava left the dust pile: 2 back left, 1 on at once, 0 on slowly
inline constexpr std::size_t kPracticeEnding =
    205;  // how the practice battle ended: 1 acts, 4 hits, 5 defends, 6 misses
inline constexpr std::size_t kRunningHintDone = 206;  // 1: Ziriru's running hint is done (heard or not needed)
inline constexpr std::size_t kPracticeGiftKept =
    208;  // 1: Ziriru still holds his gift, for a visit with room in the items

// ---- the robot built in the forest: its three parts (-1 none, else 0 .. 3)
// and their colours (0 .. 31, hue index x 8), and the builder's scene done
inline constexpr std::size_t kRobotWeapon = 220;
inline constexpr std::size_t kRobotBody = 221;
inline constexpr std::size_t kRobotFeet = 222;
inline constexpr std::size_t kRobotWeaponColour = 223;
inline constexpr std::size_t kRobotBodyColour = 224;
inline constexpr std::size_t kRobotFeetColour = 225;
inline constexpr std::size_t kRobotSceneDone = 226;  // 1: the robot scene is over; the bush stays open

}  // namespace flags

namespace tempflags {
inline constexpr std::size_t kGameOverRetries = 3;    // times the player went on after a game over in this run
inline constexpr std::size_t kKingBattleTried = 8;    // 1: the King's battle has begun once in this run
inline constexpr std::size_t kLostTheForestDuo = 9;   // 1: the fight against Zared and Dadodi was lost
inline constexpr std::size_t kChapterCompleted = 10;  // 1: a completed chapter's save exists
}  // namespace tempflags

// The cell `flag[index]`. An index that is not a whole number inside the
// array is logged once and reaches a scratch cell instead (reads 0), so a
// bad table row or save value changes nothing else.
double& flagAt(double index);

}  // namespace korvanith
