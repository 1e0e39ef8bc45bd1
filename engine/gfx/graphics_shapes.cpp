// Filled and outlined shapes in the current colour and alpha, and their
// gradient forms. One-colour shapes go to SDL (the software renderer fills
// their triangles by hand, as SDL would: graphics_by_hand.cpp); gradients and
// rounded corners are painted by hand (raster.hpp) so every renderer shows the
// same pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {

namespace {
// Only the low 24 bits count, so 0xFF102030 and 0x00102030 are the same colour here. The list must
// not be empty, because its first entry is read unchecked.
bool allSame(std::initializer_list<uint32_t> colours) {
  const uint32_t first = *colours.begin() & 0xFFFFFF;
  return std::all_of(colours.begin(), colours.end(), [first](uint32_t c) { return (c & 0xFFFFFF) == first; });
}
}  // namespace

// Takes room coordinates, three points to a triangle, and fills them in the current shape colour
// and alpha. The one-colour lines, ellipses and triangles of this file all end here; rectangles go
// through fillRect instead.
void Graphics::fillTriangles(const std::vector<SDL_FPoint>& points) {
  SDL_Renderer* r = renderer();
  if (!r || points.size() < 3) return;
  const uint8_t a = alphaByte(alpha_);
  if (a == 0) return;
  const ViewTransform& t = transform();
  const Rgb c = rgbOf(shapeColour());
  // The transformed points go into a member buffer, so its storage is reused from call to call.
  // Its contents last only until the next call.
  std::vector<SDL_FPoint>& at = trianglePoints_;
  at.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    at[i] = SDL_FPoint{static_cast<float>(t.x(points[i].x)), static_cast<float>(t.y(points[i].y))};
  // A true result means the triangles are already painted, and going on would blend them a second
  // time.
  if (trianglesByHand(at, c, a)) return;
  std::vector<SDL_Vertex> v(at.size());
  for (size_t i = 0; i < at.size(); ++i) v[i] = SDL_Vertex{at[i], SDL_Color{c.r, c.g, c.b, a}, SDL_FPoint{0, 0}};
  SDL_SetRenderDrawBlendMode(r, blendMode());
  // With no index list SDL takes the vertices in order, three at a time. There is no texture, so
  // the zero texture coordinates have no effect.
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Turns a room rectangle into whole target pixels, with the right and bottom edges exclusive. Each
// edge is rounded by itself, so rectangles that share an edge meet without gap or overlap: at
// scale 1.5 and no offset, the edge at 1 lands on 2 for both neighbours. The edges are put in
// order again after the transform, because a negative scale swaps them.
raster::Bounds Graphics::snapped(double left, double top, double right, double bottom) const {
  const ViewTransform& t = transform();
  // The limit comes before the conversion because an int cannot hold every double. At 1e9 each
  // way, the difference of two edges is at most 2e9 and still fits a 32-bit int.
  auto px = [](double v) { return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9)); };
  const double l = t.x(std::min(left, right)), r = t.x(std::max(left, right));
  const double tp = t.y(std::min(top, bottom)), b = t.y(std::max(top, bottom));
  return raster::Bounds{px(std::min(l, r)), px(std::min(tp, b)), px(std::max(l, r)), px(std::max(tp, b))};
}

// The right and bottom edges are exclusive; callers that hold inclusive corners add 1 first.
void Graphics::fillRect(double left, double top, double right, double bottom) {
  SDL_Renderer* r = renderer();
  if (!r) return;
  const uint8_t a = alphaByte(alpha_);
  if (a == 0) return;
  const raster::Bounds box = snapped(left, top, right, bottom);
  // A thin rectangle can round away entirely: at scale 0.25 and no offset, edges 0 and 1 both land
  // on 0.
  if (box.empty()) return;
  const Rgb c = rgbOf(shapeColour());
  // An opaque fill covers what is under it whatever the blending, so it takes
  // SDL's plain fill (the same pixels, without a blend per pixel).
  const bool covers = a == 255 && !additive_;
  // A battle paints the whole picture black first: where that is the colour
  // the frame was just cleared to, the pixels already are.
  if (covers && targets_.empty() && drawCalls_ == 1 && clearedTo_ == shapeColour()) return;
  // Either painter returns true when it has done the work; otherwise SDL fills the same box below.
  if (covers ? coverByHand(box, c) : fillByHand(box, c, a)) return;
  SDL_SetRenderDrawBlendMode(r, covers ? SDL_BLENDMODE_NONE : blendMode());
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, a);
  const SDL_Rect rect{box.l, box.t, box.r - box.l, box.b - box.t};
  SDL_RenderFillRect(r, &rect);
}

