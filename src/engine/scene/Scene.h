#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/BehaviourList.h"
#include "engine/scene/FrameService.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The loaded scene and its frame driver. One frame is: Start of new behaviours, Update, routines,
// frame services (tweens), LateUpdate, end-of-frame routines, then destruction of the objects
// marked by Destroy. A behaviour step that throws is logged as an exception and the frame goes on.
//
// The driver walks only the behaviours that can run and whose class has the step: lists kept up to
// date as behaviours are enabled, disabled, activated, deactivated and destroyed, one of them
// holding those that wait for their Start. A behaviour put to sleep (Behaviour::SetUpdating) leaves
// the Update and LateUpdate lists and comes back to its place. A steady frame allocates nothing.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that new objects go into. Created on first use.
  static Scene& Current();
  // Destroys the current scene with every object in it (the harness's restart).
  static void DestroyCurrent();

  // Runs one frame of `realSeconds`.
  void Step(float realSeconds);

  // Application notifications, delivered to every active behaviour; pause, loss of focus and quit
  // then flush the preference store, as a phone's store does.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Destroys every object that is not kept across scene loads.
  void UnloadObjects();

  // Hooks a per-frame service (tweens) that runs after the routines of every frame, from the next
  // frame on when added during the services' turn; a service removed during that turn is not run.
  void AddFrameService(FrameService* service);
  void RemoveFrameService(FrameService* service);

  RoutineScheduler& routines() { return routines_; }
  // A number no other scene of this process has, to tell a new scene from an old one.
  uint64_t serial() const { return serial_; }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;
  // First active object of that name, scene roots searched first.
  GameObject* Find(const std::string& name) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Calls a behaviour step, logging an exception instead of letting it escape.
  template <class Call>
  static void Guard(Behaviour* behaviour, const char* step, Call&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogStepFailure(behaviour, step, e.what());
    } catch (...) {
      LogStepFailure(behaviour, step, "unknown exception");
    }
  }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class FrameService;
  void Adopt(std::unique_ptr<GameObject> object);
  void Register(Behaviour* behaviour);
  // Puts a behaviour into the lists it belongs in now, or takes it out.
  void Relist(Behaviour* behaviour);
  // Marks a pending behaviour started, moves it to its step lists and runs its Start.
  void Begin(Behaviour* behaviour);
  void RunServices();
  // An idle service leaves the services' turn and comes back to its place when it has work again.
  void SetServiceIdle(FrameService* service, bool idle);
  struct ServiceSlot {
    uint64_t order;
    FrameService* service;  // null: it left during the services' turn
  };
  void Wake(FrameService* service);
  void Sleep(const FrameService* service);
  // The first awake slot whose order is not below `order`.
  std::vector<ServiceSlot>::iterator AwakeSlot(uint64_t order);
  void DestroyMarked();
  static void LogStepFailure(Behaviour* behaviour, const char* step, const char* what);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Every behaviour of the scene, in the order they joined it.
  std::vector<Behaviour*> behaviours_;
  uint64_t nextOrder_ = 1;
  BehaviourList pending_;
  BehaviourList update_;
  BehaviourList lateUpdate_;
  // Every service hooked on the scene, idle or not.
  std::vector<FrameService*> services_;
  // The services that are not idle, in the order they were hooked: their turn reads this list only.
  std::vector<ServiceSlot> awake_;
  uint64_t nextServiceOrder_ = 1;
  bool runningServices_ = false;
  // The slot being run while the services' turn is under way.
  std::size_t serviceAt_ = 0;
  bool servicesLeft_ = false;
  std::vector<Behaviour*> dying_;
  // The children an activation change is walking, innermost last.
  std::vector<Transform*> activationStack_;
  bool hasMarked_ = false;
  uint64_t serial_;
  RoutineScheduler routines_;
};

}  // namespace engine
