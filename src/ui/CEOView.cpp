/*
 * Displays one CEO and turns its buttons into upgrade, ad and piece-unlock requests on the bound
 * CEOInfo. SetData binds an entry and draws it through Refresh, which ends in RefreshBtn; the
 * owner can also call RefreshBtn alone when just a balance has changed. The click handlers do not
 * redraw the entry themselves, so the owner has to refresh it after the data changes. The same
 * view may be bound again and again, since its handlers read the CEO bound at the time of the
 * click.
 */
#include "ui/CEOView.h"

#include <string>

#include "engine/core/NumberText.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/ADHelper.h"
#include "meta/CEOInfo.h"

namespace rw {
namespace {

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

// Ignores a null component, so RefreshBtn can switch buttons without testing each one.
void SetActive(const engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject()->SetActive(active);
}

std::string Price(double cost) { return ToolMgr::Instance().ACNum(cost, false, 3); }

// Skills whose figure is shown as it is; the others are shares shown as percentages.
bool ShownAsIs(CEOSkillType type) {
  return type == CEOSkillType::AwayTime || type == CEOSkillType::FactorTime ||
         type == CEOSkillType::DynamoTime;
}

}  // namespace

CEOView::CEOView(engine::GameObject* item) : itemGO(item) {
  imgIcon = Util::GetChildControl<engine::Image>(item, "BG/icon");
  if (auto* lock = Util::GetChildControl<engine::Transform>(item, "BG/RewardLock"))
    rewardLock = lock->gameObject();
  txtLevel = Util::GetChildControl<engine::Text>(item, "BG/Text");
  txtName = Util::GetChildControl<engine::Text>(item, "BG/Text (1)");
  txtSkill = Util::GetChildControl<engine::Text>(item, "BG/Text (2)");
  btnCollect = Util::GetChildControl<engine::Button>(item, "BG/btnCollect");
  txtCollect = Util::GetChildControl<engine::Text>(item, "BG/btnCollect/txtCount");
  if (auto* veil = Util::GetChildControl<engine::Transform>(item, "BG/unactive"))
    unactive = veil->gameObject();
  btnCollemini = Util::GetChildControl<engine::Button>(item, "BG/btnCollemini");
  txtCollemini = Util::GetChildControl<engine::Text>(item, "BG/btnCollemini/txtCount");
  btnAds = Util::GetChildControl<engine::Button>(item, "BG/btnAds");
  txtAds = Util::GetChildControl<engine::Text>(item, "BG/btnAds/txt");
  btnUnlock = Util::GetChildControl<engine::Button>(item, "BG/btnUnlock");
  txtUnlock = Util::GetChildControl<engine::Text>(item, "BG/btnUnlock/txtCount");
  // The image and shadow are on the unlock button itself; RefreshBtn recolours them together.
  imgUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Image>() : nullptr;
  shaUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Shadow>() : nullptr;
  if (btnCollect) btnCollect->onClick.AddListener([this] { OnCollectClick(); });
  if (btnAds) btnAds->onClick.AddListener([this] { OnAdsClick(); });
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
}

// Needs a non-null info with its refCEO set, as both are read without a test.
void CEOView::SetData(CEOInfo* info) {
  ceoInfo = info;
  Util::SetSprite(imgIcon, info->GetCEOIcon(), "UI");
  Util::SetTextFormat(txtAds, "level+{0}", {1});
  Refresh();
  // A VIP CEO stays hidden until it has a level. In the other cases this also turns the object
  // back on, which matters for one hidden under an earlier binding.
  itemGO->SetActive(!(info->refCEO->CEOType == CEOType::VIP && info->Lv() == 0));
}

void CEOView::Refresh() {
  if (ceoInfo == nullptr) return;
  const int lv = ceoInfo->Lv();
  Util::SetTextFormat(txtLevel, "LV {0}", {lv});
  std::string skills;
  for (const RefCEOSkill* skill : ceoInfo->skillList) {
    float v = ceoInfo->GetShowAddition(*skill);
    // A share is scaled before display: 0.25 becomes 25 and then gets a plus sign, while an
    // AwayTime figure of 2 stays 2.
    if (!ShownAsIs(skill->CEOSkillType)) v *= 100;
    // Zero counts as positive here; a negative figure gets no added sign.
    std::string figure = v >= 0 ? "+" : "";
    figure += engine::FloatToText(v);
    // The break goes in front of each skill but the first, so the text has no empty line at either
    // end.
    if (!skills.empty()) skills += "\n";
    skills += RefLanguage::GetValueParam(skill->Desc, figure);
  }
  if (txtSkill) txtSkill->text = skills;
  // One price serves both buttons, because RefreshBtn shows at most one of the two.
  const std::string price = Price(ceoInfo->GetCost());
  if (txtCollect) txtCollect->text = price;
  if (txtCollemini) txtCollemini->text = price;
  if (unactive) unactive->SetActive(lv < 1);
  const CEOType type = ceoInfo->refCEO->CEOType;
  // Reward and Package CEOs keep their name and portrait secret below level 1: the name reads "? ?
  // ?" and the lock takes the place of the icon.
  if (type == CEOType::Reward || type == CEOType::Package) {
    Util::SetText(txtName, lv < 1 ? "? ? ?" : ceoInfo->GetName());
    if (rewardLock) rewardLock->SetActive(lv < 1);
    SetActive(imgIcon, lv > 0);
  } else {
    Util::SetText(txtName, ceoInfo->GetName());
    // Set explicitly because the view may have shown a locked Reward or Package CEO before.
    if (rewardLock) rewardLock->SetActive(false);
    SetActive(imgIcon, true);
  }
  RefreshBtn();
}

// An owned CEO below its maximum shows btnCollect if the upgrade is affordable, else btnCollemini
// and btnAds. At level 3 without the means, the latter two appear. At level 0 all three are
// hidden, and a Piece CEO shows btnUnlock instead.
void CEOView::RefreshBtn() {
  if (ceoInfo == nullptr) return;
  const bool open = ceoInfo->Lv() > 0 && !ceoInfo->IsMax();
  const bool affordable = ceoInfo->CanUpgrade();
  SetActive(btnCollect, open && affordable);
  SetActive(btnCollemini, open && !affordable);
  SetActive(btnAds, open && !affordable);
  const bool piece = ceoInfo->refCEO->CEOType == CEOType::Piece && ceoInfo->Lv() <= 0;
  SetActive(btnUnlock, piece);
  // The unlock price and colours matter only while that button is visible.
  if (!piece) return;
  if (txtUnlock) txtUnlock->text = Price(ceoInfo->GetUnlockPieceCost());
  const bool canUnlock = ceoInfo->CanUnlockPiece();
  const ToolMgr& tool = ToolMgr::Instance();
  if (imgUnlock) imgUnlock->color = tool.HexToColor(canUnlock ? "#6FC26BFF" : "#B7B7B7FF");
  if (shaUnlock) shaUnlock->effectColor = tool.HexToColor(canUnlock ? "#4C8449FF" : "#6F6F6FFF");
}

void CEOView::OnCollectClick() {
  // Affordability is tested again at the tap, since the button shows the state of the last
  // refresh.
  if (ceoInfo == nullptr || !ceoInfo->CanUpgrade()) return;
  ceoInfo->Upgrade(false);
  PlayClick();
}

void CEOView::OnAdsClick() {
  if (ceoInfo == nullptr) return;
  PlayClick();
  // The callback holds the CEO and not the view, so the upgrade goes to the one chosen at the tap
  // even if this entry is bound to another meanwhile. The CEOInfo itself must outlive the ad.
  CEOInfo* info = ceoInfo;
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUpgrade_CEO, [info] { info->Upgrade(true); }, true);
}

void CEOView::OnUnlockClick() {
  // TryPieceUnlock is called without a check here, so a tap on the greyed button reaches it too.
  if (ceoInfo != nullptr) ceoInfo->TryPieceUnlock();
}

}  // namespace rw
