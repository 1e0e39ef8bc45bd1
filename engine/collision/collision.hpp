#pragma once
// Collision tests between instance masks, shapes and points. A mask is the
// instance's mask sprite (or its drawn sprite), scaled, mirrored and rotated
// with the instance. Rectangle masks without rotation compare bounding boxes;
// every other case compares the solid pixels inside the overlap (an unturned
// frame mask against a box by the same rule, without the walk).
#include "engine/core/geometry.hpp"
#include "engine/object/world.hpp"

namespace engine {

class Sprites;

class Collision {
 public:
  Collision(World& world, Sprites& sprites) : world_(world), sprites_(sprites) {}

  // The instance's mask bounds if it stood at (x, y); empty without a mask.
  Rect bounds(const Instance& inst, double x, double y) const;
  Rect bounds(const Instance& inst) const { return bounds(inst, inst.x, inst.y); }
  bool overlaps(const Instance& a, double ax, double ay, const Instance& b) const;
  bool containsPoint(const Instance& inst, double px, double py) const;

  // Would `self` at (x, y) touch an instance of `object`?
  bool placeMeeting(const Instance& self, double x, double y, ObjectId object) const {
    return instancePlace(self, x, y, object) != nullptr;
  }
  Instance* instancePlace(const Instance& self, double x, double y, ObjectId object) const;
  // Every instance of `object` that `self` at (x, y) touches, in creation order.
  std::vector<Instance*> instancePlaceList(const Instance& self, double x, double y, ObjectId object) const;
  // True when `self` at (x, y) touches no solid instance.
  bool placeFree(const Instance& self, double x, double y) const;
  bool placeEmpty(const Instance& self, double x, double y) const;

  // The first instance of `object` (creation order) touching the shape;
  // `notme` leaves out one instance. With `precise` false, bounding boxes only.
  Instance* collisionPoint(double px, double py, ObjectId object, bool precise, const Instance* notme) const;
  Instance* collisionRectangle(double x1, double y1, double x2, double y2, ObjectId object, bool precise,
                               const Instance* notme) const;
  Instance* collisionLine(double x1, double y1, double x2, double y2, ObjectId object, bool precise,
                          const Instance* notme) const;
  Instance* collisionCircle(double cx, double cy, double r, ObjectId object, bool precise,
                            const Instance* notme) const;
  // The first instance of `object` whose mask holds the point.
  Instance* instancePosition(double px, double py, ObjectId object) const {
    return collisionPoint(px, py, object, true, nullptr);
  }

 private:
  bool needsPixels(const Instance& inst) const;
  bool unturnedFrame(const Instance& inst) const;
  Rect hollow(const Instance& inst, double x, double y) const;
  static bool frameTouchesBox(const Rect& overlap, const Rect& hollow);
  bool solidAt(const Instance& inst, double ix, double iy, double wx, double wy) const;

  World& world_;
  Sprites& sprites_;
};

}  // namespace engine
