#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "world/camera/Four_Angle.h"

namespace Quenvar::QVCamera {

// One four-cornered area of the horizontal plane that the camera may cover: the inner corners are
// offsets (x, z) from the object's own world position; the outer area reaches `EdgeRange` beyond
// each inner corner, away from the opposite corner.
class ViewableCameraArea : public engine::Behaviour {
 public:
  using Corners = std::array<engine::Vector2, 4>;

  float EdgeRange = 10;
  engine::Vector2 innerRightBot{13.7f, -15};
  engine::Vector2 innerLeftBot{-8, -15};
  engine::Vector2 innerLeftTop{-8, 38};
  engine::Vector2 innerRightTop{13.7f, 38};

  // World (x, z) corners, in Four_Angle order.
  Corners GetInnerPoints() const;
  Corners GetOuterPoints() const;
  engine::Vector2 GetInnerPoint(Four_Angle corner) const;
  engine::Vector2 GetOuterPoint(Four_Angle corner) const;

  // The outer corners as offsets from the object.
  engine::Vector2 OuterRightBot() const;
  engine::Vector2 OuterLeftBot() const;
  engine::Vector2 OuterLeftTop() const;
  engine::Vector2 OuterRightTop() const;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  engine::Vector2 Origin() const;
  engine::Vector2 Outer(engine::Vector2 corner, engine::Vector2 opposite) const;
};

}  // namespace Quenvar::QVCamera
