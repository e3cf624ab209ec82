/*
 * Brings the game up once and then drives it frame by frame. Start leads through InitClient to the
 * start-up steps, run in list order; from then on Update runs the frame steps and LateUpdate moves
 * the camera. Both lists pass through RunStep, where an optional listener hears of a step before
 * it runs. When the app pauses, loses focus or quits, OfflineMgr is told first and the SaveGame
 * message follows.
 */
#include "game/Launch.h"

#include <locale>

#include "actors/CarMgr.h"
#include "actors/PeopleMgr.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/port/PortMgr.h"
#include "framework/ABTestMgr.h"
#include "framework/BattleMgr.h"
#include "framework/CoDelegator.h"
#include "framework/CurrencyMgr.h"
#include "framework/GameStateMgr.h"
#include "framework/LanguageMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "framework/refdata/RefDataMgr.h"
#include "meta/ADHelper.h"
#include "meta/ADMgr.h"
#include "meta/AchievementMgr.h"
#include "meta/BoostMgr.h"
#include "meta/CEOMgr.h"
#include "meta/GuideMgr.h"
#include "meta/OfflineMgr.h"
#include "meta/ResetWorldMgr.h"
#include "meta/SpinMgr.h"
#include "ui/TopDataWindow.h"
#include "world/BuildMgr.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {

// Launch declares its own creation hook: there is no duplicate check.
void Launch::Awake() {
  engine::Log::Info("Launch Awake");
  engine::Log::Info(kFrameworkBanner);
  // Numbers are written and read with the en-US rules; the classic locale keeps any stream too.
  std::locale::global(std::locale::classic());
  engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
  engine::Screen::vSyncCount = 1;
  Util::AddMissingComponent<CoDelegator>(gameObject());
  Util::AddMissingComponent<SoundMgr>(gameObject());
  // The managers are ticked from this object, so it has to outlive a change of scene.
  gameObject()->DontDestroyOnLoad();
}

void Launch::Start() { InitClient(); }

void Launch::InitClient() {
  // Loading is entered before the reference data and the managers are set up; the start-up list
  // itself switches to Main near its end, after the managers' Init calls.
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  RefDataMgr::Instance().InitBasic();
  InitLogic();
  // Set only when every start-up step has returned. Update and LateUpdate do nothing until then,
  // so no manager is ticked and no camera moved before its Init; a step that throws leaves the
  // flag false.
  initialised_ = true;
}

const std::vector<Launch::Step>& Launch::StartupSteps() {
  // Built on the first call and kept for later ones. The order matters: RefreshWorldData goes out
  // after WorldMgr, AchievementMgr and BuildMgr are initialised and before the view, camera,
  // people and car managers are. A new step belongs after whatever it reads and before whatever
  // reads it. Its lambda can capture nothing, because run is a plain function pointer.
  static const std::vector<Step> steps{
      {"LanguageMgr.Init", [] { LanguageMgr::Instance().Init(); }},
      {"ObjectPool.Init", [] { ObjectPool::Instance().Init(); }},
      {"BattleMgr.Init", [] { BattleMgr::Instance().Init(); }},
      {"ResetWorldMgr.Init", [] { ResetWorldMgr::Instance().Init(); }},
      {"CurrencyMgr.Init", [] { CurrencyMgr::Instance().Init(); }},
      {"SoundMgr.Init", [] { SoundMgr::Instance().Init(); }},
      {"SettingsMgr.Init", [] { SettingsMgr::Instance().Init(); }},
      {"BoostMgr.Init", [] { BoostMgr::Instance().Init(); }},
      {"CEOMgr.Init", [] { CEOMgr::Instance().Init(); }},
      {"SpinMgr.Init", [] { SpinMgr::Instance().Init(); }},
      {"OfflineMgr.Init", [] { OfflineMgr::Instance().Init(); }},
      {"ADMgr.Init", [] { ADMgr::Instance().Init(); }},
      {"GuideMgr.Init", [] { GuideMgr::Instance().Init(); }},
      {"ADHelper.Init", [] { ADHelper::Instance().Init(); }},
      {"TimeMgr.Init", [] { TimeMgr::Instance().Init(); }},
      {"WorldMgr.Init", [] { WorldMgr::Instance().Init(); }},
      {"PullMgr.Init", [] { PullMgr::Instance().Init(); }},
      {"PortMgr.Init", [] { PortMgr::Instance().Init(); }},
      {"LadderBoatMgr.Init", [] { LadderBoatMgr::Instance().Init(); }},
      {"UpgradeMgr.Init", [] { UpgradeMgr::Instance().Init(); }},
      {"AchievementMgr.InitDic", [] { AchievementMgr::Instance().InitDic(); }},
      {"AchievementMgr.InitMsg", [] { AchievementMgr::Instance().InitMsg(); }},
      {"FactoryUpgradeMgr.Init", [] { FactoryUpgradeMgr::Instance().Init(); }},
      {"BuildMgr.Init", [] { BuildMgr::Instance().Init(); }},
      {"RefreshWorldData", [] { Send::SendMsg(SendType::RefreshWorldData); }},
      {"WorldViewMgr.Init", [] { WorldViewMgr::Instance().Init(); }},
      {"CameraMgr.Init", [] { CameraMgr::Instance().Init(); }},
      {"PeopleMgr.Init", [] { PeopleMgr::Instance().Init(); }},
      {"CarMgr.Init", [] { CarMgr::Instance().Init(); }},
      {"LadderBoatViewMgr.Init", [] { LadderBoatViewMgr::Instance().Init(); }},
      {"GameStateMgr.SwitchState(Main)", [] { GameStateMgr::Instance().SwitchState(GameState::Main); }},
      {"WindowMgr.OpenWindow(TopDataWindow)", [] { WindowMgr::Instance().OpenWindow<TopDataWindow>(); }},
      {"ABTestMgr.Instance", [] { ABTestMgr::Instance(); }},
  };
  return steps;
}

