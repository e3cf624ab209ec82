#pragma once

#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty). UI rectangles are placed in their
// canvas by composing one of these per level of the hierarchy.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }

  // This map applied after `inner`.
  constexpr Affine2 operator*(const Affine2& inner) const {
    Affine2 out;
    out.a = a * inner.a + b * inner.c;
    out.b = a * inner.b + b * inner.d;
    out.c = c * inner.a + d * inner.c;
    out.d = c * inner.b + d * inner.d;
    out.tx = a * inner.tx + b * inner.ty + tx;
    out.ty = c * inner.tx + d * inner.ty + ty;
    return out;
  }

  // None when the map flattens the plane (a scale of 0, as in a window's opening animation).
  std::optional<Affine2> Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    Affine2 inv{d / det, -b / det, -c / det, a / det, 0, 0};
    Vector2 t = inv.ApplyLinear({tx, ty});
    inv.tx = -t.x;
    inv.ty = -t.y;
    return inv;
  }
};

}  // namespace engine
