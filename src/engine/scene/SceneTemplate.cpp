/*
 * Turns a JSON tree into a checked tree of TemplateNode values. FromJson starts ParseNode at the
 * root; it sends a node to ParseNested or ParseObject, and ParseObject calls it back for the
 * children, passing down the slash-separated place that messages show. A fault is thrown as
 * TemplateFault and ends the whole parse, so no partly built template gets out. Component fields
 * and transform contents are stored unread for the instantiator.
 */
#include "engine/scene/SceneTemplate.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A fault in the template, with where it is ("Dam/Gate: ...").
class TemplateFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw TemplateFault(where + ": " + what);
}

// A misspelt key such as "childs" becomes a fault instead of being silently ignored. Keys inside a
// component entry or a transform are not looked at.
void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed, const std::string& where) {
  for (const auto& [key, value] : node.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) Fail(where, "unknown key \"" + key + "\"");
  }
}

// Reads `key` when present; `accepts` tells whether the value has the right kind.
template <class T>
void ReadField(const json& node, const char* key, bool (json::*accepts)() const noexcept, const char* kind,
               T& out, const std::string& where) {
  auto it = node.find(key);
  // An absent key leaves `out` with the default of its TemplateNode, such as layer 0.
  if (it == node.end()) return;
  if (!((*it).*accepts)()) Fail(where, std::string("\"") + key + "\" must be " + kind);
  out = it->get<T>();
}

// Gives an empty name when the key is absent and not required; BuildNested then takes the nested
// root's name. Empty text is a fault even where the name is optional.
std::string ReadName(const json& node, bool required, const std::string& where) {
  auto it = node.find("name");
  if (it == node.end()) {
    if (required) Fail(where, "a node needs a \"name\"");
    return {};
  }
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    Fail(where, "\"name\" must be a non-empty text");
  return it->get<std::string>();
}

void ReadActiveAndTransform(const json& node, TemplateNode& out, const std::string& where) {
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) Fail(where, "\"active\" must be true or false");
    out.active = it->get<bool>();
  }
  if (auto it = node.find("transform"); it != node.end()) {
    if (!it->is_object()) Fail(where, "\"transform\" must be an object");
    // Without the key this stays null, which ApplyTransform takes as nothing to do.
    out.transform = *it;
  }
}

// Deeper than any scene the game draws; a template nested further is damaged, and parsing it would
// exhaust the stack.
constexpr int kMaxDepth = 100;

TemplateNode ParseNode(const json& node, const std::string& where, int depth);

TemplateNode ParseNested(const json& node, const std::string& where) {
  CheckKeys(node, {"template", "name", "active", "transform"}, where);
  TemplateNode out;
  ReadField(node, "template", &json::is_string, "a text", out.nestedTemplate, where);
  // An empty nestedTemplate marks an ordinary object, so letting empty text through would turn
  // this node into one.
  if (out.nestedTemplate.empty()) Fail(where, "\"template\" must name a template");
  out.name = ReadName(node, false, where);
  ReadActiveAndTransform(node, out, where);
  return out;
}

TemplateNode ParseObject(const json& node, const std::string& parentWhere, int depth) {
  TemplateNode out;
  // The name is read first because the later checks report it as part of their place. A missing
  // name can only be reported under the parent.
  out.name = ReadName(node, true, parentWhere.empty() ? "root" : parentWhere);
  std::string where = parentWhere.empty() ? out.name : parentWhere + "/" + out.name;
  CheckKeys(node, {"name", "active", "layer", "tag", "transform", "components", "children"}, where);
  ReadActiveAndTransform(node, out, where);
  ReadField(node, "layer", &json::is_number_integer, "a whole number", out.layer, where);
  ReadField(node, "tag", &json::is_string, "a text", out.tag, where);

  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) Fail(where, "\"components\" must be a list");
    for (const json& entry : *it) {
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      // The order of the tests matters: `type` is dereferenced only once the entry is known to be
      // an object that has the key.
      if (!entry.is_object() || type == entry.end() || !type->is_string() ||
          type->get_ref<const std::string&>().empty()) {
        Fail(where, "every component needs a \"type\"");
      }
      out.components.push_back({type->get<std::string>(), entry});
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) Fail(where, "\"children\" must be a list");
    // The root has depth 1, so a node at depth 100 may have an empty list but no child.
    if (!it->empty() && depth >= kMaxDepth) {
      Fail(where, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    for (const json& child : *it) out.children.push_back(ParseNode(child, where, depth + 1));
  }
  return out;
}

TemplateNode ParseNode(const json& node, const std::string& parentWhere, int depth) {
  if (!node.is_object()) Fail(parentWhere.empty() ? "root" : parentWhere, "a node must be an object");
  if (node.contains("template")) {
    auto name = node.find("name");
    // The label only serves messages. A name of the wrong kind shows as "(nested)" here and is
    // then refused by ParseNested.
    std::string label = name != node.end() && name->is_string() ? name->get<std::string>() : "(nested)";
    return ParseNested(node, parentWhere.empty() ? label : parentWhere + "/" + label);
  }
  return ParseObject(node, parentWhere, depth);
}

}  // namespace

std::shared_ptr<const SceneTemplate> SceneTemplate::FromJson(const json& root, std::string path) {
  try {
    // Build looks at nestedTemplate only on children, so a nested root would never be expanded.
    if (root.is_object() && root.contains("template"))
      Fail("root", "a template cannot be only a nested template");
    TemplateNode parsed = ParseNode(root, "", 1);
    // The path is moved only after parsing has succeeded, so the handler below still has it for
    // the log. The constructor is private, which rules out make_shared.
    return std::shared_ptr<const SceneTemplate>(new SceneTemplate(std::move(path), std::move(parsed)));
  } catch (const TemplateFault& fault) {
    Log::Error("SceneTemplate " + path + ": " + fault.what());
    return nullptr;
  }
}

}  // namespace engine
