#pragma once

#include <functional>
#include <vector>

#include "framework/SingletonMonoBehavior.h"

namespace rw {

// The start-up object of the first scene: brings the managers up in their fixed order on the
// first frame, ticks them every frame and saves when the application pauses, loses focus or quits.
class Launch : public SingletonMonoBehavior<Launch> {
 public:
  static constexpr const char* kFrameworkBanner = " QVFrameWork Version:0.2.7";

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

  void InitClient();
  void InitLogic();
  void SaveData();

  struct Step {
    const char* name;
    void (*run)();
  };
  // The start-up order: every manager's initialisation, each relying on the ones before it.
  static const std::vector<Step>& StartupSteps();
  // The per-frame order of the managers' per-frame operations.
  static const std::vector<Step>& FrameSteps();
  // Hears every start-up and per-frame step just before it runs, so a test can see what each one
  // reaches; null stops it.
  static void SetStepListener(std::function<void(const Step&)> listener);

 private:
  static void RunStep(const Step& step);

  bool initialised_ = false;
};

}  // namespace rw