// Both corners are inclusive and may come in either order, so x1 = x2 = 10 is one room pixel wide.
void Graphics::drawRectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (!accept("drawRectangle", {x1, y1, x2, y2})) return;
  // Only a filled, opaque, non-additive rectangle drawn with no target on the stack is noted as
  // covering. This comes before the renderer check, so the record is kept even when nothing can be
  // painted.
  if (textRecord_.on() && !outline && alphaByte(alpha_) == 255 && !additive_ && targets_.empty()) {
    const ViewTransform& v = transform();
    textRecord_.cover(v.x(std::min(x1, x2)), v.y(std::min(y1, y2)), v.x(std::max(x1, x2) + 1),
                      v.y(std::max(y1, y2) + 1));
  }
  if (!renderer()) return;
  rectangleShape(x1, y1, x2, y2, outline);
}

void Graphics::rectangleShape(double x1, double y1, double x2, double y2, bool outline) {
  const double l = std::min(x1, x2), r = std::max(x1, x2) + 1;
  const double t = std::min(y1, y2), b = std::max(y1, y2) + 1;
  // With a side of two pixels or less the edges leave no inside, so the outline is simply the
  // filled shape. For x1 = 4 and x2 = 5, l is 4 and r is 6, a width of 2.
  if (!outline || r - l <= 2 || b - t <= 2) {
    fillRect(l, t, r, b);
    return;
  }
  // Four edges that do not overlap, so a translucent outline stays even.
  fillRect(l, t, r, t + 1);
  fillRect(l, b - 1, r, b);
  // The sides leave out the top and bottom rows already filled. A 4 by 4 outline is two rows of 4
  // and two sides of 2: 12 pixels, each painted once.
  fillRect(l, t + 1, l + 1, b - 1);
  fillRect(r - 1, t + 1, r, b - 1);
}

void Graphics::drawRectangleColour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                                   uint32_t c4, bool outline) {
  if (!accept("drawRectangle", {x1, y1, x2, y2}) || !renderer()) return;
  // Fog takes the one-colour path even when the corner colours differ.
  if (fog_ || allSame({c1, c2, c3, c4})) {
    inColour(c1, [&] { rectangleShape(x1, y1, x2, y2, outline); });
    return;
  }
  const double l = std::min(x1, x2), r = std::max(x1, x2) + 1;
  const double t = std::min(y1, y2), b = std::max(y1, y2) + 1;
  const bool hollow = outline && r - l > 2 && b - t > 2;
  // A filled rectangle gets a default hole, so the code below serves both forms.
  const raster::Bounds hole = hollow ? snapped(l + 1, t + 1, r - 1, b - 1) : raster::Bounds{};
  // The corner colours sit on the centres of the corner pixels.
  const ViewTransform& v = transform();
  // For x1 = 0 and x2 = 9, r is 10 and the span runs from 0.5 to 9.5, the centres of the first and
  // last pixels.
  const raster::Span span{v.x(l + 0.5), v.y(t + 0.5), v.x(r - 0.5), v.y(b - 0.5)};
  const uint32_t c[4] = {c1, c2, c3, c4};
  const raster::Bounds box = snapped(l, t, r, b), clip = clipBounds();
  for (const raster::Bounds& band : raster::bandsAround(box, hole).part) {
    // Every band is built in the same block_, so each must be drawn before the next one is made.
    raster::rectangle(block_, clip.meet(band), box, hole, span, c, alphaByte(alpha_));
    drawBlock();
  }
}

void Graphics::drawLine(double x1, double y1, double x2, double y2, double width) {
  if (!accept("drawLine", {x1, y1, x2, y2, width}) || !renderer()) return;
  lineQuad(x1, y1, x2, y2, width);
}

