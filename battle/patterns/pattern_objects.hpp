#pragma once
// The objects of the regular enemies and the bosses that the patterns make
// or reach, by name (they belong to higher layers). Each bullet is an
// `obj_bulletparent` kind, so that the end of the bullet phase removes it and
// the patterns hand it the attack's values directly; the fields named here
// the patterns set through the object's field walk, so each object shows
// them there. A build without one of them logs it once and the pattern
// makes nothing of it.
namespace korvanith::patterns::objects {

// ---- the regular enemies' bullets
inline constexpr const char* kDiamondMaker = "obj_dbullet_maker";
inline constexpr const char* kVerticalDiamond = "obj_dbullet_vert";  // type
inline constexpr const char* kClub = "obj_clubsbullet";
inline constexpr const char* kDarkClub = "obj_clubsbullet_dark";      // type
inline constexpr const char* kFallingBlock = "obj_blockbullet_fall";  // xpos, halt, con
inline constexpr const char* kRabbit = "obj_rabbitbullet";
inline constexpr const char* kCarrotThrower = "obj_carrotthrower";
inline constexpr const char* kHeartShaper = "obj_heartshaper";        // maxradius, type, thisx, thisy
inline constexpr const char* kPuzzlePiece = "obj_puzzlebullet";       // side, timer, virer

// ---- the bosses' bullets and figures
inline constexpr const char* kSkyChain = "obj_skychain";
inline constexpr const char* kAxe = "obj_axebullet";
inline constexpr const char* kSuitBomb = "obj_suitbomb";              // type
inline constexpr const char* kCarouselHorse = "obj_carouselbullet";   // siner, vsin, sinspeed, altmode
inline constexpr const char* kSpadeRing = "obj_spadering";            // maxspade, grav, side
inline constexpr const char* kTeleport = "obj_virer_teleport";        // type
inline constexpr const char* kCentreScythe = "obj_centerscythe";
inline constexpr const char* kBigScythe = "obj_bigscythe";            // type, anglespeed
inline constexpr const char* kLaserScythe = "obj_laserscythe";        // spin (0: the giant one does not spin)
inline constexpr const char* kZared = "obj_zaredenemy";
inline constexpr const char* kDadodiOnBike = "obj_dadodiboss3";        // idlesprite, as a sprite number

}  // namespace korvanith::patterns::objects
