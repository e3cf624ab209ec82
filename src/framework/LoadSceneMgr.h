#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "framework/GameState.h"
#include "framework/Singleton.h"

namespace rw {

// Loads another scene behind the loading screen, then switches to the next state. Loading a scene
// drops every object that is not kept across scene loads and builds the scene template
// "Scene/<name>" (engine::LoadScene).
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
 public:
  void Init() {}
  void Clear() {}

  void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
  void LoadSceneSyn(const std::string& sceneName, GameState nextState);
  // Reports the progress with LoadingProgress every frame until the scene stands.
  void LoadSceneAsyn(const std::string& sceneName, GameState nextState);

 private:
  static engine::Routine LoadRoutine(std::string sceneName, GameState nextState);
};

}  // namespace rw
