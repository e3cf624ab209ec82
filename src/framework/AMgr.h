#pragma once

#include "engine/nav/PathGraph.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SingletonMonoBehavior.h"

namespace rw {

// Keeps the path-finding graph of the world scene up to date: the graph is scanned again when
// play starts and when a new world's scene is built, so the agents walk on the current world.
class AMgr : public SingletonMonoBehavior<AMgr> {
 public:
  engine::PathGraph* ai = nullptr;

  // Its own creation hook: takes the graph of its object and registers its handlers.
  void Awake() override;

  void InitMsg();
  void ClearMsg();
  void Clear();
  void ScanOnce(const MsgArgs& args);
};

}  // namespace rw
