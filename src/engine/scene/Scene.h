#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The loaded scene and its frame driver. One frame is: Start of new behaviours, Update, routines,
// frame services (tweens), LateUpdate, end-of-frame routines and callbacks, then destruction of
// the objects marked by Destroy. A behaviour step that throws is logged as an exception and the
// frame goes on.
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

  // Runs a callback once at the end of the current frame.
  void RunAtEndOfFrame(std::function<void()> callback);

  // Hooks a per-frame service (tweens) that runs after the routines of every frame.
  using FrameService = std::function<void()>;
  int AddFrameService(FrameService service);
  void RemoveFrameService(int id);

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
  static void Guard(Behaviour* behaviour, const char* step, const std::function<void()>& call);

 private:
  friend class GameObject;
  void Adopt(std::unique_ptr<GameObject> object);
  void Register(Behaviour* behaviour);
  void DestroyMarked();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::pair<int, FrameService>> services_;
  int nextServiceId_ = 1;
  bool hasMarked_ = false;
  uint64_t serial_;
  RoutineScheduler routines_;
};

}  // namespace engine
