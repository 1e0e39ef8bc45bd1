/*
 * Decides which instances touch by comparing upright bounding rectangles in room coordinates
 * first, and reading mask pixels only where a mask is not a plain box. The mapping exists in both
 * directions: bounds carries mask corners into the room and solidAt carries a room point back into
 * the mask, so a change to origin, scale or rotation has to be made in both. The queries walk a
 * list from the world, pass over the excluded instance and those that take no part, and stop at
 * the first hit unless they build a list. No result is kept between calls, so each sees the
 * current position, angle and frame.
 */
#include "engine/collision/collision.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprites.hpp"

namespace engine {

namespace {
// Wraps the image index into the sprite's frames. With 4 frames, 5.7 gives 1, and -1 leaves a
// remainder of -1 that becomes 3. The frame count must not be zero, since the remainder divides by
// it.
int frameOf(const Instance& inst, const SpriteInfo& info) {
  int f = static_cast<int>(std::floor(inst.image_index));
  f %= info.frames;
  return f < 0 ? f + info.frames : f;
}
}  // namespace

Rect Collision::bounds(const Instance& inst, double x, double y) const {
  const SpriteIndex m = inst.maskSprite();
  if (!sprites_.valid(m)) return {};
  const SpriteInfo& s = sprites_.info(m);
  // The box's right and bottom are inclusive pixels, hence the + 1 to reach the half-open edge. A
  // negative scale swaps the edges: columns 0 to 15 with origin 8 and scale -1 give l = 8 and r =
  // -8, which the min and max below put back in order.
  const double l = (s.bboxLeft - s.xorigin) * inst.image_xscale;
  const double r = (s.bboxRight + 1 - s.xorigin) * inst.image_xscale;
  const double t = (s.bboxTop - s.yorigin) * inst.image_yscale;
  const double b = (s.bboxBottom + 1 - s.yorigin) * inst.image_yscale;
  if (inst.image_angle == 0) {
    return {x + std::min(l, r), y + std::min(t, b), x + std::max(l, r), y + std::max(t, b)};
  }
  const double c = dcos(inst.image_angle), sn = dsin(inst.image_angle);
  // Starts inside out so that the first corner sets all four sides. The result encloses the turned
  // mask and is larger than it, which is why needsPixels asks for pixels at any angle but 0.
  Rect out{1e300, 1e300, -1e300, -1e300};
  for (double cx : {l, r})
    for (double cy : {t, b}) {
      const double wx = cx * c + cy * sn, wy = -cx * sn + cy * c;
      out.left = std::min(out.left, x + wx);
      out.right = std::max(out.right, x + wx);
      out.top = std::min(out.top, y + wy);
      out.bottom = std::max(out.bottom, y + wy);
    }
  return out;
}

bool Collision::needsPixels(const Instance& inst) const {
  const SpriteIndex m = inst.maskSprite();
  if (!sprites_.valid(m)) return false;
  const SpriteInfo& s = sprites_.info(m);
  // A precise mask without stored masks counts as a plain box as long as it is not turned.
  return inst.image_angle != 0 || s.mask == MaskKind::Frame || (s.mask == MaskKind::Precise && !s.masks.empty());
}

bool Collision::unturnedFrame(const Instance& inst) const {
  const SpriteIndex m = inst.maskSprite();
  return inst.image_angle == 0 && sprites_.valid(m) && sprites_.info(m).mask == MaskKind::Frame;
}

// The hollow of an unturned frame mask at (x, y), in room pixels.
Rect Collision::hollow(const Instance& inst, double x, double y) const {
  // Reads the sprite without a validity check, so callers must have asked unturnedFrame first. The
  // edges are those of bounds, moved inwards by the border before scaling.
  const SpriteInfo& s = sprites_.info(inst.maskSprite());
  const double l = (s.bboxLeft + s.border - s.xorigin) * inst.image_xscale;
  const double r = (s.bboxRight + 1 - s.border - s.xorigin) * inst.image_xscale;
  const double t = (s.bboxTop + s.border - s.yorigin) * inst.image_yscale;
  const double b = (s.bboxBottom + 1 - s.border - s.yorigin) * inst.image_yscale;
  return {x + std::min(l, r), y + std::min(t, b), x + std::max(l, r), y + std::max(t, b)};
}

namespace {
// The first and last pixel centre inside [lo, hi); false when there is none.
bool centres(double lo, double hi, double& first, double& last) {
  // A centre exactly on lo counts and one exactly on hi does not, matching the half-open
  // rectangles. For [10.2, 12.5) the centres are 10.5 and 11.5; a sliver such as [10.6, 11.4)
  // holds none, giving first 11.5 and last 10.5.
  first = std::ceil(lo - 0.5) + 0.5;
  last = std::ceil(hi - 0.5) - 0.5;
  return first <= last;
}
}  // namespace

// Sampling a frame against a box finds a pixel of the band unless every pixel
// centre of their overlap lies in the hollow; this answers that without the
// walk over the pixels.
bool Collision::frameTouchesBox(const Rect& overlap, const Rect& hollow) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!centres(overlap.left, overlap.right, x0, x1) || !centres(overlap.top, overlap.bottom, y0, y1)) return false;
  if (hollow.empty()) return true;
  // The hollow is a rectangle, so testing the outermost centres settles all those between. With a
  // hollow from 2 to 14 on both axes, an overlap from 5 to 9 lies wholly inside and misses, while
  // one from 0 to 9 has a centre at 0.5 and touches.
  return !(x0 >= hollow.left && x1 < hollow.right && y0 >= hollow.top && y1 < hollow.bottom);
}

