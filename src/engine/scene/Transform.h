#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale relative to a parent, and the ordered list of children.
class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Moves under `parent` (nullptr: the scene root). With `worldPositionStays` the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Descendant by slash path ("BG/btnUpgrade/Text"); inactive children are found too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const { return positionKept_ ? worldPose_.position : ComputeWorldPosition(); }
  void SetPosition(Vector3 world);
  Quaternion rotation() const {
    return rotationKept_ ? worldPose_.rotation : ComputeWorldRotation().rotation;
  }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return rotationKept_ ? worldPose_.scale : ComputeWorldRotation().scale; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  void Deserialize(const nlohmann::json& fields) override;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();

  // The world position, rotation and scale. Each part is kept from the last time it was asked for
  // until something it follows moves, so a parent that stands still is not walked again: the
  // position follows the whole pose above and the local position; the rotation and the scale follow
  // the rotations and scales above and the local rotation and scale. Turning an object thus leaves
  // its kept position as it is, and moving it leaves its kept rotation. A kept position has the
  // whole pose above it kept; a kept rotation has the rotations above it kept.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const WorldPose& worldPose() const {
    if (!positionKept_) ComputeWorldPosition();
    if (!rotationKept_) ComputeWorldRotation();
    return worldPose_;
  }
  // Work one part out from the parent's pose and keep it.
  Vector3 ComputeWorldPosition() const;
  const WorldPose& ComputeWorldRotation() const;
  // A point in lanes through the kept whole pose to the world, and from the world back.
  Float4 PointToWorld(Float4 local) const;
  Float4 PointFromWorld(Float4 world) const;
  // Sets the local position from lanes, as SetLocalPosition does.
  void PlaceLocally(Float4 p);
  // Forget the kept parts that follow a change: of the local position (the position here and the
  // positions below), of the local rotation or scale (the rotation and scale here and all below), or
  // of everything (this transform and everything under it).
  void PositionChanged();
  void RotationChanged();
  void PoseChanged();
  // Forget the whole poses of the children, when any of them may keep a part.
  void ChildPosesChanged();

  // Laid out for the moves made every frame: what a move or a read of the world position touches
  // here (parent, flags, local position) and what a child reads of this one (flags, world pose) sit
  // side by side, ahead of the parts that change less often.
  Transform* parent_ = nullptr;
  mutable bool positionKept_ = false;
  mutable bool rotationKept_ = false;  // and the scale
  // Set when a child keeps its position, or its rotation and scale, and cleared as the children's are
  // forgotten: while one is clear no child keeps that part, so a change here need not visit them.
  mutable bool childPositionKept_ = false;
  mutable bool childRotationKept_ = false;
  // Worked out and forgotten with the kept rotation: it has no vector part and a w of one, and the
  // scale is one, so points through this transform need neither the turn nor the scale.
  mutable bool plain_ = false;
  mutable bool unitScale_ = false;  // the scale alone is one
  Vector3 localPosition_{};
  mutable WorldPose worldPose_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
};

}  // namespace engine
