/*
 * Checks the two ways of loading a scene, chosen by the last argument of LoadScene. With true, the
 * new scene stands and the target state is reached before the call returns. With false, the game
 * enters Loading first and the old scene stays for the moment; the frames that follow bring the
 * progress messages, the new scene and the target state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "framework/CoDelegator.h"
#include "framework/GameStateMgr.h"
#include "framework/LoadSceneMgr.h"
#include "framework/Send.h"
#include "ui/LoadingWindow.h"

namespace rw::test {
namespace {

// Loads "Scene/Harbour" over a scene holding one object that a scene load drops; the routine host
// survives loads as it does on the start-up object.
class LoadSceneMgrTest : public ScreenFixture {
 protected:
  void SetUp() override {
    data.Write("Scene/Harbour.json", R"({"name": "Harbour", "children": [{"name": "Pier"}]})");
    engine::GameObject* host = engine::GameObject::Create("Launch");
    host->AddComponent<CoDelegator>();
    // A background load spans several frames and replaces the scene on the way, so the object
    // hosting its routine must not be dropped with the old scene.
    host->DontDestroyOnLoad();
    engine::GameObject::Create("OldScenery");
    Send::RegisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack(this, nullptr, [this](const MsgArgs& args) {
                        progress.push_back(ArgAt<float>(args, 0));
                        stateDuringLoad = GameStateMgr::Instance().curState;
                      }));
  }
  static bool Built() { return engine::Scene::Current().Find("Harbour") != nullptr; }
  static bool OldSceneryStands() { return engine::Scene::Current().Find("OldScenery") != nullptr; }

  std::vector<float> progress;
  // Holds the state at the latest progress message. It starts as None, so the check for Loading
  // also fails if no message arrives.
  GameState stateDuringLoad = GameState::None;
};

TEST_F(LoadSceneMgrTest, ASynchronousLoadSwitchesAtOnce) {
  LoadSceneMgr::Instance().LoadScene("Harbour", GameState::None, true);
  EXPECT_TRUE(Built());
  EXPECT_FALSE(OldSceneryStands());
  EXPECT_NE(engine::Scene::Current().Find("UIRootTwoD"), nullptr);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
  // Progress is reported by the background load; the synchronous one sends none.
  EXPECT_TRUE(progress.empty());
}

TEST_F(LoadSceneMgrTest, ABackgroundLoadReportsItsProgressBehindTheLoadingScreen) {
  LoadSceneMgr::Instance().LoadScene("Harbour", GameState::None, false);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  EXPECT_TRUE(LoadingWindow::Instance()->hasOpen);
  // No frame has run yet, so the call has only put up the loading screen.
  EXPECT_TRUE(OldSceneryStands());
  // Three frames are enough here for the load to finish and the loading window to close.
  Frames(3);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(stateDuringLoad, GameState::Loading);
  EXPECT_TRUE(Built());
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
  EXPECT_FALSE(LoadingWindow::Instance()->hasOpen);
}

}  // namespace
}  // namespace rw::test
