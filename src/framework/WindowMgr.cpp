/*
 * Caches windows by name, tracks which are open and hands out background masks. Opening and
 * closing both start at GetWindow, which fills allList on a first request; openList holds the
 * names of those opened. Masks are pooled in maskItemViewList and reused once their state is back
 * to None.
 */
#include "framework/WindowMgr.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/BaseWindow.h"
#include "framework/LocalAssetMgr.h"
#include "framework/UIRootTwoD.h"

namespace rw {

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
  auto it = allList.find(name);
  // A stored none is returned too, so a name that failed once is not loaded again until Clear
  // empties the map.
  if (it != allList.end()) return it->second.get();
  BaseWindow* window = InstantiateWin(name);
  allList[name] = window;
  return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& name) {
  auto source = LocalAssetMgr::Instance().Load_UI(name);
  if (!source) {
    engine::Log::Error(engine::Format("无法获得窗口{0}资源！", name));
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*source);
  // A template saved inactive still runs the window's creation step now.
  go->SetActive(true);
  go->SetName("Win_" + name);
  go->SetActive(false);
  BaseWindow* window = go->GetComponent<BaseWindow>();
  if (!window) {
    engine::Log::Error("预制上没有挂对应的脚本:" + name);
    return nullptr;
  }
  UIRootTwoD::Instance().SortWindow(go->transform(), window->windowInfo()->windowType);
  return window;
}

void WindowMgr::OpenWindow(const std::string& winName) {
  BaseWindow* window = GetWindow(winName);
  if (!window) {
    engine::Log::Error("open window fail window is null " + winName);
    return;
  }
  if (window->hasOpen) return;
  int group = window->windowInfo()->group;
  // Runs before the name is listed, so the group walk does not meet the window being opened: with
  // A of group 2 open, opening B of group 2 first closes A, then lists B.
  if (group != 0) CloseGroupWindow(group);
  openList.push_back(winName);
  window->transform()->SetAsLastSibling();
  window->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
  BaseWindow* window = GetWindow(winName);
  if (!window) {
    engine::Log::Error("open window fail window is null " + winName);
    return;
  }
  if (!window->hasOpen) return;
  std::erase(openList, winName);
  window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
  // Walks a copy, because a window's own CloseWindow can come back to this class and erase its
  // name from openList, which would invalidate the loop's iterators.
  const std::vector<std::string> open = openList;
  for (const std::string& name : open) {
    auto it = allList.find(name);
    BaseWindow* window = it == allList.end() ? nullptr : it->second.get();
    if (window && window->windowInfo()->group == group) window->CloseWindow();
  }
}

int WindowMgr::GetOpenCountWithOutGuide() const {
  int count = static_cast<int>(openList.size());
  if (std::find(openList.begin(), openList.end(), "GuideWindow") != openList.end()) --count;
  return count;
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform* winTR) {
  // The list owns the views through pointers, so a view handed out earlier stays where it is when
  // the list grows.
  auto free = std::find_if(maskItemViewList.begin(), maskItemViewList.end(),
                           [](const auto& view) { return view->State == UIMaskState::None && view->ItemGO; });
  MaskItemView* view = free == maskItemViewList.end() ? nullptr : free->get();
  if (!view) {
    auto source = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    if (!source) return nullptr;
    maskItemViewList.push_back(std::make_unique<MaskItemView>(engine::Instantiate(*source)));
    view = maskItemViewList.back().get();
  }
  view->SetData(winTR);
  return view;
}

// Destroys the mask views as well, so pointers from GetMaskView must not be used afterwards.
void WindowMgr::Clear() {
  allList.clear();
  openList.clear();
  maskItemViewList.clear();
}

}  // namespace rw
