/*
 * Plans a walker's route over a navigation mesh, keeps its corners and measures what is left of
 * it.
 */
#include "engine/nav/NavRoute.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string PointText(Vector3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

bool NavRoute::Plan(const NavMesh* mesh, Vector3 from, Vector3 to, uint64_t meshSerial) {
  destination_ = to;
  meshSerial_ = meshSerial;
  // Corner 0 is where the walk starts, so the first one to head for is 1.
  next_ = 1;
  status_ = mesh ? mesh->FindPath(from, to, corners_) : NavPathStatus::Invalid;
  if (status_ == NavPathStatus::Invalid) {
    corners_.clear();
    if (!warned_) {
      Log::Warning(std::string(owner_) + ": no way from " + PointText(from) + " to " + PointText(to) +
                   (mesh ? " on the navigation mesh" : ": there is no navigation mesh"));
    }
    warned_ = true;
    return false;
  }
  // A success arms the warning again, so the next failure is logged.
  warned_ = false;
  AimAtNext();
  return true;
}

void NavRoute::Clear() {
  corners_.clear();
  next_ = 0;
  status_ = NavPathStatus::Invalid;
}

// From (0,0,0) with corners (3,0,0) and (3,0,4) left, this gives 3 + 4 = 7; with none left it
// gives 0.
float NavRoute::RemainingDistance(Vector3 position) const {
  float total = 0;
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    total += Vector3::Distance(position, corners_[i]);
    position = corners_[i];
  }
  return total;
}

}  // namespace engine
