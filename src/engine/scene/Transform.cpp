#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Where `child` lies among `siblings` (it must be there). The last one is tried first: the child
// asked about is most often the one attached last, as in piles built and taken down one by one.
template <class Siblings>
auto FindSibling(Siblings& siblings, const Transform* child) {
  if (siblings.back() == child) return std::prev(siblings.end());
  return std::find(siblings.begin(), siblings.end(), child);
}

// Whether turning `v` by a rotation with no vector part and scaling it by one gives it back bit for
// bit. The turn adds only zeros to each part: that leaves a nonzero finite part as it is and keeps a
// zero of plus sign plus, but may make a zero of minus sign plus, and makes NaN of an infinity or
// NaN and of the parts beside it.
bool PassesUnchanged(Vector3 v) {
  auto ordinary = [](float f) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    return ((bits & 0x7f800000u) != 0x7f800000u) & (bits != 0x80000000u);
  };
  return ordinary(v.x) & ordinary(v.y) & ordinary(v.z);
}

}  // namespace

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->name() == part && !child->gameObject()->IsDestroyed()) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  return static_cast<int>(FindSibling(parent_->children_, this) - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(FindSibling(siblings, this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  gameObject()->TellParent();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(FindSibling(siblings, this));
  Transform* left = parent_;
  parent_ = nullptr;
  PoseChanged();
  left->gameObject()->ChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: " + name() + " cannot become a child of its own descendant");
    return;
  }
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();

  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  PoseChanged();
  gameObject()->TellParent();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  gameObject()->RefreshActiveCache();
  gameObject()->PropagateActivation(wasActive);
}

// A value set again as it stands leaves the kept poses below as they are: they would come out the same.
void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  PositionChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  if (SameBits(q, localRotation_)) return;
  localRotation_ = q;
  RotationChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  RotationChanged();
}

// A part not kept has none of the parts that follow it kept below, so each walk stops there.
void Transform::PositionChanged() {
  if (!positionKept_) return;
  positionKept_ = false;
  if (!childPositionKept_) return;
  childPositionKept_ = false;
  for (Transform* child : children_) child->PositionChanged();
}

void Transform::RotationChanged() {
  if (!rotationKept_) return;
  rotationKept_ = false;
  ChildPosesChanged();
}

void Transform::PoseChanged() {
  if (!positionKept_ && !rotationKept_) return;
  positionKept_ = false;
  rotationKept_ = false;
  ChildPosesChanged();
}

void Transform::ChildPosesChanged() {
  if (!childPositionKept_ && !childRotationKept_) return;
  childPositionKept_ = false;
  childRotationKept_ = false;
  for (Transform* child : children_) child->PoseChanged();
}

Vector3 Transform::ComputeWorldPosition() const {
  if (!parent_) {
    worldPose_.position = localPosition_;
  } else {
    const WorldPose& up = parent_->worldPose();
    parent_->childPositionKept_ = true;
    const bool plain = parent_->plain_ && PassesUnchanged(localPosition_);
    worldPose_.position =
        up.position + (plain ? localPosition_ : up.rotation * Vector3::Scale(up.scale, localPosition_));
  }
  positionKept_ = true;
  return worldPose_.position;
}

const Transform::WorldPose& Transform::ComputeWorldRotation() const {
  if (!parent_) {
    worldPose_.rotation = localRotation_;
    worldPose_.scale = localScale_;
  } else {
    const WorldPose& up = parent_->rotationKept_ ? parent_->worldPose_ : parent_->ComputeWorldRotation();
    parent_->childRotationKept_ = true;
    worldPose_.rotation = up.rotation * localRotation_;
    worldPose_.scale = Vector3::Scale(up.scale, localScale_);
  }
  const Quaternion& r = worldPose_.rotation;
  plain_ = r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1 && worldPose_.scale == Vector3::one();
  rotationKept_ = true;
  return worldPose_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPose& pose = worldPose();
  if (plain_ && PassesUnchanged(local)) return pose.position + local;
  return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& pose = worldPose();
  const Vector3 offset = world - pose.position;
  if (plain_ && PassesUnchanged(offset)) return offset;
  Vector3 unrotated = pose.rotation.InverseRotate(offset);
  // Most scales are one, and a division by one changes nothing but costs a division's wait.
  auto divide = [](float a, float b) { return b == 1 ? a : b != 0 ? a / b : 0.0f; };
  return {divide(unrotated.x, pose.scale.x), divide(unrotated.y, pose.scale.y),
          divide(unrotated.z, pose.scale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 upAxis) {
  Vector3 direction = worldTarget - position();
  if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, upAxis));
}

void Transform::Deserialize(const nlohmann::json& fields) {
  auto readVector = [&](const char* key, Vector3& out) {
    auto it = fields.find(key);
    if (it != fields.end() && it->is_array() && it->size() == 3) {
      out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
  };
  readVector("position", localPosition_);
  Vector3 euler{};
  if (fields.contains("rotation")) {
    readVector("rotation", euler);
    localRotation_ = Quaternion::Euler(euler);
  }
  readVector("scale", localScale_);
  PoseChanged();
}

}  // namespace engine
