// Filled and outlined shapes in the current colour and alpha.
#include <algorithm>
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {

void Graphics::fillTriangles(const std::vector<SDL_FPoint>& points) {
  SDL_Renderer* r = renderer();
  if (!r || points.size() < 3) return;
  const uint8_t a = alphaByte(alpha_);
  if (a == 0) return;
  const ViewTransform& t = transform();
  const Rgb c = rgbOf(shapeColour());
  std::vector<SDL_Vertex> v(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    v[i].position = SDL_FPoint{static_cast<float>(t.x(points[i].x)), static_cast<float>(t.y(points[i].y))};
    v[i].color = SDL_Color{c.r, c.g, c.b, a};
    v[i].tex_coord = SDL_FPoint{0, 0};
  }
  SDL_SetRenderDrawBlendMode(r, blendMode());
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// The rectangle [left, right) x [top, bottom) in current coordinates, snapped
// to whole picture pixels so that neighbouring rectangles meet exactly.
void Graphics::fillRect(double left, double top, double right, double bottom) {
  SDL_Renderer* r = renderer();
  if (!r) return;
  const uint8_t a = alphaByte(alpha_);
  if (a == 0) return;
  const ViewTransform& t = transform();
  const double l = std::round(t.x(std::min(left, right))), rr = std::round(t.x(std::max(left, right)));
  const double tp = std::round(t.y(std::min(top, bottom))), b = std::round(t.y(std::max(top, bottom)));
  if (rr <= l || b <= tp) return;
  const Rgb c = rgbOf(shapeColour());
  SDL_SetRenderDrawBlendMode(r, blendMode());
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, a);
  const SDL_FRect rect{static_cast<float>(l), static_cast<float>(tp), static_cast<float>(rr - l),
                       static_cast<float>(b - tp)};
  SDL_RenderFillRectF(r, &rect);
}

void Graphics::drawRectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (!accept("drawRectangle", {x1, y1, x2, y2}) || !renderer()) return;
  const double l = std::min(x1, x2), r = std::max(x1, x2) + 1;
  const double t = std::min(y1, y2), b = std::max(y1, y2) + 1;
  if (!outline || r - l <= 2 || b - t <= 2) {
    fillRect(l, t, r, b);
    return;
  }
  // Four edges that do not overlap, so a translucent outline stays even.
  fillRect(l, t, r, t + 1);
  fillRect(l, b - 1, r, b);
  fillRect(l, t + 1, l + 1, b - 1);
  fillRect(r - 1, t + 1, r, b - 1);
}

void Graphics::drawLine(double x1, double y1, double x2, double y2, double width) {
  if (!accept("drawLine", {x1, y1, x2, y2, width}) || !renderer()) return;
  lineQuad(x1, y1, x2, y2, width);
}

void Graphics::lineQuad(double x1, double y1, double x2, double y2, double width) {
  if (width <= 0) return;
  // Ends and sides reach half the width beyond the pixel centres, so a line
  // of width 1 covers the pixels from its first point to its last.
  const double cx1 = x1 + 0.5, cy1 = y1 + 0.5, cx2 = x2 + 0.5, cy2 = y2 + 0.5;
  const double len = std::hypot(cx2 - cx1, cy2 - cy1);
  const double h = width / 2;
  double ux = 1, uy = 0;
  if (len > 0) {
    ux = (cx2 - cx1) / len;
    uy = (cy2 - cy1) / len;
  }
  const double px = -uy * h, py = ux * h;  // across the line
  const double ex = ux * h, ey = uy * h;   // along it
  const SDL_FPoint a{static_cast<float>(cx1 - ex + px), static_cast<float>(cy1 - ey + py)};
  const SDL_FPoint b{static_cast<float>(cx2 + ex + px), static_cast<float>(cy2 + ey + py)};
  const SDL_FPoint c{static_cast<float>(cx2 + ex - px), static_cast<float>(cy2 + ey - py)};
  const SDL_FPoint d{static_cast<float>(cx1 - ex - px), static_cast<float>(cy1 - ey - py)};
  fillTriangles({a, b, c, a, c, d});
}

void Graphics::ellipse(double cx, double cy, double rx, double ry, bool outline) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx <= 0 || ry <= 0) return;
  const ViewTransform& t = transform();
  const double span = std::max(rx * std::fabs(t.sx), ry * std::fabs(t.sy));
  const int segments = std::clamp(static_cast<int>(span * 1.5), 16, 128);
  std::vector<SDL_FPoint> tris;
  tris.reserve(static_cast<size_t>(segments) * 6);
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

void Graphics::drawCircle(double x, double y, double r, bool outline) {
  if (!accept("drawCircle", {x, y, r}) || !renderer()) return;
  ellipse(x, y, r, r, outline);
}

void Graphics::drawEllipse(double x1, double y1, double x2, double y2, bool outline) {
  if (!accept("drawEllipse", {x1, y1, x2, y2}) || !renderer()) return;
  ellipse((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, outline);
}

void Graphics::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (!accept("drawTriangle", {x1, y1, x2, y2, x3, y3}) || !renderer()) return;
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

}  // namespace engine
