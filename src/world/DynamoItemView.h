#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/DynamoUI.h"

namespace rw {

class DynamoItemInfo;

// The scene of one generator: its pooled object beside the dam, with the running look "Unlock"
// shown once the generator is bought, and its panel under the child "UI". One view per generator index lives
// for the whole run and is bound to that generator of each world in turn.
class DynamoItemView {
 public:
  static constexpr float UNLOCK_DURATION = 0.4f;

  DynamoItemView() = default;
  DynamoItemView(const DynamoItemView&) = delete;
  DynamoItemView& operator=(const DynamoItemView&) = delete;

  void SetData(engine::GameObject* itemGO, DynamoItemInfo* info);
  void InitView();
  // The generator was bought: the running look grows in.
  void Unlock();
  // The panel's buy button from the gold, while the generator waits to be bought.
  void RefreshUI();
  // The panel's texts in the current language, once the generator is offered.
  void RefreshText();
  // Returns the generator object to the pool; safe on an unbound view.
  void Clear();

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  DynamoItemInfo* Info() const { return info; }
  const DynamoUI& Panel() const { return dynamoUI; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  DynamoItemInfo* info = nullptr;
  engine::Ref<engine::GameObject> unlockGO;
  DynamoUI dynamoUI;
};

}  // namespace rw
