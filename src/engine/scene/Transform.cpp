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

// Whether turning `v` (three lanes and a zero, or a rotation's four parts) by a rotation with no
// vector part and scaling it by one gives it back bit for bit. The turn adds only zeros to each part: that
// leaves a nonzero finite part as it is and keeps a zero of plus sign plus, but may make a zero of minus sign
// plus, and makes NaN of an infinity or NaN and of the parts beside it.
bool PassesUnchanged(Float4 v) {
  const Bits4 bits = std::bit_cast<Bits4>(v);
  return !AnyBitSet(((bits & 0x7f800000u) == 0x7f800000u) | (bits == 0x80000000u));
}

// Whether the first three lanes of each hold the same bits.
bool SameParts(Float4 a, Float4 b) {
  return !AnyBitSet((std::bit_cast<Bits4>(a) ^ std::bit_cast<Bits4>(b)) & Bits4{~0u, ~0u, ~0u, 0});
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

void Transform::PlaceLocally(Float4 p) {
  if (SameParts(p, Lanes(localPosition_))) return;
  localPosition_ = FromLanes(p);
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
  Vector3 position = localPosition_;
  if (parent_) {
    parent_->worldPose();
    parent_->childPositionKept_ = true;
    position = FromLanes(parent_->PointToWorld(Lanes(localPosition_)));
  }
  worldPose_.position = position;
  positionKept_ = true;
  return position;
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
  unitScale_ = worldPose_.scale == Vector3::one();
  plain_ = r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1 && unitScale_;
  rotationKept_ = true;
  return worldPose_;
}

// Under the scene root or a plain parent the position placed is kept at once: it costs a copy or a
// sum now, less than working it out when it is read, as it most often is before anything moves.
// Through a plain parent the offset is the local position, and the sum is the one
// ComputeWorldPosition would make of it.
void Transform::SetPosition(Vector3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    worldPose_.position = world;
    positionKept_ = true;
    return;
  }
  const Transform& up = *parent_;
  up.worldPose();
  const Float4 from = Lanes(up.worldPose_.position);
  const Float4 offset = Lanes(world) - from;
  if (!up.plain_ || !PassesUnchanged(offset)) {
    PlaceLocally(up.PointFromWorld(Lanes(world)));
    return;
  }
  PlaceLocally(offset);
  worldPose_.position = FromLanes(from + offset);
  positionKept_ = true;
  up.childPositionKept_ = true;
}

// Under a plain parent the turn back adds only zeros to each part, which leaves the parts that pass
// unchanged as they are (see PassesUnchanged): the product is skipped for them.
void Transform::SetRotation(Quaternion world) {
  if (!parent_) {
    SetLocalRotation(world);
    return;
  }
  const Transform& up = *parent_;
  if (!up.rotationKept_) up.ComputeWorldRotation();
  const bool plain = up.plain_ && PassesUnchanged(Float4{world.x, world.y, world.z, world.w});
  SetLocalRotation(plain ? world : Quaternion::Inverse(up.worldPose_.rotation) * world);
}

Float4 Transform::PointToWorld(Float4 local) const {
  const Float4 position = Lanes(worldPose_.position);
  if (plain_ && PassesUnchanged(local)) return position + local;
  return position + worldPose_.rotation.Rotate(Lanes(worldPose_.scale) * local);
}

Float4 Transform::PointFromWorld(Float4 world) const {
  const Float4 offset = world - Lanes(worldPose_.position);
  if (plain_ && PassesUnchanged(offset)) return offset;
  const Float4 unrotated = worldPose_.rotation.InverseRotate(offset);
  // Most scales are one, and a division by one changes nothing but costs a division's wait. A part
  // of scale zero reads back as zero.
  if (unitScale_) return unrotated;
  const Vector3& scale = worldPose_.scale;
  const Float4 divisor{scale.x, scale.y, scale.z, 1};
  return std::bit_cast<Float4>(std::bit_cast<Bits4>(unrotated / divisor) & (divisor != 0));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  worldPose();
  return FromLanes(PointToWorld(Lanes(local)));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  worldPose();
  return FromLanes(PointFromWorld(Lanes(world)));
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
