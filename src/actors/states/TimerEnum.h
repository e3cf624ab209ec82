// The kinds of the actors' state timers; All only selects every timer when pausing.
#pragma once

namespace rw {

enum class TimerEnum {
  Cut,
  Fishing,
  Fishing_Box,
  Fishing_Submit,
  Forklift_Take,
  Forklift_Submit,
  Truck_Wait,
  Truck_Collect,
  Truck_RefreshTime,
  CutPeople_SubmitOnce,
  Dig,
  TakeSand,
  All,
};

}  // namespace rw
