#pragma once
// Directions in degrees, counter-clockwise, with y growing downwards.
#include <cmath>

namespace engine {

inline constexpr double kPi = 3.14159265358979323846;

inline double degToRad(double d) { return d * kPi / 180.0; }
inline double radToDeg(double r) { return r * 180.0 / kPi; }
inline double dcos(double d) { return std::cos(degToRad(d)); }
inline double dsin(double d) { return std::sin(degToRad(d)); }

inline double lengthdirX(double len, double dir) { return len * dcos(dir); }
inline double lengthdirY(double len, double dir) { return -len * dsin(dir); }

inline double pointDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
// 0 to the right, 90 up the screen.
inline double pointDirection(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0.0;
  double d = radToDeg(std::atan2(y1 - y2, x2 - x1));
  return d < 0 ? d + 360.0 : d;
}
// The signed smallest turn from `src` to `dest`, in -180..180.
inline double angleDifference(double dest, double src) {
  double d = std::fmod(dest - src, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}
inline double wrapDegrees(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360.0 : d;
}

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;  // half-open: [left, right) x [top, bottom)
  bool empty() const { return right <= left || bottom <= top; }
  bool overlaps(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool contains(double px, double py) const { return px >= left && px < right && py >= top && py < bottom; }
};

}  // namespace engine