// Maps a world point into the mask's pixels and reads it.
bool Collision::solidAt(const Instance& inst, double ix, double iy, double wx, double wy) const {
  const SpriteIndex m = inst.maskSprite();
  // A zero scale would divide by zero below; such a mask has no area, so nothing in it is solid.
  if (!sprites_.valid(m) || inst.image_xscale == 0 || inst.image_yscale == 0) return false;
  const SpriteInfo& s = sprites_.info(m);
  double dx = wx - ix, dy = wy - iy;
  if (inst.image_angle != 0) {
    const double c = dcos(inst.image_angle), sn = dsin(inst.image_angle);
    // The reverse of the turn in bounds. At 90 degrees the mask offset (10, 0) lies at (0, -10) in
    // the room, and this brings it back to (10, 0).
    const double lx = dx * c - dy * sn, ly = dx * sn + dy * c;
    dx = lx;
    dy = ly;
  }
  const double px = dx / inst.image_xscale + s.xorigin, py = dy / inst.image_yscale + s.yorigin;
  // Rounds down before the cast, because a cast alone drops the fraction towards zero and would
  // read -0.3 as pixel 0 instead of -1.
  return s.solidAt(frameOf(inst, s), static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

// Goes from cheap to costly: bounds, then two plain boxes, then a frame against a box, and the
// pixel walk last. Only a is tested at a supposed position; b is taken where it stands.
bool Collision::overlaps(const Instance& a, double ax, double ay, const Instance& b) const {
  const Rect ra = bounds(a, ax, ay), rb = bounds(b);
  if (ra.empty() || rb.empty() || !ra.overlaps(rb)) return false;
  const bool pa = needsPixels(a), pb = needsPixels(b);
  if (!pa && !pb) return true;
  const double l = std::max(ra.left, rb.left), r = std::min(ra.right, rb.right);
  const double t = std::max(ra.top, rb.top), bt = std::min(ra.bottom, rb.bottom);
  if (!pb && unturnedFrame(a)) return frameTouchesBox({l, t, r, bt}, hollow(a, ax, ay));
  if (!pa && unturnedFrame(b)) return frameTouchesBox({l, t, r, bt}, hollow(b, b.x, b.y));
  // Sample the pixel centres of the overlap.
  for (double py = std::floor(t) + 0.5; py < bt; py += 1.0) {
    // Centres lie on the room's pixel grid, so the first may fall before the overlap: with t =
    // 10.7 the walk starts at 10.5, which is skipped.
    if (py < t) continue;
    for (double px = std::floor(l) + 0.5; px < r; px += 1.0) {
      if (px < l) continue;
      if (solidAt(a, ax, ay, px, py) && solidAt(b, b.x, b.y, px, py)) return true;
    }
  }
  return false;
}

bool Collision::containsPoint(const Instance& inst, double px, double py) const {
  if (!bounds(inst).contains(px, py)) return false;
  return !needsPixels(inst) || solidAt(inst, inst.x, inst.y, px, py);
}

namespace {
// Whether `other` can touch a mask with bounds `mine` at all: the first test
// of `overlaps`, made with the asker's bounds found once for a whole list.
bool mayTouch(const Collision& c, const Rect& mine, const Instance& other) {
  const Rect theirs = c.bounds(other);
  return !theirs.empty() && mine.overlaps(theirs);
}
}  // namespace

Instance* Collision::instancePlace(const Instance& self, double x, double y, ObjectId object) const {
  const Rect mine = bounds(self, x, y);
  // Without a mask, or with one scaled to nothing, self touches nothing, and the list need not be
  // walked.
  if (mine.empty()) return nullptr;
  for (Instance* other : world_.listOf(object))
    if (other != &self && other->takesPart() && mayTouch(*this, mine, *other) && overlaps(self, x, y, *other))
      return other;
  return nullptr;
}

std::vector<Instance*> Collision::instancePlaceList(const Instance& self, double x, double y,
                                                    ObjectId object) const {
  std::vector<Instance*> out;
  const Rect mine = bounds(self, x, y);
  if (mine.empty()) return out;
  for (Instance* other : world_.listOf(object))
    if (other != &self && other->takesPart() && mayTouch(*this, mine, *other) && overlaps(self, x, y, *other))
      out.push_back(other);
  return out;
}

bool Collision::placeFree(const Instance& self, double x, double y) const {
  const Rect mine = bounds(self, x, y);
  if (mine.empty()) return true;
  for (Instance* other : world_.all())
    if (other != &self && other->solid && other->takesPart() && mayTouch(*this, mine, *other) &&
        overlaps(self, x, y, *other))
      return false;
  return true;
}

// Unlike placeFree, this ignores the solid flag.
bool Collision::placeEmpty(const Instance& self, double x, double y) const {
  return instancePlace(self, x, y, objectId<Instance>()) == nullptr;
}

Instance* Collision::collisionPoint(double px, double py, ObjectId object, bool precise,
                                    const Instance* notme) const {
  for (Instance* o : world_.listOf(object)) {
    if (o == notme || !o->takesPart()) continue;
    if (!bounds(*o).contains(px, py)) continue;
    // The point is already inside the bounds here, so a plain box or an imprecise query needs no
    // further test.
    if (!precise || !needsPixels(*o) || solidAt(*o, o->x, o->y, px, py)) return o;
  }
  return nullptr;
}

Instance* Collision::collisionRectangle(double x1, double y1, double x2, double y2, ObjectId object,
                                        bool precise, const Instance* notme) const {
  // The rectangle's corners are inclusive pixels, as the game passes them.
  const Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
  for (Instance* o : world_.listOf(object)) {
    if (o == notme || !o->takesPart()) continue;
    const Rect rb = bounds(*o);
    if (rb.empty() || !rb.overlaps(box)) continue;
    if (!precise || !needsPixels(*o)) return o;
    const double l = std::max(box.left, rb.left), r = std::min(box.right, rb.right);
    const double t = std::max(box.top, rb.top), b = std::min(box.bottom, rb.bottom);
    for (double py = std::floor(t) + 0.5; py < b; py += 1.0)
      for (double px = std::floor(l) + 0.5; px < r; px += 1.0)
        if (px >= l && py >= t && solidAt(*o, o->x, o->y, px, py)) return o;
  }
  return nullptr;
}

Instance* Collision::collisionLine(double x1, double y1, double x2, double y2, ObjectId object, bool precise,
                                   const Instance* notme) const {
  const double len = pointDistance(x1, y1, x2, y2);
  // At least one step, so that a line of zero length does not divide by zero in the walk.
  const int steps = std::max(1, static_cast<int>(std::ceil(len)));
  for (Instance* o : world_.listOf(object)) {
    if (o == notme || !o->takesPart()) continue;
    const Rect rb = bounds(*o);
    if (rb.empty()) continue;
    // The added pixel keeps a level or upright line from having an empty box: a level line at y =
    // 20 covers 20 to 21 and so meets a mask whose top is 20.
    const Rect lineBox{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    if (!rb.overlaps(lineBox)) continue;
    // Walk the segment a pixel at a time.
    for (int i = 0; i <= steps; ++i) {
      const double px = x1 + (x2 - x1) * i / steps, py = y1 + (y2 - y1) * i / steps;
      // Applies to imprecise queries too: a slanted line whose box overlaps the mask's bounds
      // still misses if none of its points falls inside them.
      if (!rb.contains(px, py)) continue;
      if (!precise || !needsPixels(*o) || solidAt(*o, o->x, o->y, px, py)) return o;
    }
  }
  return nullptr;
}

Instance* Collision::collisionCircle(double cx, double cy, double r, ObjectId object, bool precise,
                                     const Instance* notme) const {
  for (Instance* o : world_.listOf(object)) {
    if (o == notme || !o->takesPart()) continue;
    const Rect rb = bounds(*o);
    if (rb.empty()) continue;
    // The nearest point of the bounds to the centre, or the centre itself when it is inside.
    // Squared distances avoid a root, and touching counts: with radius 5 around (0, 0), a corner
    // at (3, 4) gives 25 against 25 and stays in.
    const double nx = std::clamp(cx, rb.left, rb.right), ny = std::clamp(cy, rb.top, rb.bottom);
    if ((nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) > r * r) continue;
    if (!precise || !needsPixels(*o)) return o;
    const double l = std::max(cx - r, rb.left), rt = std::min(cx + r, rb.right);
    const double t = std::max(cy - r, rb.top), b = std::min(cy + r, rb.bottom);
    for (double py = std::floor(t) + 0.5; py < b; py += 1.0)
      for (double px = std::floor(l) + 0.5; px < rt; px += 1.0)
        if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r && solidAt(*o, o->x, o->y, px, py)) return o;
  }
  return nullptr;
}

}  // namespace engine
