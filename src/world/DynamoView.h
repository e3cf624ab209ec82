#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "types/WorldType.h"
#include "world/DynamoItemView.h"

namespace rw {

class DynamoInfo;

// The generators of the current world under the world scene's "Dynamo" child: one pooled object
// per offered generator in a row under "DynamoRoot", and one coil of "Coil" lit per running
// generator. Created once with the world scene and bound to each world that has generators.
class DynamoView {
 public:
  // The pool template of a generator object of that world kind, in pool folder "Item".
  static std::string ItemTemplate(WorldType type);

  DynamoView();
  DynamoView(const DynamoView&) = delete;
  DynamoView& operator=(const DynamoView&) = delete;

  void SetData(engine::GameObject* itemGO, DynamoInfo* info);
  void InitView();
  // Unbinds the view and returns the generator objects; safe on an unbound view.
  void Clear();
  // Generator `index` was offered: its object takes its place in the row.
  void CreateView(int index);
  // Coil k shows exactly while more than k generators run.
  void RefreshCoil();
  // The gold changed: the panels of generators waiting to be bought recolour their buy buttons.
  void RefreshUI();
  // The language changed: the panels of offered generators redraw their texts.
  void RefreshText();

  DynamoItemView* GetItemView(int index) const;
  engine::GameObject* ItemGO() const { return itemGO.get(); }
  DynamoInfo* Info() const { return info; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  DynamoInfo* info = nullptr;
  engine::Ref<engine::Transform> dynamoRoot;
  engine::Ref<engine::Transform> coilRoot;
  std::array<std::unique_ptr<DynamoItemView>, 3> viewList;
};

}  // namespace rw
