#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  transform_ = static_cast<Transform*>(AttachComponent(std::make_unique<Transform>()));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = Scene::Current();
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), &scene));
  GameObject* raw = object.get();
  scene.Adopt(std::move(object));
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

void GameObject::RefreshActiveCache() {
  const Transform* parent = transform_->parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveCache();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveCache();
  PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive || suspendLifecycle_ || IsDestroyed()) return;
  for (auto* behaviour : GetComponents<Behaviour>()) {
    if (nowActive) {
      RunEnable(behaviour);
    } else {
      RunDisable(behaviour);
    }
  }
  // Children keep their own flags: only those active by themselves change with their parent.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    if (go->activeSelf_) go->PropagateActivation(wasActive);
  }
}

void GameObject::RunEnable(Behaviour* behaviour) {
  if (!IsAlive(behaviour)) return;
  if (!behaviour->awoken_) {
    behaviour->awoken_ = true;
    Scene::Guard(behaviour, "Awake", [behaviour] { behaviour->Awake(); });
  }
  if (behaviour->enabled_ && !behaviour->enabledCalled_ && IsAlive(behaviour) && activeInHierarchy()) {
    behaviour->enabledCalled_ = true;
    Scene::Guard(behaviour, "OnEnable", [behaviour] { behaviour->OnEnable(); });
  }
}

void GameObject::RunDisable(Behaviour* behaviour) {
  if (!behaviour->enabledCalled_) return;
  behaviour->enabledCalled_ = false;
  Scene::Guard(behaviour, "OnDisable", [behaviour] { behaviour->OnDisable(); });
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
    scene_->Register(behaviour);
    if (!suspendLifecycle_ && activeInHierarchy()) RunEnable(behaviour);
  }
  return raw;
}

void GameObject::Destroy(Object* target) {
  if (!Object::IsAlive(target)) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->MarkSubtreeDestroyed();
    go->scene_->hasMarked_ = true;
    return;
  }
  if (auto* component = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(component)) return;  // a transform goes only with its object
    component->MarkDestroyed();
    if (component->gameObject()) component->gameObject()->scene_->hasMarked_ = true;
  }
}

void GameObject::MarkSubtreeDestroyed() {
  if (IsDestroyed()) return;
  MarkDestroyed();
  // Components read as gone at once; their OnDisable/OnDestroy run at the end of the frame.
  for (auto& component : components_) component->MarkDestroyed();
  for (Transform* child : transform_->children()) child->gameObject()->MarkSubtreeDestroyed();
}

}  // namespace engine
