/*
 * Holds small helpers for the King's chains and bullets: making and removing links, finding the
 * box, keeping a history of values and setting bullet defaults.
 */
#include "bosses/king/chain_links.hpp"

#include "bosses/king/king_bosses.hpp"
#include "engine/game.hpp"

namespace korvanith {

engine::Instance* leaveLink(double x, double y, double angle, uint32_t colour) {
  auto* link = engine::Game::current().world().create<obj_chainpiece>(x, y);
  link->image_angle = angle;
  link->image_blend = colour;
  return link;
}

engine::Instance* chainBox() { return engine::Game::current().world().first<obj_nonsolid_growtangle>(); }

// Shifts from the back so that no entry is overwritten before it is copied: pushing 6 onto 5, 5,
// 4, 3 gives 6, 6, 5, 4.
void pushHistory(std::vector<double>& history, double present) {
  for (std::size_t k = history.size() - 1; k >= 2; --k) history[k] = history[k - 1];
  if (history.size() > 1) history[1] = present;
  if (!history.empty()) history[0] = present;
}

void setKingBulletDefaults(obj_bulletparent& bullet, double grazepoints) {
  bullet.damage = 50;
  bullet.target = 0;
  bullet.grazepoints = grazepoints;
  bullet.timepoints = 0;
  bullet.inv = 60;
}

void removeLinks(std::vector<engine::InstanceId>& links) {
  engine::World& world = engine::Game::current().world();
  // Links are held by id, so one that was destroyed elsewhere is skipped.
  for (engine::InstanceId id : links)
    if (engine::Instance* link = world.find(id)) link->destroy();
  links.clear();
}

}  // namespace korvanith
