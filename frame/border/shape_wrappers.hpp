#pragma once
// Shape drawing that corrects the one-pixel offset of the PlayStation 4 and
// 5 renderers: there each wrapper moves some coordinates by one pixel before
// drawing; elsewhere it draws exactly as the plain call. Colours are 24-bit
// with blue in the high byte. The gradient forms mix their colours as the
// drawing layer's do (engine/gfx/graphics.hpp); a rounded rectangle without
// radii has the drawing layer's default corners.
#include <cstdint>
#include <utility>
#include <vector>

namespace korvanith {

// 1 on PlayStation 4 and 5, else 0.
double shape_pixel_offset();

// The corners a d_rectangle call actually covers: its second corner moves,
// so the rectangle grows by one pixel to the right and down.
struct ShapeCorners {
  double x1, y1, x2, y2;
};
ShapeCorners d_rectangle_corners(double x1, double y1, double x2, double y2);

void d_arrow(double x1, double y1, double x2, double y2, double size);
void d_circle(double x, double y, double r, bool outline);
void d_circle_color(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline);
void d_circle_colour(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline);
void d_ellipse(double x1, double y1, double x2, double y2, bool outline);
void d_ellipse_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline);
void d_ellipse_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline);
void d_line(double x1, double y1, double x2, double y2);
void d_line_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2);
void d_line_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2);
void d_line_width(double x1, double y1, double x2, double y2, double width);
void d_line_width_color(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2);
void d_line_width_colour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2);
void d_point(double x, double y);
void d_point_color(double x, double y, uint32_t c);
void d_point_colour(double x, double y, uint32_t c);
void d_rectangle(double x1, double y1, double x2, double y2, bool outline);
void d_rectangle_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                       uint32_t c4, bool outline);
void d_rectangle_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                        uint32_t c4, bool outline);
void d_roundrect(double x1, double y1, double x2, double y2, bool outline);
void d_roundrect_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline);
void d_roundrect_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline);
void d_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline);
void d_roundrect_color_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                           uint32_t c2, bool outline);
void d_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                            uint32_t c2, bool outline);
void d_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void d_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
                      uint32_t c3, bool outline);
void d_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
                       uint32_t c3, bool outline);
// A path as its points, drawn as lines; at (x, y) unless `absolute`.
void d_path(const std::vector<std::pair<double, double>>& path, double x, double y, bool absolute);

}  // namespace korvanith
