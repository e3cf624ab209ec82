// The states of the pier's fishing boat: its root machine and the trip it runs inside.
#pragma once

namespace rw {

enum class BoatState { None, Idle, Fishing };

enum class FishingState { SetFishPos, MoveToFishing, Fishing, SetBackPos, BackToSubmit, Submit };

}  // namespace rw
