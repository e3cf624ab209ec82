/*
 * Awake finds the text, shows the starting key unless code drives it, and subscribes to
 * LangChange; each such message runs Show again with the stored key and arguments, until OnDestroy
 * unsubscribes.
 */
#include "framework/LangProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FieldReader.h"
#include "framework/Send.h"
#include "framework/Util.h"

namespace rw {

void LangProxy::Awake() {
  txt = GetComponent<engine::Text>();
  // Without a text nothing is registered, and registered_ stays false so that OnDestroy has
  // nothing to undo.
  if (!txt) return;
  if (!isDynamic) {
    langKey = key.empty() ? txt->text : key;
    Show();
  }
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(this));
  registered_ = true;
}

// The bus would otherwise call a text that no longer exists.
void LangProxy::OnDestroy() {
  if (registered_)
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(this));
}

void LangProxy::Show() {
  // Only a key with arguments goes through the formatting call.
  if (langValue.empty()) {
    Util::SetText(txt, langKey);
  } else {
    Util::SetTextFormat(txt, langKey, langValue);
  }
}

void LangProxy::OnLangChange(const MsgArgs& /*args*/) { Show(); }

void LangProxy::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader::String(fields, "key", key);
  engine::FieldReader::Bool(fields, "isDynamic", isDynamic);
}

RW_REGISTER_COMPONENT(LangProxy);

}  // namespace rw
