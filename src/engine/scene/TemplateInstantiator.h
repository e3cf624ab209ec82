#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneTemplate.h"

namespace engine {

class GameObject;
class Transform;

// Builds scene objects from a template. The root copy is named "<name>(Clone)"; its children and
// nested templates keep their names. Every component is made by the ComponentRegistry and reads
// its fields; an unknown type or unreadable fields are logged and the rest is built. Only when the
// whole tree exists do Awake and OnEnable run, down the part of it that is active, so a behaviour
// can find any object of its copy in Awake. Without `worldPositionStays` the template's root pose
// is taken relative to `parent`; with it, as a world pose.
GameObject* Instantiate(const SceneTemplate& source, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// One run of Instantiate: the objects made so far and the templates being built, outermost first,
// which is how a template that nests itself is caught.
class TemplateInstantiator {
 public:
  GameObject* Run(const SceneTemplate& source, Transform* parent, bool worldPositionStays);

 private:
  GameObject* Build(const TemplateNode& node, Transform* parent, std::string name, bool active);
  GameObject* BuildNested(const TemplateNode& node, Transform* parent);
  void AddComponents(GameObject* object, const TemplateNode& node);
  void ApplyTransform(GameObject* object, const nlohmann::json& fields);
  // "Prefab/Env/Tree" or the template's name: where a log line comes from.
  std::string Where() const;

  std::vector<const SceneTemplate*> open_;
  std::vector<GameObject*> created_;
};

}  // namespace engine
