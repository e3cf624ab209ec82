/*
 * Fills the window with one pooled row for each worker of the current world and keeps the rows up
 * to date from broadcasts. OnPreOpen binds the rows and fits their root, OnOpen plays the opening
 * animation, and ClearMsg gives the rows back. At two points, the end of the animation and the
 * close click, the window also moves the construction tutorial on.
 */
#include "ui/WorkerUpgradeWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "meta/GuideMgr.h"
#include "world/BuildMgr.h"

namespace rw {

namespace {

constexpr float kOpenTime = 0.3f;

// Needs the tutorial to be active as well as at this step, so a step value alone does not count.
bool GuideAt(GuideBuildPeopleType step) {
  const GuideMgr& guide = GuideMgr::Instance();
  return guide.CanGuideBuildWorker() && guide.GuideBuildType() == step;
}

}  // namespace

void WorkerUpgradeWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  root = Util::GetChildControl<engine::Transform>(window, "Root");
  viewRoot = Util::GetChildControl<engine::RectTransform>(window, "Root/BG/Common/panel/View");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
  viewLayout = viewRoot != nullptr ? viewRoot->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
}

void WorkerUpgradeWindow::OnPreOpen() {
  viewList.Bind(BuildMgr::Instance().GetCurList(), "WorkerUpgrade",
                viewRoot != nullptr ? viewRoot->transform() : nullptr);
  // Must follow Bind: it measures a bound row and uses the number of rows.
  FitViewRoot();
}

void WorkerUpgradeWindow::FitViewRoot() {
  if (viewRoot == nullptr || viewRoot->transform()->childCount() == 0) return;
  const auto* first = viewRoot->transform()->GetChild(0)->GetComponent<engine::RectTransform>();
  if (first == nullptr) return;
  // The first row's height stands for all of them. Five rows of 100 with a spacing of 10 give 5 *
  // 100 + 4 * 10 = 540; the check for zero rows avoids a negative height of one spacing.
  const float count = static_cast<float>(viewList.size());
  const float spacing = viewLayout != nullptr ? viewLayout->spacing : 0;
  const float height = count > 0 ? first->rect().height * count + spacing * (count - 1) : 0;
  viewRoot->sizeDelta.y = height;
}

void WorkerUpgradeWindow::OnOpen() {
  if (!root) return;
  // Stops a tween left from an earlier opening, which would otherwise write the same scale as the
  // new one.
  engine::Tweens::KillAll(root.get());
  root->SetLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(root.get(), 1.0f, kOpenTime)->OnComplete([] {
    // The step is tested when the window has reached full size, not when it starts to open.
    if (GuideAt(GuideBuildPeopleType::WaitUIOpen)) Send::SendMsg(SendType::NextBuildGuide);
  });
}

void WorkerUpgradeWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&WorkerUpgradeWindow::OnGoldChange>(this));
  Send::RegisterMsg(SendType::BuildUpgrade,
                    BroadcastCallBack::Of<&WorkerUpgradeWindow::OnBuildUpgrade>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void WorkerUpgradeWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&WorkerUpgradeWindow::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::BuildUpgrade,
                      BroadcastCallBack::Of<&WorkerUpgradeWindow::OnBuildUpgrade>(this));
  // From here until the next OnPreOpen no rows are bound, so the refresh handlers do nothing and
  // GetHireBtn returns null.
  viewList.Clear();
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void WorkerUpgradeWindow::OnGoldChange(const MsgArgs& /*args*/) {
  viewList.ForEach([](BuildItemView& view) { view.GoldRefresh(); });
}

// Refreshes every row, although the message names just the worker that changed.
void WorkerUpgradeWindow::OnBuildUpgrade(const MsgArgs& /*args*/) {
  viewList.ForEach([](BuildItemView& view) { view.Refresh(); });
}

void WorkerUpgradeWindow::OnCloseClick() {
  // During the tutorial the click counts only at the CloseUI step; at other steps it is ignored,
  // without a sound.
  if (GuideMgr::Instance().CanGuideBuildWorker()) {
    if (!GuideAt(GuideBuildPeopleType::CloseUI)) return;
    Send::SendMsg(SendType::NextBuildGuide);
  }
  CloseWindow();
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
}

engine::Transform* WorkerUpgradeWindow::GetHireBtn() const {
  const BuildItemView* first = viewList.At(0);
  return first != nullptr ? first->GetHireBtn() : nullptr;
}

engine::Transform* WorkerUpgradeWindow::GetCloseBtn() const {
  return btnClose != nullptr ? btnClose->transform() : nullptr;
}

RW_REGISTER_COMPONENT(WorkerUpgradeWindow);

}  // namespace rw
