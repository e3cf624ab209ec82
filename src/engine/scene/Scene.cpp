/*
 * Owns the game objects and drives the frame: it starts waiting behaviours, then runs updates,
 * routines, frame services, late updates and end-of-frame routines, and last removes what was
 * marked. Relist moves a behaviour in and out of pending_, update_ and lateUpdate_ as its state
 * changes, so that Step walks just those lists. Services work alike: awake_ holds slots sorted by
 * hook order, and a slot emptied during the turn is swept when the turn ends. Destruction has two
 * phases, marking and then freeing in DestroyMarked, which hasMarked_ lets return early.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

std::unique_ptr<Scene>& CurrentScene() {
  static std::unique_ptr<Scene> scene;
  return scene;
}

bool Runnable(const Behaviour* behaviour) { return behaviour->isActiveAndEnabled(); }

}  // namespace

Scene::Scene() {
  static uint64_t nextSerial = 1;
  serial_ = nextSerial++;
}

Scene::~Scene() {
  // Unhooked first, so that a service destroyed later, perhaps along with a component, does not
  // call back into this scene.
  for (FrameService* service : services_) service->scene_ = nullptr;
  services_.clear();
  awake_.clear();
  routines_.Clear();
  for (auto& object : objects_) {
    if (!object->IsDestroyed()) object->MarkSubtreeDestroyed();
  }
  // MarkSubtreeDestroyed does not raise this flag, and without it DestroyMarked would return at
  // once.
  hasMarked_ = true;
  DestroyMarked();
}

Scene& Scene::Current() {
  auto& scene = CurrentScene();
  if (!scene) scene = std::make_unique<Scene>();
  return *scene;
}

void Scene::DestroyCurrent() {
  // The static pointer is emptied before the scene dies, so a call to Current during the teardown
  // makes a new scene instead of returning the dying one.
  auto scene = std::move(CurrentScene());
  scene.reset();
}

void Scene::LogStepFailure(Behaviour* behaviour, const char* step, const char* what) {
  Log::Exception(ShortTypeName(typeid(*behaviour)) + "." + step + ": " + what);
}

void Scene::Adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void Scene::Register(Behaviour* behaviour) {
  behaviour->order_ = nextOrder_++;
  behaviours_.push_back(behaviour);
  Relist(behaviour);
}

void Scene::Relist(Behaviour* behaviour) {
  // A sleeper still waits for its Start; once started it leaves the step lists.
  const bool runnable =
      behaviour->steps_ != 0 && Runnable(behaviour) && (behaviour->updating_ || !behaviour->started_);
  // listed_ mirrors whether the behaviour is in its lists, so repeated calls neither insert nor
  // remove it twice.
  if (runnable == behaviour->listed_) return;
  behaviour->listed_ = runnable;
  if (!behaviour->started_) {
    if (runnable) {
      pending_.Insert(behaviour);
    } else {
      pending_.Remove(behaviour);
    }
    return;
  }
  if (behaviour->steps_ & Behaviour::kUpdateStep) {
    if (runnable) {
      update_.Insert(behaviour, behaviour->calls_->update);
    } else {
      update_.Remove(behaviour);
    }
  }
  if (behaviour->steps_ & Behaviour::kLateUpdateStep) {
    if (runnable) {
      lateUpdate_.Insert(behaviour, behaviour->calls_->lateUpdate);
    } else {
      lateUpdate_.Remove(behaviour);
    }
  }
}

void Scene::Begin(Behaviour* behaviour) {
  // Must leave pending_ before started_ is set, as Relist picks the lists by that flag.
  pending_.Remove(behaviour);
  behaviour->started_ = true;
  behaviour->listed_ = behaviour->updating_;
  // Listed before Start runs, so that a Start which disables its behaviour lets Relist take it out
  // again.
  if (behaviour->updating_) {
    if (behaviour->steps_ & Behaviour::kUpdateStep) update_.Insert(behaviour, behaviour->calls_->update);
    if (behaviour->steps_ & Behaviour::kLateUpdateStep)
      lateUpdate_.Insert(behaviour, behaviour->calls_->lateUpdate);
  }
  if (behaviour->steps_ & Behaviour::kStartStep)
    Guard(behaviour, "Start", [behaviour] { behaviour->Start(); });
}

void Scene::Step(float realSeconds) {
  Time::BeginFrame(realSeconds);
  Input::BeginFrame();

  // Behaviours that join the scene during the Start turn wait for the next frame.
  pending_.ForEachBefore(nextOrder_, [this](Behaviour* b, Behaviour::StepCall) { Begin(b); });
  update_.ForEach(
      [](Behaviour* b, Behaviour::StepCall update) { Guard(b, "Update", [b, update] { update(b); }); });
  routines_.ResumeAfterUpdate();
  RunServices();
  lateUpdate_.ForEach([](Behaviour* b, Behaviour::StepCall lateUpdate) {
    Guard(b, "LateUpdate", [b, lateUpdate] { lateUpdate(b); });
  });
  routines_.ResumeEndOfFrame();
  DestroyMarked();
}

void Scene::AddFrameService(FrameService* service) {
  if (service->scene_ == this) return;
  if (service->scene_) service->scene_->RemoveFrameService(service);
  service->scene_ = this;
  // Hooking again on the same scene returned above and keeps the old place; coming from another
  // scene, the service goes last.
  service->order_ = nextServiceOrder_++;
  services_.push_back(service);
  if (!service->idle_) Wake(service);
}

void Scene::RemoveFrameService(FrameService* service) {
  if (service->scene_ != this) return;
  service->scene_ = nullptr;
  std::erase(services_, service);
  // order_ still holds the place in this scene, by which Sleep finds the slot.
  Sleep(service);
}

void Scene::SetServiceIdle(FrameService* service, bool idle) {
  if (idle) {
    Sleep(service);
  } else {
    Wake(service);
  }
}

std::vector<Scene::ServiceSlot>::iterator Scene::AwakeSlot(uint64_t order) {
  return std::lower_bound(awake_.begin(), awake_.end(), order,
                          [](const ServiceSlot& slot, uint64_t value) { return slot.order < value; });
}

void Scene::Wake(FrameService* service) {
  const uint64_t order = service->order_;
  auto at = AwakeSlot(order);
  // Put to sleep earlier in this turn, it takes its slot back.
  if (at != awake_.end() && at->order == order) {
    at->service = service;
    return;
  }
  const auto index = static_cast<std::size_t>(at - awake_.begin());
  // A slot inserted at or before the running one shifts it right. With orders 2 and 5 and 5
  // running at index 1, waking 3 inserts at 1 and serviceAt_ becomes 2, still on 5.
  awake_.insert(at, {order, service});
  // One woken before the slot being run waits for the next frame; the turn stays on that slot.
  if (runningServices_ && index <= serviceAt_) ++serviceAt_;
}

void Scene::Sleep(const FrameService* service) {
  auto at = AwakeSlot(service->order_);
  // No slot of its own means the service is already asleep.
  if (at == awake_.end() || at->service != service) return;
  if (runningServices_) {
    // Erasing here would shift the slots under RunServices, so the slot is only emptied, and a
    // service destroyed during the turn is not called.
    at->service = nullptr;
    servicesLeft_ = true;
  } else {
    awake_.erase(at);
  }
}

void Scene::RunServices() {
  runningServices_ = true;
  // Services hooked during the turn wait for the next frame.
  const uint64_t bound = nextServiceOrder_;
  for (serviceAt_ = 0; serviceAt_ < awake_.size(); ++serviceAt_) {
    const ServiceSlot& slot = awake_[serviceAt_];
    // Slots are sorted by order, so the rest are new as well.
    if (slot.order >= bound) break;
    // The slot reference is not used after this call, since RunFrame may wake a service and move
    // the storage of awake_.
    if (slot.service) slot.service->RunFrame();
  }
  runningServices_ = false;
  if (servicesLeft_) {
    servicesLeft_ = false;
    std::erase_if(awake_, [](const ServiceSlot& slot) { return !slot.service; });
  }
}

void Scene::SendApplicationPause(bool paused) {
  // The count is taken once, so behaviours registered by a handler are not told.
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (Runnable(b)) Guard(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  }
  if (paused) PlayerPrefs::Save();
}

void Scene::SendApplicationFocus(bool focused) {
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (Runnable(b)) Guard(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
  }
  // A phone may kill an app that lost focus without pausing it first.
  if (!focused) PlayerPrefs::Save();
}

void Scene::SendApplicationQuit() {
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (Runnable(b)) Guard(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  }
  PlayerPrefs::Save();
}

void Scene::UnloadObjects() {
  for (auto& object : objects_) {
    // Only roots are tested: children go with their root, whatever their own keepOnLoad says.
    if (!object->transform()->parent() && !object->keepOnLoad()) GameObject::Destroy(object.get());
  }
  DestroyMarked();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->IsDestroyed() && !object->transform()->parent()) roots.push_back(object.get());
  }
  return roots;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& object : objects_) {
    if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
  }
  return nullptr;
}

void Scene::DestroyMarked() {
  if (!hasMarked_) return;
  // Lowered before the farewell steps, so that a Destroy made in one raises it again for a later
  // call.
  hasMarked_ = false;

  // Run the farewell steps of every dying behaviour first, while the hierarchy is whole.
  // The buffer is kept from call to call; a call made from a farewell step starts its own.
  std::vector<Behaviour*> dying = std::move(dying_);
  dying.clear();
  for (Behaviour* b : behaviours_) {
    if (!Object::IsAlive(b)) dying.push_back(b);
  }
  for (Behaviour* b : dying) {
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      Guard(b, "OnDisable", [b] { b->OnDisable(); });
    }
    // A behaviour that never had its Awake gets no OnDestroy.
    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
  }
  dying.clear();
  dying_ = std::move(dying);
  // The raw pointers must go before the components they point to are freed below.
  std::erase_if(behaviours_, [](Behaviour* b) { return !Object::IsAlive(b); });

  // Components destroyed on their own leave their living objects.
  for (auto& object : objects_) {
    if (object->IsDestroyed()) continue;
    std::erase_if(object->components_, [](const auto& c) { return !Object::IsAlive(c.get()); });
  }

  // Dead objects leave the hierarchy, then are freed.
  for (auto& object : objects_) {
    if (!object->IsDestroyed()) continue;
    Transform* t = object->transform();
    // Only the top of a dead subtree is detached from its living parent; links between dead
    // objects stay, as both ends are freed together.
    if (t->parent() && !t->parent()->gameObject()->IsDestroyed()) t->DetachFromParent();
  }
  std::erase_if(objects_, [](const auto& object) { return object->IsDestroyed(); });
}

}  // namespace engine
