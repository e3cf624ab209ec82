#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/MaskItemView.h"
#include "framework/Singleton.h"

namespace rw {

class BaseWindow;

// Makes every window from its template "ui/Win_<name>" the first time anyone asks for it, keeps
// it (hidden while closed) for the whole run, and opens and closes windows by type name. A window
// of a group other than 0 closes the other open windows of its group when it opens. A missing
// template is logged once and remembered as no window.
class WindowMgr : public Singleton<WindowMgr> {
 public:
  template <class T>
  void OpenWindow() {
    OpenWindow(engine::TypeName<T>());
  }
  // Opens the window of that type name: brought to the front of its canvas, unless already open.
  void OpenWindow(const std::string& winName);
  template <class T>
  void CloseWindow() {
    CloseWindow(engine::TypeName<T>());
  }
  void CloseWindow(const std::string& winName);
  // Closes, through each one's own CloseWindow, every open window of `group`.
  void CloseGroupWindow(int group);
  // The window of that name, made on the first request; none when it could not be made.
  BaseWindow* GetWindow(const std::string& name);
  // Open windows, the tutorial's "GuideWindow" not counted.
  int GetOpenCountWithOutGuide() const;
  // A free mask (a new one when all are in use) placed directly behind the window.
  MaskItemView* GetMaskView(engine::Transform* winTR);

  void Init() {}
  void Clear();

  // Every window ever requested, by name, with none for those that could not be made.
  std::map<std::string, engine::Ref<BaseWindow>> allList;
  // The names of the open windows, in the order they were opened.
  std::vector<std::string> openList;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

 private:
  BaseWindow* InstantiateWin(const std::string& name);
};

}  // namespace rw
