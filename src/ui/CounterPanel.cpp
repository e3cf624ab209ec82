/*
 * Shows a row with remaining time for each running bonus and sizes the panel to the number of
 * rows. OnPreOpen hides the rows and sets the count to zero; from then on UseAD messages switch
 * rows and adjust the count, and RefreshADCount messages write the times. Two further messages
 * show or hide the car and dolphin rows without touching the count. Messages arrive between
 * InitMsg and ClearMsg, and their arguments are read by position and type, so senders must keep to
 * that order.
 */
#include "ui/CounterPanel.h"

#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "types/WorldType.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;

// The "AutoCollect" row (field doubleGain) counts the auto collect down and the "Boost" row (field
// boost) the double gain.
CounterPanel::CounterPanel(GameObject* _itemGO) : itemGO(_itemGO) {
  // Without an object the control lookups are skipped; the other methods test the pointers they
  // use.
  if (itemGO == nullptr) return;
  rectTransform = itemGO->GetComponent<engine::RectTransform>();
  boost = Util::GetChildControl<GameObject>(itemGO, "Boost");
  txtBoost = Util::GetChildControl<engine::Text>(itemGO, "Boost/Text");
  doubleGain = Util::GetChildControl<GameObject>(itemGO, "AutoCollect");
  txtDoubleGain = Util::GetChildControl<engine::Text>(itemGO, "AutoCollect/Text");
  adCar = Util::GetChildControl<GameObject>(itemGO, "ADCar");
  txtADCar = Util::GetChildControl<engine::Text>(itemGO, "ADCar/Text");
  imgADCar = Util::GetChildControl<engine::Image>(itemGO, "ADCar/Icon");
  goldDolphin = Util::GetChildControl<GameObject>(itemGO, "GoldDolphin");
  txtGoldDolphin = Util::GetChildControl<engine::Text>(itemGO, "GoldDolphin/Text");
  // The Boost row is the measure for the whole panel: SetHeight takes its width and height to hold
  // for the other rows as well.
  if (const auto* cell = boost != nullptr ? boost->GetComponent<engine::RectTransform>() : nullptr) {
    cellWidth = cell->sizeDelta.x;
    cellHeight = cell->sizeDelta.y;
  }
  if (const auto* layout = itemGO->GetComponent<engine::VerticalLayoutGroup>()) cellPadding = layout->spacing;
}

void CounterPanel::OnPreOpen() {
  for (GameObject* row : {boost, doubleGain, adCar, goldDolphin}) {
    if (row != nullptr) row->SetActive(false);
  }
  // The count has to match the rows just hidden, since OnUseAD only adds to it or subtracts from
  // it.
  curEnableCount = 0;
  SetHeight(0);
}

void CounterPanel::InitMsg() {
  Send::RegisterMsg(SendType::UseAD, BroadcastCallBack::Of<&CounterPanel::OnUseAD>(this));
  Send::RegisterMsg(SendType::RefreshADCount, BroadcastCallBack::Of<&CounterPanel::OnRefreshADCount>(this));
  Send::RegisterMsg(SendType::EnableADCarCounter,
                    BroadcastCallBack::Of<&CounterPanel::OnEnableADCarCounter>(this));
  Send::RegisterMsg(SendType::EnableGoldDolphinCounter,
                    BroadcastCallBack::Of<&CounterPanel::OnEnableGoldDolphinCounter>(this));
}

void CounterPanel::ClearMsg() {
  Send::UnregisterMsg(SendType::UseAD, BroadcastCallBack::Of<&CounterPanel::OnUseAD>(this));
  Send::UnregisterMsg(SendType::RefreshADCount, BroadcastCallBack::Of<&CounterPanel::OnRefreshADCount>(this));
  Send::UnregisterMsg(SendType::EnableADCarCounter,
                      BroadcastCallBack::Of<&CounterPanel::OnEnableADCarCounter>(this));
  Send::UnregisterMsg(SendType::EnableGoldDolphinCounter,
                      BroadcastCallBack::Of<&CounterPanel::OnEnableGoldDolphinCounter>(this));
}

GameObject* CounterPanel::RowOf(ADType type) const {
  switch (type) {
    case ADType::AutoCollect:
      return doubleGain;
    case ADType::DoubleGain:
      return boost;
    case ADType::ADCar:
      return adCar;
    case ADType::GoldDolphin:
      return goldDolphin;
  }
  // Reached for a type without a row; callers take null to mean there is nothing to show.
  return nullptr;
}

engine::Text* CounterPanel::TextOf(ADType type) const {
  switch (type) {
    case ADType::AutoCollect:
      return txtDoubleGain;
    case ADType::DoubleGain:
      return txtBoost;
    case ADType::ADCar:
      return txtADCar;
    case ADType::GoldDolphin:
      return txtGoldDolphin;
  }
  return nullptr;
}

// Gaps lie between rows, so there is one fewer than rows. With a height of 40 and a spacing of 5,
// three rows give 40 * 3 + 5 * 2 = 130 and one row gives 40. Zero rows or fewer give 0 and not a
// negative height.
void CounterPanel::SetHeight(int rows) {
  if (rectTransform == nullptr) return;
  const float height =
      rows >= 1 ? cellHeight * static_cast<float>(rows) + cellPadding * static_cast<float>(rows - 1) : 0;
  rectTransform->sizeDelta = {cellWidth, height};
}

void CounterPanel::OnUseAD(const MsgArgs& args) {
  const bool on = ArgAt<bool>(args, 0);
  const auto type = ArgAt<ADType>(args, 1);
  // Each start must be matched by one end: the count does not look at whether the row was already
  // visible, so a repeated start would make room for a row that is not there.
  curEnableCount += on ? 1 : -1;
  SetHeight(curEnableCount);
  if (GameObject* row = RowOf(type)) row->SetActive(on);
  if (type == ADType::ADCar && on) {
    // Chosen when the car bonus starts, so the icon fits the world the player is in at that
    // moment.
    const bool fantasy = WorldMgr::Instance().GetWorldType() == WorldType::Fantasy;
    Util::SetSprite(imgADCar, fantasy ? "Utility Vehicle_count_Fantasy" : "Utility Vehicle_count_Normal",
                    "UI");
  }
}

void CounterPanel::OnRefreshADCount(const MsgArgs& args) {
  engine::Text* text = TextOf(ArgAt<ADType>(args, 0));
  // The first argument picks the row and the second is the time to show; a hidden row gets its
  // text too.
  if (text != nullptr) text->text = ToolMgr::Instance().GetTimeDesc(ArgAt<float>(args, 1), true);
}

void CounterPanel::OnEnableADCarCounter(const MsgArgs& args) {
  // Changes visibility alone: the row still counts in curEnableCount, and the panel keeps its
  // height.
  if (adCar != nullptr) adCar->SetActive(ArgAt<bool>(args, 0));
}

void CounterPanel::OnEnableGoldDolphinCounter(const MsgArgs& args) {
  if (goldDolphin != nullptr) goldDolphin->SetActive(ArgAt<bool>(args, 0));
}

}  // namespace rw
