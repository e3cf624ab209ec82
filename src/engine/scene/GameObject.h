#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// Marks for tools: a hidden object is left out of hierarchy views, an unsaved one out of saved scenes.
enum class HideFlags : uint8_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

// A scene object: a name, an active flag, a layer, a transform and components. Objects are owned
// by the scene; use `Destroy` to remove one at the end of the frame.
class GameObject : public Object {
 public:
  // Creates an active object in the current scene, under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    std::unique_ptr<T> component = MakeComponent<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  // Adds a component built elsewhere (the template registry); runs Awake/OnEnable when active.
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (T* typed = component->template As<T>()) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (T* typed = component->template As<T>()) found.push_back(typed);
    }
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks the object (or one component) for destruction at the end of the frame.
  static void Destroy(Object* target);
  void DontDestroyOnLoad() { keepOnLoad_ = true; }
  bool keepOnLoad() const { return keepOnLoad_; }
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
  bool IsDestroyed() const { return IsMarkedDestroyed(); }

  ~GameObject() override;

 private:
  friend class Scene;
  friend class Transform;
  friend class TemplateInstantiator;
  GameObject(std::string name, Scene* scene);

  // Runs Awake/OnEnable or OnDisable on the subtree after an activation change.
  void PropagateActivation(bool wasActive);
  // Recomputes the cached active-in-hierarchy flag of this object and its subtree, and tells the
  // scene about the behaviours whose flag changed.
  void RefreshActiveCache();
  void RelistBehaviours();
  void RunEnable(Behaviour* behaviour);
  void RunDisable(Behaviour* behaviour);
  void MarkSubtreeDestroyed();
  // Tells the object's behaviours that its list of children or their active flags changed.
  void ChildrenChanged();
  // The same for the parent's behaviours, about this object.
  void TellParent();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepOnLoad_ = false;
  HideFlags hideFlags_ = HideFlags::None;
  bool suspendLifecycle_ = false;
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children()) {
    if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy()) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : transform_->children()) {
    for (T* below : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
