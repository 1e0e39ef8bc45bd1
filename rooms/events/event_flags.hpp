#pragma once
// The flags, story thresholds and voices that the room events read and
// write, by name.
#include <cstddef>

namespace korvanith::room_events {

inline constexpr std::size_t kMeadowTalkFlag = 210;  // 1: Dadodi's meadow talk takes its first form; 2 the other heard
inline constexpr std::size_t kHomeVisits = 277;      // arrivals home by the front door at the chapter's end

inline constexpr double kMeadowTalkPlot = 34;
inline constexpr double kRestRoomTalkPlot = 85;
inline constexpr double kHomeAtTheEndPlot = 250;
inline constexpr double kKingBeatenPlot = 240;
inline constexpr double kFountainTalkPlot = 241;
inline constexpr double kFountainOpenPlot = 244;

inline constexpr double kDoorOpenedBefore = 5;  // flag 241
inline constexpr double kBossOver = 6;          // flag 241

// Text styles with their portraits.
inline constexpr double kZaredStyle = 30, kZaredFace = 1;
inline constexpr double kZiriruStyle = 31, kZiriruFace = 2;
inline constexpr double kDadodiStyle = 32, kDadodiFace = 5;
inline constexpr double kHouseStyle = 7, kHouseFace = 4;
inline constexpr double kNarratorStyle = 6, kNoFace = 0;

inline constexpr int kStepAlarm = 4;

}  // namespace korvanith::room_events
