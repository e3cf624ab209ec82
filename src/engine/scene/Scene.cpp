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
  routines_.Clear();
  for (auto& object : objects_) {
    if (!object->IsDestroyed()) object->MarkSubtreeDestroyed();
  }
  hasMarked_ = true;
  DestroyMarked();
}

Scene& Scene::Current() {
  auto& scene = CurrentScene();
  if (!scene) scene = std::make_unique<Scene>();
  return *scene;
}

void Scene::DestroyCurrent() {
  auto scene = std::move(CurrentScene());
  scene.reset();
}

void Scene::Guard(Behaviour* behaviour, const char* step, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(ShortTypeName(typeid(*behaviour)) + "." + step + ": " + e.what());
  } catch (...) {
    Log::Exception(ShortTypeName(typeid(*behaviour)) + "." + step + ": unknown exception");
  }
}

void Scene::Adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void Scene::Register(Behaviour* behaviour) { behaviours_.push_back(behaviour); }

void Scene::Step(float realSeconds) {
  Time::BeginFrame(realSeconds);
  Input::BeginFrame();

  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ && Runnable(b)) {
      b->started_ = true;
      Guard(b, "Start", [b] { b->Start(); });
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && Runnable(b)) Guard(b, "Update", [b] { b->Update(); });
  }

  routines_.ResumeAfterUpdate();
  auto services = services_;
  for (auto& [id, service] : services) service();

  count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && Runnable(b)) Guard(b, "LateUpdate", [b] { b->LateUpdate(); });
  }

  routines_.ResumeEndOfFrame();
  auto callbacks = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Exception(std::string("end of frame: ") + e.what());
    }
  }
  DestroyMarked();
}

void Scene::RunAtEndOfFrame(std::function<void()> callback) { endOfFrame_.push_back(std::move(callback)); }

int Scene::AddFrameService(FrameService service) {
  int id = nextServiceId_++;
  services_.emplace_back(id, std::move(service));
  return id;
}

void Scene::RemoveFrameService(int id) {
  std::erase_if(services_, [id](const auto& entry) { return entry.first == id; });
}

void Scene::SendApplicationPause(bool paused) {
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
  hasMarked_ = false;

  // Run the farewell steps of every dying behaviour first, while the hierarchy is whole.
  std::vector<Behaviour*> dying;
  for (Behaviour* b : behaviours_) {
    if (!Object::IsAlive(b)) dying.push_back(b);
  }
  for (Behaviour* b : dying) {
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      Guard(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
  }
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
    if (t->parent() && !t->parent()->gameObject()->IsDestroyed()) t->DetachFromParent();
  }
  std::erase_if(objects_, [](const auto& object) { return object->IsDestroyed(); });
}

}  // namespace engine
