/*
 * Builds a tree of scene objects from a parsed template, depth first. Build makes one object,
 * fills it and goes on to its children; BuildNested loads another template and hands its root back
 * to Build. The open templates serve log lines and the cycle check, while the created objects are
 * held back until Run releases them together.
 */
#include "engine/scene/TemplateInstantiator.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Instantiate(const SceneTemplate& source, Transform* parent, bool worldPositionStays) {
  return TemplateInstantiator().Run(source, parent, worldPositionStays);
}

GameObject* TemplateInstantiator::Run(const SceneTemplate& source, Transform* parent,
                                      bool worldPositionStays) {
  open_.push_back(&source);
  GameObject* root =
      Build(source.root(), nullptr, source.name() + "(Clone)", source.root().active.value_or(true));
  open_.pop_back();
  // Done while the lifecycle is still suspended, because SetParent propagates activation itself.
  if (parent) root->transform()->SetParent(parent, worldPositionStays);

  // Every flag is cleared before activation starts, so the walk down from the root meets no object
  // still held back. The false says that the root was not active before.
  for (GameObject* object : created_) object->suspendLifecycle_ = false;
  if (root->activeInHierarchy()) root->PropagateActivation(false);
  return root;
}

GameObject* TemplateInstantiator::Build(const TemplateNode& node, Transform* parent, std::string name,
                                        bool active) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  // Set before SetActive and AddComponents, so neither can wake an object that is still being
  // filled.
  object->suspendLifecycle_ = true;
  created_.push_back(object);
  object->SetActive(active);
  object->SetLayer(node.layer);
  object->SetTag(node.tag);
  ApplyTransform(object, node.transform);
  AddComponents(object, node);
  for (const TemplateNode& child : node.children) {
    if (child.nestedTemplate.empty()) {
      Build(child, object->transform(), child.name, child.active.value_or(true));
    } else {
      BuildNested(child, object->transform());
    }
  }
  return object;
}

GameObject* TemplateInstantiator::BuildNested(const TemplateNode& node, Transform* parent) {
  std::shared_ptr<const SceneTemplate> nested = Resources::LoadTemplate(node.nestedTemplate);
  if (!nested) {
    Log::Error("Instantiate " + Where() + ": template not found: " + node.nestedTemplate + ", child skipped");
    return nullptr;
  }
  // Compares addresses, so it relies on LoadTemplate giving the same object for a path that is
  // still open. If A nests B and B nests A, the log shows "A -> B -> A" and the inner A is
  // skipped. Nesting one template twice side by side is no cycle, since it is popped in between.
  if (std::find(open_.begin(), open_.end(), nested.get()) != open_.end()) {
    std::string chain;
    for (const SceneTemplate* open : open_)
      chain += (open->path().empty() ? open->name() : open->path()) + " -> ";
    Log::Error("Instantiate " + Where() + ": template cycle " + chain + nested->path() + ", child skipped");
    return nullptr;
  }
  open_.push_back(nested.get());
  GameObject* object = Build(nested->root(), parent, node.name.empty() ? nested->name() : node.name,
                             node.active.value_or(nested->root().active.value_or(true)));
  open_.pop_back();
  // Applied over the nested root's own pose: a node that gives only "position" keeps the root's
  // rotation and scale. The nested template is popped by now, so a fault is logged under the outer
  // one, which holds these fields.
  ApplyTransform(object, node.transform);
  return object;
}

void TemplateInstantiator::AddComponents(GameObject* object, const TemplateNode& node) {
  for (const TemplateComponent& entry : node.components) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(entry.type);
    if (!component) {
      Log::Error("Instantiate " + Where() + ": unknown component type " + entry.type + " on " +
                 object->name() + ", skipped");
      continue;
    }
    // Attached before its fields are read, so a Deserialize that throws still leaves the component
    // on the object.
    Component* attached = object->AttachComponent(std::move(component));
    try {
      attached->Deserialize(entry.fields);
    } catch (const std::exception& e) {
      Log::Error("Instantiate " + Where() + ": fields of " + entry.type + " on " + object->name() + ": " +
                 e.what());
    }
  }
}

void TemplateInstantiator::ApplyTransform(GameObject* object, const nlohmann::json& fields) {
  if (fields.is_null()) return;
  try {
    object->transform()->Deserialize(fields);
  } catch (const std::exception& e) {
    Log::Error("Instantiate " + Where() + ": transform of " + object->name() + ": " + e.what());
  }
}

// Needs an open template, so it may be called only between the push and the pop in Run.
std::string TemplateInstantiator::Where() const {
  const SceneTemplate* current = open_.back();
  return current->path().empty() ? current->name() : current->path();
}

}  // namespace engine
