/*
 * Computes the inner and outer corners of a camera area from offsets loaded with the scene object.
 * Each request reads the object's current position and adds the offset, so moving the object moves
 * the area with no cached corners to refresh. Outer corners are derived from the inner ones on
 * demand, so a changed offset or EdgeRange shows up in the next call.
 */
#include "world/camera/ViewableCameraArea.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FieldReader.h"

namespace Quenvar::QVCamera {

using engine::Vector2;

RW_REGISTER_COMPONENT(ViewableCameraArea);

Vector2 ViewableCameraArea::Origin() const {
  // Only the position is used; the object's rotation and scale do not affect the area.
  engine::Vector3 position = transform()->position();
  return {position.x, position.z};
}

// Pushes a corner outward along its diagonal. With the default offsets, (13.7, -15) opposite (-8,
// 38) has a diagonal of about 57.3, so a range of 10 gives about (17.5, -24.3). Coinciding corners
// have no direction and stay put.
Vector2 ViewableCameraArea::Outer(Vector2 corner, Vector2 opposite) const {
  Vector2 away = corner - opposite;
  float length = away.magnitude();
  Vector2 unit = length > 1e-5f ? away / length : Vector2::zero();
  return corner + unit * EdgeRange;
}

Vector2 ViewableCameraArea::OuterRightBot() const { return Outer(innerRightBot, innerLeftTop); }
Vector2 ViewableCameraArea::OuterLeftBot() const { return Outer(innerLeftBot, innerRightTop); }
Vector2 ViewableCameraArea::OuterLeftTop() const { return Outer(innerLeftTop, innerRightBot); }
Vector2 ViewableCameraArea::OuterRightTop() const { return Outer(innerRightTop, innerLeftBot); }

Vector2 ViewableCameraArea::GetInnerPoint(Four_Angle corner) const {
  switch (corner) {
    case Four_Angle::rightBot:
      return Origin() + innerRightBot;
    case Four_Angle::leftBot:
      return Origin() + innerLeftBot;
    case Four_Angle::leftTop:
      return Origin() + innerLeftTop;
    case Four_Angle::rightTop:
      break;
  }
  // Reached by rightTop, and by any value outside the enum.
  return Origin() + innerRightTop;
}

Vector2 ViewableCameraArea::GetOuterPoint(Four_Angle corner) const {
  switch (corner) {
    case Four_Angle::rightBot:
      return Origin() + OuterRightBot();
    case Four_Angle::leftBot:
      return Origin() + OuterLeftBot();
    case Four_Angle::leftTop:
      return Origin() + OuterLeftTop();
    case Four_Angle::rightTop:
      break;
  }
  return Origin() + OuterRightTop();
}

ViewableCameraArea::Corners ViewableCameraArea::GetInnerPoints() const {
  return {GetInnerPoint(Four_Angle::rightBot), GetInnerPoint(Four_Angle::leftBot),
          GetInnerPoint(Four_Angle::leftTop), GetInnerPoint(Four_Angle::rightTop)};
}

ViewableCameraArea::Corners ViewableCameraArea::GetOuterPoints() const {
  // The order must match the Four_Angle values, so that a corner's value is also its array index.
  return {GetOuterPoint(Four_Angle::rightBot), GetOuterPoint(Four_Angle::leftBot),
          GetOuterPoint(Four_Angle::leftTop), GetOuterPoint(Four_Angle::rightTop)};
}

void ViewableCameraArea::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader::Float(fields, "EdgeRange", EdgeRange);
  engine::FieldReader::Vector(fields, "innerRightBot", innerRightBot);
  engine::FieldReader::Vector(fields, "innerLeftBot", innerLeftBot);
  engine::FieldReader::Vector(fields, "innerLeftTop", innerLeftTop);
  engine::FieldReader::Vector(fields, "innerRightTop", innerRightTop);
}

}  // namespace Quenvar::QVCamera
