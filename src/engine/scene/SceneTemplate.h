#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One component of a template node: its registered type name and the fields it reads.
struct TemplateComponent {
  std::string type;
  nlohmann::json fields;  // the whole component entry, "type" included
};

// One scene object of a template, or a place where another template is nested.
struct TemplateNode {
  std::string name;            // empty only on a nested template that keeps the name of its own root
  std::optional<bool> active;  // unset: active, or as the nested template's root says
  int layer = 0;
  std::string tag = "Untagged";
  nlohmann::json transform;  // fields for Transform::Deserialize, null when the node has none
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
  std::string nestedTemplate;  // set: this node is an instance of the template at that path
};

// A parsed and checked scene template (see Instantiate). A template names its objects, their
// flags and poses, their components by type with their fields, and their children; a child may
// instead name another template by path, with an optional name, active flag and transform:
//   {"name": "Dam", "active": true, "layer": 0, "tag": "Untagged",
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "BoxShape", "size": [1, 2, 1], "color": "#808080"}],
//    "children": [{"name": "Gate"}, {"template": "Prefab/Env/Tree", "name": "Tree1"}]}
class SceneTemplate {
 public:
  // The template in `root`, or nullptr after logging the first fault found: a node without a
  // name, a field of the wrong kind or a key no node takes. `path` names it in logs and loops.
  static std::shared_ptr<const SceneTemplate> FromJson(const nlohmann::json& root, std::string path);

  const std::string& path() const { return path_; }
  const std::string& name() const { return root_.name; }
  const TemplateNode& root() const { return root_; }

 private:
  SceneTemplate(std::string path, TemplateNode root) : path_(std::move(path)), root_(std::move(root)) {}

  std::string path_;
  TemplateNode root_;
};

}  // namespace engine
