/*
 * Draws basic shapes through the running game's graphics, moved by one pixel on PlayStation. The
 * scripts fetch the graphics and the offset afresh on each call, and draw nothing when there are
 * no graphics. Several scripts only forward to a more general one, and the offset is added once,
 * by the script that makes the engine call. Rectangles differ from the other shapes in that only
 * their second corner moves.
 */
#include "frame/border/shape_wrappers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

// Fetched for each call and not kept, so a script run outside a game finds null instead of a stale
// pointer.
engine::Graphics* gfx() {
  return engine::Game::hasCurrent() ? engine::Game::current().graphics() : nullptr;
}

// Fills a triangle with its tip at (x2, y2). (ux, uy) is the line's direction at length 1, (bx,
// by) the middle of the base, s back from the tip, and the base corners lie s / 3 to either side.
// A line from (0, 0) to (10, 0) with size 6 has its base middle at (4, 0) and corners at (4, 2)
// and (4, -2).
void arrowHead(engine::Graphics& g, double x1, double y1, double x2, double y2, double size) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  // A line without length has no direction, and the divisions below would give NaN.
  if (len <= 0) return;
  const double s = std::min(size, len);
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double bx = x2 - ux * s, by = y2 - uy * s;
  g.drawTriangle(x2, y2, bx - uy * s / 3, by + ux * s / 3, bx + uy * s / 3, by - ux * s / 3, false);
}

}  // namespace

// The platform is asked only while a game is running; outside one the offset is 0.
double shape_pixel_offset() { return engine::Game::hasCurrent() && is_playstation() ? 1.0 : 0.0; }

// The first corner stays and the second moves, so on PlayStation (10, 10, 20, 20) becomes (10, 10,
// 21, 21). Plain and coloured rectangles both take their corners from here, so equal arguments
// cover the same area.
ShapeCorners d_rectangle_corners(double x1, double y1, double x2, double y2) {
  const double o = shape_pixel_offset();
  return {x1, y1, x2 + o, y2 + o};
}

// The head gets end points that already carry the offset, so it lines up with the shaft; arrowHead
// must not add it again. With equal end points the line call is still made, but no head follows.
void d_arrow(double x1, double y1, double x2, double y2, double size) {
  engine::Graphics* g = gfx();
  if (!g) return;
  const double o = shape_pixel_offset();
  g->drawLine(x1 + o, y1 + o, x2 + o, y2 + o);
  arrowHead(*g, x1 + o, y1 + o, x2 + o, y2 + o, size);
}

// The offset moves the centre and leaves the radius alone.
void d_circle(double x, double y, double r, bool outline) {
  if (engine::Graphics* g = gfx()) g->drawCircle(x + shape_pixel_offset(), y + shape_pixel_offset(), r, outline);
}
void d_circle_color(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawCircleColour(x + o, y + o, r, c1, c2, outline);
}
void d_circle_colour(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline) {
  d_circle_color(x, y, r, c1, c2, outline);
}

// Both corners take the offset, so the ellipse moves without growing, unlike a rectangle.
void d_ellipse(double x1, double y1, double x2, double y2, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawEllipse(x1 + o, y1 + o, x2 + o, y2 + o, outline);
}
void d_ellipse_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawEllipseColour(x1 + o, y1 + o, x2 + o, y2 + o, c1, c2, outline);
}
void d_ellipse_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline) {
  d_ellipse_color(x1, y1, x2, y2, c1, c2, outline);
}

// Hands the coordinates on as they came, because d_line_width adds the offset; adding it here too
// would move the line by two pixels on PlayStation.
void d_line(double x1, double y1, double x2, double y2) { d_line_width(x1, y1, x2, y2, 1); }
void d_line_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2) {
  d_line_width_color(x1, y1, x2, y2, 1, c1, c2);
}
// Goes straight to the width form with the same arguments as d_line_color, so a change to one of
// the two must be repeated in the other.
void d_line_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2) {
  d_line_width_color(x1, y1, x2, y2, 1, c1, c2);
}
// The width goes through as given; only the end points take the offset.
void d_line_width(double x1, double y1, double x2, double y2, double width) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawLine(x1 + o, y1 + o, x2 + o, y2 + o, width);
}
void d_line_width_color(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawLineColour(x1 + o, y1 + o, x2 + o, y2 + o, width, c1, c2);
}
void d_line_width_colour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2) {
  d_line_width_color(x1, y1, x2, y2, width, c1, c2);
}

