// The events of the forklift, truck, build-site worker and utility vehicle machines.
#pragma once

namespace rw {

// Names the events that actor machines match their transitions against, grouped by prefix.
// CutCarProxy, for one, fires ResourceMan_UseAD to leave None or Idle, and ResourceMan_CheckNext
// once its last carried piece has left the stack.
enum class FSMTrigger {
  Forklift_Unlock,
  Forklift_WaitTake,
  Forklift_Take,
  Forklift_StartMove,
  Forklift_TakeFinish,
  Forklift_ToSubmit,
  Forklift_MoveToSubmit,
  Forklift_WaitTruck,
  Forklift_Submit,
  Forklift_TakeNew,
  Forklift_SubmitNew,
  Truck_UnlockMove,
  Truck_Unlock,
  Truck_Wait,
  Truck_GetFinish,
  Truck_Out,
  Truck_Into,
  Truck_WaitCollect,
  Truck_Collect,
  Truck_WaitTime,
  Truck_CollectFinish,
  ResourceMan_InitFinish,
  ResourceMan_CheckNext,
  ResourceMan_MoveToResource,
  ResourceMan_Cut,
  ResourceMan_TakeSand,
  ResourceMan_Dig,
  ResourceMan_MoveToSubmit,
  ResourceMan_Submit,
  ResourceMan_BackToIdle,
  ResourceMan_Idle,
  ResourceMan_UseAD,
};

}  // namespace rw
