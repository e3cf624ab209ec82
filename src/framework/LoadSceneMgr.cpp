#include "framework/LoadSceneMgr.h"

#include "engine/scene/SceneLoader.h"
#include "framework/CoDelegator.h"
#include "framework/GameStateMgr.h"
#include "framework/Send.h"

namespace rw {

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  if (syn) {
    LoadSceneSyn(sceneName, nextState);
  } else {
    LoadSceneAsyn(sceneName, nextState);
  }
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
  engine::LoadScene(sceneName);
  GameStateMgr::Instance().SwitchState(nextState);
}

void LoadSceneMgr::LoadSceneAsyn(const std::string& sceneName, GameState nextState) {
  CoDelegator::StartRoutine(LoadRoutine(sceneName, nextState));
}

engine::Routine LoadSceneMgr::LoadRoutine(std::string sceneName, GameState nextState) {
  // The engine builds a scene in one step: the load that starts now is done in the next frame.
  Send::SendMsg(SendType::LoadingProgress, {0.0f});
  co_await engine::WaitForFrame{};
  engine::LoadScene(sceneName);
  GameStateMgr::Instance().SwitchState(nextState);
}

}  // namespace rw
