/*
 * Keeps each started coroutine in an entry and resumes it on the main thread when its wait is
 * over. Start runs a routine up to its first wait. From then on the two Resume passes of each
 * frame test the wait held by the innermost awaited routine, and Step carries the chain on to its
 * next wait or its end. Stopping only marks an entry. The sweep that closes a pass destroys the
 * marked coroutine frames, so a routine may stop itself or others while it runs.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::ScaledSeconds;
  // A wait of 0.5 begun at time 10 ends in the first later frame whose time is at least 10.5.
  h.promise().waitUntil = static_cast<double>(Time::time) + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::RealSeconds;
  h.promise().waitUntil = Time::realtimeSinceStartup + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine&& routine, std::string name) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->name = std::move(name);
  entry->root = routine.release();
  Entry* raw = entry.get();
  // The entry is listed before its first step, so the routine's own body can already stop it by
  // name. Entries live on the heap, so `raw` stays good if that body starts more routines and the
  // vector grows.
  entries_.push_back(std::move(entry));
  if (!Step(*raw)) raw->stopped = true;
  return RoutineHandle{raw->id};
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine& routine, std::string name) {
  RoutineHandle started = Start(owner, Routine(routine.release()), std::move(name));
  routine.started_ = started;
  return started;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    // Ids count up from 1, so the empty handle 0 matches nothing.
    if (entry->id == handle.id) entry->stopped = true;
  }
}

void RoutineScheduler::StopByName(const Behaviour* owner, const std::string& name) {
  for (auto& entry : entries_) {
    if (entry->owner.get() == owner && entry->name == name) entry->stopped = true;
  }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& entry : entries_) {
    if (entry->owner.get() == owner) entry->stopped = true;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry->id == handle.id && !entry->stopped; });
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle root) {
  Routine::Handle h = root;
  // If A awaits B and B awaits C, this returns C, the only one of the three that can be resumed.
  while (h.promise().wait == Routine::WaitKind::Nested && h.promise().nested && !h.promise().nested.done()) {
    h = h.promise().nested;
  }
  return h;
}

bool RoutineScheduler::Step(Entry& entry) {
  while (true) {
    Routine::Handle h = Innermost(entry.root);
    // Cleared so that only an await made during this resume sets a new wait; a suspension that
    // sets none is treated as a one-frame wait.
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    // An exception in a nested routine ends the whole entry. It is logged here and not rethrown
    // into the awaiting parent.
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        Log::Exception("routine " + entry.name + ": " + e.what());
      } catch (...) {
        Log::Exception("routine " + entry.name + ": unknown exception");
      }
      return false;
    }
    if (h.done()) {
      if (h == entry.root) return false;
      // A nested routine ended: its parent goes on at once, in the same step.
      Routine::Handle parent = h.promise().parent;
      // Dropped before the parent resumes, since the parent may then destroy the awaited routine
      // and its frame.
      parent.promise().nested = {};
      continue;
    }
    if (h.promise().wait == Routine::WaitKind::Nested) continue;  // start the awaited routine now
    entry.waitFrame = Time::frameCount;
    return true;
  }
}

bool RoutineScheduler::OwnerGone(const Entry& entry) const {
  Behaviour* owner = entry.owner.get();
  // Only the object's activity counts: disabling the behaviour alone leaves its routines running.
  return !owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy();
}

void RoutineScheduler::Resume(bool endOfFrame) {
  // Most frames nothing waits, and there is nothing to sweep either.
  if (entries_.empty()) return;
  // Routines started during this pass are appended past `count`. They have already run to their
  // first wait and are not looked at until the next pass.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (OwnerGone(entry)) {
      entry.stopped = true;
      continue;
    }
    const auto& promise = Innermost(entry.root).promise();
    bool ready = false;
    // A one-frame wait begun in frame 7, even before this pass, ends in frame 8.
    bool laterFrame = Time::frameCount > entry.waitFrame;
    switch (promise.wait) {
      case Routine::WaitKind::EndOfFrame:
        // Needs no later frame, so a wait begun during the update ends in the same frame.
        ready = endOfFrame;
        break;
      case Routine::WaitKind::Frame:
      case Routine::WaitKind::None:
        ready = !endOfFrame && laterFrame;
        break;
      case Routine::WaitKind::ScaledSeconds:
        ready = !endOfFrame && laterFrame && Time::time >= promise.waitUntil;
        break;
      case Routine::WaitKind::RealSeconds:
        ready = !endOfFrame && laterFrame && Time::realtimeSinceStartup >= promise.waitUntil;
        break;
      case Routine::WaitKind::Until:
        // The condition is tested last, so it is not called at end of frame or in the frame the
        // wait began.
        ready = !endOfFrame && laterFrame && promise.until();
        break;
      case Routine::WaitKind::Nested:
        break;
    }
    if (ready && !Step(entry)) entry.stopped = true;
  }
  Sweep();
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(false); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(true); }

void RoutineScheduler::Sweep() {
  auto finished = std::stable_partition(entries_.begin(), entries_.end(),
                                        [](const auto& entry) { return !entry->stopped; });
  // Dead entries leave the list before their frames are destroyed, because destructors of a
  // routine's locals may call back into the scheduler.
  std::vector<std::unique_ptr<Entry>> dead;
  for (auto it = finished; it != entries_.end(); ++it) dead.push_back(std::move(*it));
  entries_.erase(finished, entries_.end());
  for (auto& entry : dead) entry->root.destroy();
}

void RoutineScheduler::Clear() {
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& entry : entries) entry->root.destroy();
}

}  // namespace engine