const std::vector<Launch::Step>& Launch::FrameSteps() {
  // CurrencyMgr comes last, so its update works on the state that the five steps before it left in
  // the same frame.
  static const std::vector<Step> steps{
      {"TimeMgr.Update", [] { TimeMgr::Instance().Update(); }},
      {"BoostMgr.Update", [] { BoostMgr::Instance().Update(); }},
      {"WorldMgr.Update", [] { WorldMgr::Instance().Update(); }},
      {"ADMgr.Update", [] { ADMgr::Instance().Update(); }},
      {"PeopleMgr.Update", [] { PeopleMgr::Instance().Update(); }},
      {"CurrencyMgr.Update", [] { CurrencyMgr::Instance().Update(); }},
  };
  return steps;
}

namespace {

// Lives outside any Launch object, so a listener stays set when the game is torn down and booted
// again, until it is replaced or cleared.
std::function<void(const Launch::Step&)> stepListener;

}  // namespace

void Launch::SetStepListener(std::function<void(const Step&)> listener) {
  stepListener = std::move(listener);
}

void Launch::RunStep(const Step& step) {
  // The test is needed because calling an empty std::function throws. Telling the listener first
  // means that a step which fails has already been named.
  if (stepListener) stepListener(step);
  step.run();
}

void Launch::InitLogic() {
  for (const Step& step : StartupSteps()) RunStep(step);
}

void Launch::Update() {
  if (!initialised_) return;
  for (const Step& step : FrameSteps()) RunStep(step);
}

// The camera moves after every other per-frame step, so it shows the frame's final state.
void Launch::LateUpdate() {
  if (!initialised_) return;
  CameraMgr::Instance().Update();
}

void Launch::OnApplicationPause(bool pause) {
  // Leaving passes true and then saves, so the save request follows whatever OfflineMgr does on
  // pause. Coming back passes false and saves nothing.
  OfflineMgr::Instance().OnPause(pause);
  if (pause) SaveData();
}

void Launch::OnApplicationFocus(bool focus) {
  // Focus is the reverse of pause, hence the negation: losing focus gives OnPause(true). An app
  // that loses focus and is then paused makes OfflineMgr hear true twice and sends SaveGame twice.
  OfflineMgr::Instance().OnPause(!focus);
  if (!focus) SaveData();
}

void Launch::OnApplicationQuit() {
  // Quitting counts as going away, in the same order as a pause: OfflineMgr first, then the save.
  OfflineMgr::Instance().OnPause(true);
  SaveData();
}

// Launch writes nothing itself; saving is up to the listeners of this message.
void Launch::SaveData() { Send::SendMsg(SendType::SaveGame); }

}  // namespace rw