// A point is a filled rectangle with both corners at the same place. It does not go through
// d_rectangle, whose corners would lie one pixel apart on PlayStation: (5, 5) must become (6, 6,
// 6, 6), not (5, 5, 6, 6).
void d_point(double x, double y) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawRectangle(x + o, y + o, x + o, y + o, false);
}
// The one colour is given to all four corners, which makes the fill even.
void d_point_color(double x, double y, uint32_t c) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawRectangleColour(x + o, y + o, x + o, y + o, c, c, c, c, false);
}
void d_point_colour(double x, double y, uint32_t c) { d_point_color(x, y, c); }

void d_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  const ShapeCorners r = d_rectangle_corners(x1, y1, x2, y2);
  if (engine::Graphics* g = gfx()) g->drawRectangle(r.x1, r.y1, r.x2, r.y2, outline);
}
void d_rectangle_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                       bool outline) {
  const ShapeCorners r = d_rectangle_corners(x1, y1, x2, y2);
  if (engine::Graphics* g = gfx()) g->drawRectangleColour(r.x1, r.y1, r.x2, r.y2, c1, c2, c3, c4, outline);
}
void d_rectangle_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                        uint32_t c4, bool outline) {
  d_rectangle_color(x1, y1, x2, y2, c1, c2, c3, c4, outline);
}

// Uses the engine's standard radius on both axes and leaves the offset to the _ext form.
void d_roundrect(double x1, double y1, double x2, double y2, bool outline) {
  d_roundrect_ext(x1, y1, x2, y2, engine::kRoundRectRadius, engine::kRoundRectRadius, outline);
}
void d_roundrect_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline) {
  d_roundrect_color_ext(x1, y1, x2, y2, engine::kRoundRectRadius, engine::kRoundRectRadius, c1, c2, outline);
}
void d_roundrect_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline) {
  d_roundrect_color(x1, y1, x2, y2, c1, c2, outline);
}
// Both corners move here, so on PlayStation (10, 10, 20, 20) becomes (11, 11, 21, 21), while
// d_rectangle would keep the first corner at (10, 10).
void d_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawRoundRect(x1 + o, y1 + o, x2 + o, y2 + o, xrad, yrad, outline);
}
// Places its corners exactly as d_roundrect_ext does; the two must stay alike for a coloured shape
// to match a plain one.
void d_roundrect_color_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                           uint32_t c2, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawRoundRectColour(x1 + o, y1 + o, x2 + o, y2 + o, xrad, yrad, c1, c2, outline);
}
void d_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                            uint32_t c2, bool outline) {
  d_roundrect_color_ext(x1, y1, x2, y2, xrad, yrad, c1, c2, outline);
}

// The three corners take the same offset, so the triangle keeps its shape and size.
void d_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx()) g->drawTriangle(x1 + o, y1 + o, x2 + o, y2 + o, x3 + o, y3 + o, outline);
}
void d_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
                      uint32_t c3, bool outline) {
  const double o = shape_pixel_offset();
  if (engine::Graphics* g = gfx())
    g->drawTriangleColour(x1 + o, y1 + o, x2 + o, y2 + o, x3 + o, y3 + o, c1, c2, c3, outline);
}
void d_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
                       uint32_t c3, bool outline) {
  d_triangle_color(x1, y1, x2, y2, x3, y3, c1, c2, c3, outline);
}

// Joins each point to the next, giving one line fewer than there are points. The path is left open
// unless its last point repeats the first.
void d_path(const std::vector<std::pair<double, double>>& path, double x, double y, bool absolute) {
  engine::Graphics* g = gfx();
  // One point makes no line, and the test also protects path.front() below, which is undefined on
  // an empty vector.
  if (!g || path.size() < 2) return;
  const double o = shape_pixel_offset();
  // Relative drawing moves the path so that its first point lands on (x, y): with a first point at
  // 5 and x = 20, dx is 15 and a point at 8 is drawn at 23. In absolute mode x and y are ignored
  // and just the pixel offset remains.
  const double dx = (absolute ? 0 : x - path.front().first) + o;
  const double dy = (absolute ? 0 : y - path.front().second) + o;
  for (std::size_t i = 1; i < path.size(); ++i)
    g->drawLine(path[i - 1].first + dx, path[i - 1].second + dy, path[i].first + dx, path[i].second + dy);
}

}  // namespace korvanith
