#pragma once
// The mapping of room coordinates onto the picture: the view rectangle (room
// pixels) is stretched onto the port rectangle (picture pixels).
#include <cmath>

namespace engine {

struct ViewTransform {
  double sx = 1.0, sy = 1.0;  // picture pixels per room pixel
  double tx = 0.0, ty = 0.0;  // picture position of room (0, 0)

  static ViewTransform fromRects(double viewX, double viewY, double viewW, double viewH, double portX, double portY,
                                 double portW, double portH) {
    ViewTransform t;
    // A degenerate view would divide by zero; it shows the port at scale 1.
    t.sx = viewW != 0.0 ? portW / viewW : 1.0;
    t.sy = viewH != 0.0 ? portH / viewH : 1.0;
    t.tx = portX - viewX * t.sx;
    t.ty = portY - viewY * t.sy;
    return t;
  }

  double x(double roomX) const { return tx + roomX * sx; }
  double y(double roomY) const { return ty + roomY * sy; }
  // Rotation keeps its angle only where both axes scale alike.
  bool uniform() const { return std::fabs(sx - sy) < 1e-9; }
};

}  // namespace engine
