#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/BaseWindowWrapper.h"

namespace rw::test {

// Every step the probe windows ran, as "<window>.<step>", in order.
std::vector<std::string>& ProbeSteps();

// A window that records each of its ten steps and then does what the base does.
template <class T>
class ProbeWindowBase : public BaseWindowWrapper<T> {
 public:
  void InitCtrl() override { Record("InitCtrl"); }
  void DestroyUI() override { Record("DestroyUI"); }
  void OnPreOpen() override { Record("OnPreOpen"); }
  void OnOpen() override { Record("OnOpen"); }
  void OnPreClose() override { Record("OnPreClose"); }
  void OnClose() override {
    Record("OnClose");
    BaseWindow::OnClose();
  }
  void InitMsg() override { Record("InitMsg"); }
  void ClearMsg() override { Record("ClearMsg"); }
  void InitBtn() override { Record("InitBtn"); }
  void CloseWindow() override {
    Record("CloseWindow");
    BaseWindow::CloseWindow();
  }

 private:
  static void Record(const char* step) { ProbeSteps().push_back(engine::TypeName<T>() + "." + step); }
};

class ProbeWindow : public ProbeWindowBase<ProbeWindow> {};
class ProbeWindowB : public ProbeWindowBase<ProbeWindowB> {};
class ProbeWindowC : public ProbeWindowBase<ProbeWindowC> {};
class ProbeWindowD : public ProbeWindowBase<ProbeWindowD> {};

// Stays open when asked to close itself.
class StubbornWindow : public ProbeWindowBase<StubbornWindow> {
 public:
  void CloseWindow() override {}
};

}  // namespace rw::test
