// Moves its object along a spline at a speed, within a clipped stretch of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptFacing.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePath.h"

namespace engine {

enum class FollowDirection { Forward, Backward };

// Follows either a template's SplinePath (a rebuilt one is picked up at once) or a path of its own
// made from sample points. While it follows, each frame moves it `followSpeed` units along the path
// in `direction`; reaching the clip's far end stops it, then calls onEndReached (forward) or
// onBeginningReached (backward). With `applyRotation` the object faces along the path's own
// heading, whichever way it travels. Not following, it sleeps out of the frame's turns.
// Template fields: "followSpeed", "follow", "applyRotation".
class SplineFollower : public Behaviour {
 public:
  float followSpeed = 1;
  bool applyRotation = true;
  FollowDirection direction = FollowDirection::Forward;

  SplineFollower();

  bool following() const { return follow_; }
  void SetFollow(bool follow);

  void SetSpline(SplinePath* path);
  void SetPath(Spline path);
  bool hasPath() const;
  const Spline* path() const;

  // The stretch followed, as distances from the path's start; the whole path until it is set.
  void SetClipRange(float from, float to);
  float clipFrom() const;
  float clipTo() const;

  // Distance along the path; setting it puts the object there at once, within the clip.
  float distance() const { return distance_; }
  void SetDistance(float distance);
  // Back to the clip's start (forward) or end (backward), not following.
  void Restart();
  // Follows the rest of the clip in `direction` so as to reach its end in `seconds`; at once, on the
  // next frame, for no time.
  void FollowFor(float seconds);

  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  struct Clip {
    float from;
    float to;
  };
  Clip ClipOn(const Spline* spline) const;
  void Place();
  void PlaceOn(const Spline& spline);

  // What a frame reads lies together, behind the fields above: the path (its own one held apart),
  // the clip, the distance and the facing.
  Ref<SplinePath> template_;
  std::unique_ptr<const Spline> own_;
  std::optional<float> clipFrom_;
  std::optional<float> clipTo_;
  float distance_ = 0;
  bool follow_ = false;
  // Along a straight stretch the same turn is not worked out again every frame.
  KeptFacing facing_;

 public:
  // Called only as a clip's end is reached, so they lie behind what a frame reads.
  std::function<void()> onBeginningReached;
  std::function<void()> onEndReached;
};

}  // namespace engine