void Graphics::drawLineColour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2) {
  if (!accept("drawLine", {x1, y1, x2, y2, width}) || !renderer()) return;
  lineQuadColour(x1, y1, x2, y2, width, c1, c2);
}

// Gives the corners in order around the quad: 0 and 3 at the first point, 1 and 2 at the second.
// From (2, 5) to (6, 5) at width 1 the centres are (2.5, 5.5) and (6.5, 5.5), and the quad spans x
// 2 to 7 and y 5 to 6, five pixels.
void Graphics::lineCorners(double x1, double y1, double x2, double y2, double width, SDL_FPoint out[4]) const {
  // Ends and sides reach half the width beyond the pixel centres, so a line
  // of width 1 covers the pixels from its first point to its last.
  const double cx1 = x1 + 0.5, cy1 = y1 + 0.5, cx2 = x2 + 0.5, cy2 = y2 + 0.5;
  const double len = std::hypot(cx2 - cx1, cy2 - cy1);
  const double h = width / 2;
  // A line of no length keeps this horizontal direction, which avoids dividing by zero and gives a
  // square with sides of the line's width.
  double ux = 1, uy = 0;
  if (len > 0) {
    ux = (cx2 - cx1) / len;
    uy = (cy2 - cy1) / len;
  }
  const double px = -uy * h, py = ux * h;  // across the line
  const double ex = ux * h, ey = uy * h;   // along it
  out[0] = SDL_FPoint{static_cast<float>(cx1 - ex + px), static_cast<float>(cy1 - ey + py)};
  out[1] = SDL_FPoint{static_cast<float>(cx2 + ex + px), static_cast<float>(cy2 + ey + py)};
  out[2] = SDL_FPoint{static_cast<float>(cx2 + ex - px), static_cast<float>(cy2 + ey - py)};
  out[3] = SDL_FPoint{static_cast<float>(cx1 - ex - px), static_cast<float>(cy1 - ey - py)};
}

void Graphics::lineQuad(double x1, double y1, double x2, double y2, double width) {
  if (width <= 0) return;
  SDL_FPoint q[4];
  lineCorners(x1, y1, x2, y2, width, q);
  // The two triangles share the diagonal from corner 0 to corner 2.
  fillTriangles({q[0], q[1], q[2], q[0], q[2], q[3]});
}

void Graphics::lineQuadColour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2) {
  if (fog_ || allSame({c1, c2})) {
    inColour(c1, [&] { lineQuad(x1, y1, x2, y2, width); });
    return;
  }
  if (width <= 0) return;
  SDL_FPoint q[4];
  lineCorners(x1, y1, x2, y2, width, q);
  const ViewTransform& t = transform();
  raster::Point quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = raster::Point{t.x(q[i].x), t.y(q[i].y)};
  // The quad reaches half the width past the ends, while the two points passed with the colours
  // stay on the centres of the end pixels.
  raster::lineQuad(block_, clipBounds(), quad, raster::Point{t.x(x1 + 0.5), t.y(y1 + 0.5)},
                   raster::Point{t.x(x2 + 0.5), t.y(y2 + 0.5)}, c1, c2, alphaByte(alpha_));
  drawBlock();
}

