#pragma once

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// Keeps a text in the current language: it remembers the language key (and format arguments) the
// text shows and shows them again on every LangChange. A proxy placed by a template shows the key
// `key`, or the template's own text when `key` is empty; one added by Util.SetText is driven by
// code (`isDynamic`).
class LangProxy : public engine::Behaviour {
 public:
  std::string key;
  std::string langKey;
  std::vector<engine::FormatArg> langValue;
  bool isDynamic = false;
  engine::Text* txt = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  void Show();
  void OnLangChange(const MsgArgs& args);
  bool registered_ = false;
};

}  // namespace rw
