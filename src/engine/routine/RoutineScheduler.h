#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Behaviour;

// Runs the started routines of one scene. A routine belongs to a behaviour and stops when that
// behaviour's object is destroyed or deactivated.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait at once, as a game engine does, and returns its handle.
  RoutineHandle Start(Behaviour* owner, Routine&& routine, std::string name = {});
  // The same start, after which `routine` names the running routine instead of owning it.
  RoutineHandle Start(Behaviour* owner, Routine& routine, std::string name = {});
  void Stop(RoutineHandle handle);
  // Stops the routine that was started from `routine`; nothing for one never started.
  void Stop(const Routine& routine) { Stop(routine.started()); }
  void StopByName(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Resumes the routines whose waits are over: after the per-frame steps, or at end of frame.
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Ref<Behaviour> owner;
    std::string name;
    Routine::Handle root;
    int64_t waitFrame = 0;  // frame in which the current wait began
    bool stopped = false;
  };

  // Steps the innermost routine of an entry; false when the entry is finished.
  bool Step(Entry& entry);
  static Routine::Handle Innermost(Routine::Handle root);
  bool OwnerGone(const Entry& entry) const;
  void Resume(bool endOfFrame);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
