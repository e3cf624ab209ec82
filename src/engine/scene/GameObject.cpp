/*
 * Carries activation, component attachment and destruction marks through the object tree.
 * SetActive first refreshes the cached flags of the subtree, then runs the lifecycle steps on it,
 * then tells the parent's behaviours. RunEnable and RunDisable keep flags on each behaviour, so
 * that Awake runs once and OnEnable and OnDisable alternate. Destroy only marks and relists; the
 * scene runs the farewell steps and frees the memory later, in DestroyMarked.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto transform = MakeComponent<Transform>();
  // Set before attaching, because AttachComponent copies transform_ into the component, here the
  // transform itself.
  transform_ = transform.get();
  AttachComponent(std::move(transform));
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
  const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // The children's flags follow from this one and their own: unchanged here, unchanged there.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  RelistBehaviours();
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveCache();
}

void GameObject::RelistBehaviours() {
  for (auto& component : components_) {
    if (component->isBehaviour_) scene_->Relist(static_cast<Behaviour*>(component.get()));
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes; PropagateActivation compares it with the new state to see
  // whether any step is due.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveCache();
  PropagateActivation(wasActive);
  TellParent();
}

void GameObject::ChildrenChanged() {
  for (auto& component : components_) {
    if (component->isBehaviour_ && !component->IsMarkedDestroyed())
      static_cast<Behaviour*>(component.get())->OnChildrenChanged();
  }
}

void GameObject::TellParent() {
  if (Transform* parent = transform_->parent()) parent->gameObject()->ChildrenChanged();
}

void GameObject::PropagateActivation(bool wasActive) {
  bool nowActive = activeInHierarchy();
  // With the lifecycle suspended the flags still change, but no step runs here or further down.
  if (wasActive == nowActive || suspendLifecycle_ || IsDestroyed()) return;
  // Behaviours added by these steps have had their own; those destroyed by them are skipped.
  const std::size_t count = components_.size();
  // The second bound covers a step that shortens the list while the walk is on.
  for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* component = components_[i].get();
    if (!component->isBehaviour_ || !IsAlive(component)) continue;
    auto* behaviour = static_cast<Behaviour*>(component);
    if (nowActive) {
      RunEnable(behaviour);
    } else {
      RunDisable(behaviour);
    }
  }
  // Children keep their own flags: only those active by themselves change with their parent. The
  // steps may reparent children, so the walk goes over a copy, kept on the scene's stack of them.
  std::vector<Transform*>& stack = scene_->activationStack_;
  const std::size_t first = stack.size();
  stack.insert(stack.end(), transform_->children().begin(), transform_->children().end());
  const std::size_t end = stack.size();
  // Walked by index, since nested calls push their own children on the same vector and may move
  // its storage. With 3 entries on the stack and 2 children, this call walks 3 and 4, and nested
  // calls work from 5 up and cut back to 5.
  for (std::size_t i = first; i < end; ++i) {
    GameObject* go = stack[i]->gameObject();
    // A child active by itself had the same effective state as this object, so wasActive holds for
    // it too.
    if (go->activeSelf_) go->PropagateActivation(wasActive);
  }
  stack.resize(first);
}

void GameObject::RunEnable(Behaviour* behaviour) {
  if (!IsAlive(behaviour)) return;
  if (!behaviour->awoken_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    behaviour->awoken_ = true;
    Scene::Guard(behaviour, "Awake", [behaviour] { behaviour->Awake(); });
  }
  // Everything is tested anew, as Awake may have disabled or destroyed the behaviour or switched
  // its object off.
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
  raw->transform_ = transform_;
  // typeid of the dereferenced pointer gives the concrete class, not Component.
  raw->classIndex_ = ComponentClassIndex(typeid(*raw));
  components_.push_back(std::move(component));
  if (raw->isBehaviour_) {
    auto* behaviour = static_cast<Behaviour*>(raw);
    scene_->Register(behaviour);
    // On an inactive object Awake waits until PropagateActivation reaches it.
    if (!suspendLifecycle_ && activeInHierarchy()) RunEnable(behaviour);
  }
  return raw;
}

void GameObject::Destroy(Object* target) {
  if (!Object::IsAlive(target)) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->MarkSubtreeDestroyed();
    go->scene_->hasMarked_ = true;
    go->TellParent();
    return;
  }
  if (auto* component = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(component)) return;  // a transform goes only with its object
    component->MarkDestroyed();
    GameObject* owner = component->gameObject();
    if (!owner) return;
    owner->scene_->hasMarked_ = true;
    owner->TellParent();
    if (component->isBehaviour_) owner->scene_->Relist(static_cast<Behaviour*>(component));
  }
}

void GameObject::MarkSubtreeDestroyed() {
  // An object already marked has had its subtree marked with it.
  if (IsDestroyed()) return;
  MarkDestroyed();
  // Components read as gone at once; their OnDisable/OnDestroy run at the end of the frame.
  for (auto& component : components_) component->MarkDestroyed();
  RelistBehaviours();
  for (Transform* child : transform_->children()) child->gameObject()->MarkSubtreeDestroyed();
}

}  // namespace engine
