// The steps of a service visitor's visit.
#pragma once

namespace rw {

enum class ServicePeopleState {
  None = 0,
  FindTarget = 1,
  MoveToTarget = 2,
  Use = 3,
  Leave = 4,
};

}  // namespace rw