void Graphics::ellipse(double cx, double cy, double rx, double ry, bool outline) {
  // drawEllipse passes negative radii when its corners are swapped. A radius of zero draws
  // nothing, even as an outline.
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx <= 0 || ry <= 0) return;
  const ViewTransform& t = transform();
  const double span = std::max(rx * std::fabs(t.sx), ry * std::fabs(t.sy));
  // The count follows the larger radius on the target: 40 pixels gives 60 segments. Below about 11
  // pixels it stays at 16, and from about 86 at 128.
  const int segments = std::clamp(static_cast<int>(span * 1.5), 16, 128);
  std::vector<SDL_FPoint> tris;
  tris.reserve(static_cast<size_t>(segments) * 6);
  // Sine is subtracted because y grows downwards. At i = segments the angle is 360, which brings
  // the last segment back to the first point.
  auto at = [&](double rxx, double ryy, int i) {
    const double a = 360.0 * i / segments;
    return SDL_FPoint{static_cast<float>(cx + rxx * dcos(a)), static_cast<float>(cy - ryy * dsin(a))};
  };
  for (int i = 0; i < segments; ++i) {
    if (!outline) {
      tris.push_back(SDL_FPoint{static_cast<float>(cx), static_cast<float>(cy)});
      tris.push_back(at(rx, ry, i));
      tris.push_back(at(rx, ry, i + 1));
    } else {
      // A ring one room pixel wide around the edge.
      const double ox = rx + 0.5, oy = ry + 0.5, ix = std::max(rx - 0.5, 0.0), iy = std::max(ry - 0.5, 0.0);
      const SDL_FPoint o0 = at(ox, oy, i), o1 = at(ox, oy, i + 1), i0 = at(ix, iy, i), i1 = at(ix, iy, i + 1);
      tris.insert(tris.end(), {o0, o1, i1, o0, i1, i0});
    }
  }
  fillTriangles(tris);
}

// Unlike ellipse, this makes no triangles: it hands radii already scaled to target pixels to the
// raster code.
void Graphics::ellipseColour(double cx, double cy, double rx, double ry, uint32_t c1, uint32_t c2, bool outline) {
  if (fog_ || allSame({c1, c2})) {
    inColour(c1, [&] { ellipse(cx, cy, rx, ry, outline); });
    return;
  }
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx <= 0 || ry <= 0) return;
  const ViewTransform& t = transform();
  const double sx = std::fabs(t.sx), sy = std::fabs(t.sy);
  // The same ring as the one-colour outline: one room pixel across the edge.
  const raster::Point outer =
      outline ? raster::Point{(rx + 0.5) * sx, (ry + 0.5) * sy} : raster::Point{rx * sx, ry * sy};
  const raster::Point inner =
      outline ? raster::Point{std::max(rx - 0.5, 0.0) * sx, std::max(ry - 0.5, 0.0) * sy} : raster::Point{};
  // The plain radii go along with the widened ones: an outline of radius 10 at scale 2 passes 20,
  // with 21 outside and 19 inside.
  raster::ellipse(block_, clipBounds(), raster::Point{t.x(cx), t.y(cy)}, rx * sx, ry * sy, outer, inner, c1, c2,
                  alphaByte(alpha_));
  drawBlock();
}

void Graphics::drawCircle(double x, double y, double r, bool outline) {
  if (!accept("drawCircle", {x, y, r}) || !renderer()) return;
  // The centre is used as given, without the half pixel that lineCorners adds to its points.
  ellipse(x, y, r, r, outline);
}

void Graphics::drawCircleColour(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline) {
  if (!accept("drawCircle", {x, y, r}) || !renderer()) return;
  ellipseColour(x, y, r, r, c1, c2, outline);
}

void Graphics::drawEllipse(double x1, double y1, double x2, double y2, bool outline) {
  if (!accept("drawEllipse", {x1, y1, x2, y2}) || !renderer()) return;
  // The corners are taken as the plain edges of the ellipse, with no added pixel: x from 0 to 10
  // gives centre 5 and radius 5.
  ellipse((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, outline);
}

void Graphics::drawEllipseColour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline) {
  if (!accept("drawEllipse", {x1, y1, x2, y2}) || !renderer()) return;
  ellipseColour((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, c1, c2, outline);
}

void Graphics::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (!accept("drawTriangle", {x1, y1, x2, y2, x3, y3}) || !renderer()) return;
  triangleShape(x1, y1, x2, y2, x3, y3, outline);
}

// An outline is three lines of width 1, whose points lineCorners moves to pixel centres; a filled
// triangle uses its corners exactly as given.
void Graphics::triangleShape(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (outline) {
    lineQuad(x1, y1, x2, y2, 1);
    lineQuad(x2, y2, x3, y3, 1);
    lineQuad(x3, y3, x1, y1, 1);
    return;
  }
  fillTriangles({SDL_FPoint{static_cast<float>(x1), static_cast<float>(y1)},
                 SDL_FPoint{static_cast<float>(x2), static_cast<float>(y2)},
                 SDL_FPoint{static_cast<float>(x3), static_cast<float>(y3)}});
}

