/*
 * Moves work from other threads to the main thread through one mutex-guarded queue. Enqueue
 * appends from any thread, and Update takes the whole batch out once per frame and runs it. The
 * atomic flag spares Update the lock while nothing waits.
 */
#include "sdk/consent/MainThreadDispatcher.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "sdk/core/QVLog.h"

namespace Quenvar::Bundles {
namespace {

struct Queue {
  std::mutex lock;
  std::vector<std::function<void()>> actions;
  std::size_t dropped = 0;
  // Whether actions or a drop wait, set and cleared under the lock: the main thread sees an empty
  // queue without taking it.
  std::atomic<bool> waiting{false};
};

Queue& Shared() {
  // A function-local static is built on first use, and C++ makes that thread-safe, so actions can
  // be queued before a dispatcher object exists.
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Queue& queue = Shared();
  std::lock_guard<std::mutex> hold(queue.lock);
  if (queue.actions.size() >= kMaxQueued) {
    // With 256 waiting, the 257th action pushes out the one at the front, and the size stays at
    // 256.
    queue.actions.erase(queue.actions.begin());
    ++queue.dropped;
  }
  queue.actions.push_back(std::move(action));
  queue.waiting.store(true, std::memory_order_release);
}

std::size_t MainThreadDispatcher::Pending() {
  Queue& queue = Shared();
  std::lock_guard<std::mutex> hold(queue.lock);
  return queue.actions.size();
}

void MainThreadDispatcher::Awake() {
  SingletonMonoBehavior::Awake();
  if (!gameObject()->IsDestroyed()) gameObject()->DontDestroyOnLoad();
}

void MainThreadDispatcher::Update() {
  Queue& queue = Shared();
  // An action queued just after this check leaves the flag set and is picked up by the next
  // Update.
  if (!queue.waiting.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> actions;
  std::size_t dropped = 0;
  {
    std::lock_guard<std::mutex> hold(queue.lock);
    actions.swap(queue.actions);
    std::swap(dropped, queue.dropped);
    // Relaxed order is enough here, because Enqueue sets the flag under the same lock.
    queue.waiting.store(false, std::memory_order_relaxed);
  }
  if (dropped > 0) {
    QVLog::LogW("MainThreadDispatcher", std::to_string(dropped) +
                                            " queued actions were dropped, the oldest first: at most " +
                                            std::to_string(kMaxQueued) + " may wait");
  }
  // An action queued by one of these goes into the shared queue, not this batch, and so waits for
  // the next Update.
  for (auto& action : actions) action();
}

void MainThreadDispatcher::OnDestroy() {
  Queue& queue = Shared();
  std::lock_guard<std::mutex> hold(queue.lock);
  queue.actions.clear();
  queue.dropped = 0;
  queue.waiting.store(false, std::memory_order_relaxed);
}

}  // namespace Quenvar::Bundles
