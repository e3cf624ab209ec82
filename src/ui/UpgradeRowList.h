// The rows of a facility upgrade window.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "framework/ObjectPool.h"

namespace rw {

// One row view per upgrade of the current world. Each opening binds the views, in list order, to
// row objects taken from the pool folder "UI" under the window's row root; each closing unbinds
// them, and every view's Clear returns its row object to the pool. Every world has as many
// upgrades of a kind, so the views made at the first opening serve every later one.
//
// A row view has SetData(GameObject* row, Info* info) and Clear().
template <class View>
class UpgradeRowList {
 public:
  template <class Info>
  void Bind(const std::vector<Info*>& infos, const std::string& rowTemplate, engine::Transform* viewRoot) {
    Clear();
    while (viewList.size() < infos.size()) viewList.push_back(std::make_unique<View>());
    for (std::size_t i = 0; i < infos.size(); ++i) {
      viewList[i]->SetData(ObjectPool::Instance().Get("UI", rowTemplate, viewRoot, false), infos[i]);
    }
    boundCount = infos.size();
  }

  void Clear() {
    for (std::size_t i = 0; i < boundCount; ++i) viewList[i]->Clear();
    boundCount = 0;
  }

  // The bound views, in list order.
  template <class Fn>
  void ForEach(Fn fn) const {
    for (std::size_t i = 0; i < boundCount; ++i) fn(*viewList[i]);
  }
  std::size_t size() const { return boundCount; }
  View* At(std::size_t i) const { return i < boundCount ? viewList[i].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<View>> viewList;
  std::size_t boundCount = 0;
};

}  // namespace rw