void Graphics::drawTriangleColour(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1,
                                  uint32_t c2, uint32_t c3, bool outline) {
  if (!accept("drawTriangle", {x1, y1, x2, y2, x3, y3}) || !renderer()) return;
  if (fog_ || allSame({c1, c2, c3})) {
    inColour(c1, [&] { triangleShape(x1, y1, x2, y2, x3, y3, outline); });
    return;
  }
  if (outline) {
    // Each side runs between the colours of its corners.
    lineQuadColour(x1, y1, x2, y2, 1, c1, c2);
    lineQuadColour(x2, y2, x3, y3, 1, c2, c3);
    lineQuadColour(x3, y3, x1, y1, 1, c3, c1);
    return;
  }
  const ViewTransform& t = transform();
  // These corners also go in without a half-pixel shift, matching the one-colour fill.
  const raster::Point p[3] = {{t.x(x1), t.y(y1)}, {t.x(x2), t.y(y2)}, {t.x(x3), t.y(y3)}};
  const uint32_t c[3] = {c1, c2, c3};
  raster::triangle(block_, clipBounds(), p, c, alphaByte(alpha_));
  drawBlock();
}

void Graphics::drawRoundRect(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline) {
  if (!accept("drawRoundRect", {x1, y1, x2, y2, xrad, yrad}) || !renderer()) return;
  // The plain colour_ is enough here, since roundRect puts the fog colour in its place when fog is
  // on.
  roundRect(x1, y1, x2, y2, xrad, yrad, colour_, colour_, outline);
}

void Graphics::drawRoundRectColour(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                                   uint32_t c2, bool outline) {
  if (!accept("drawRoundRect", {x1, y1, x2, y2, xrad, yrad}) || !renderer()) return;
  roundRect(x1, y1, x2, y2, xrad, yrad, c1, c2, outline);
}

// Covers the same pixels as the rectangle with these corners, less what the
// rounding cuts; an outline is one room pixel wide, its inside rounded by the
// radii less that pixel.
void Graphics::roundRect(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                         uint32_t c2, bool outline) {
  if (fog_) c1 = c2 = fogColour_;
  const double l = std::min(x1, x2), r = std::max(x1, x2) + 1;
  const double t = std::min(y1, y2), b = std::max(y1, y2) + 1;
  const ViewTransform& v = transform();
  const double sx = std::fabs(v.sx), sy = std::fabs(v.sy);
  // A negative radius counts as zero, which leaves the corners square.
  const double rx = std::max(xrad, 0.0), ry = std::max(yrad, 0.0);
  const raster::Rounded shape{snapped(l, t, r, b), rx * sx, ry * sy};
  // This stays at its default for a filled shape, or for an outline too small to have an inside.
  raster::Rounded hole;
  if (outline && r - l > 2 && b - t > 2)
    hole = raster::Rounded{snapped(l + 1, t + 1, r - 1, b - 1), std::max(rx - 1, 0.0) * sx, std::max(ry - 1, 0.0) * sy};
  // The hole spans its whole width between its corners.
  const double holeRy = std::min(hole.ry, (hole.box.b - hole.box.t) / 2.0);
  // Rounded up so that a row only partly touched by the hole's rounding stays in the painted
  // bands. The radius is first held to half the hole's height.
  const int cut = static_cast<int>(std::ceil(holeRy));
  // Only these full-width rows of the hole can be skipped outright. With a hole 40 rows high and a
  // radius of 7.5, cut is 8 and the core keeps 24 rows; the 8 above and 8 below are left to
  // raster::roundRect, which gets the hole's shape.
  const raster::Bounds core{hole.box.l, hole.box.t + cut, hole.box.r, hole.box.b - cut};
  const raster::Bounds clip = clipBounds();
  for (const raster::Bounds& band : raster::bandsAround(shape.box, core).part) {
    raster::roundRect(block_, clip.meet(band), shape, hole, c1 & 0xFFFFFF, c2 & 0xFFFFFF, alphaByte(alpha_));
    drawBlock();
  }
}

}  // namespace engine
