// The hand-over of work from platform threads to the main thread.
#pragma once

#include <cstddef>
#include <functional>

#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

// Any thread may enqueue; the one dispatcher runs the queued actions on the main thread once per
// frame, in the order they came. The queue is the only data shared between the threads: the drain
// takes the pending actions out under the lock and runs them after releasing it, so an action may
// enqueue again without waiting on itself. At most kMaxQueued actions wait; beyond that the oldest
// are dropped, and the drain warns how many. The queue is emptied when the dispatcher goes.
class MainThreadDispatcher : public Internal::SingletonMonoBehavior<MainThreadDispatcher> {
 public:
  static constexpr std::size_t kMaxQueued = 256;

  static void Enqueue(std::function<void()> action);
  static std::size_t Pending();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Quenvar::Bundles
