// The three looks of a rewarded action's ad button in the running game: the ad, free, and spent
// for today.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "meta/SpinMgr.h"
#include "ui/RewardPlusBtnProxy.h"

namespace rw {
namespace {

using engine::GameObject;

class RewardPlusBtnProxyTest : public ::testing::Test {
 protected:
  // An ad button of `type` with its icon, its label at x = 40 and, when `withTime`, a time text.
  RewardPlusBtnProxy* MakeButton(AdType type, bool withTime) {
    GameObject* button = GameObject::Create("btnAD");
    button->AddComponent<engine::RectTransform>();
    GameObject* icon = GameObject::Create("imgAd", button->transform());
    icon->AddComponent<engine::RectTransform>();
    icon->AddComponent<engine::Image>();
    GameObject* label = GameObject::Create("txt", button->transform());
    label->AddComponent<engine::RectTransform>()->anchoredPosition = {40, 5};
    label->AddComponent<engine::Text>();
    if (withTime) {
      GameObject* time = GameObject::Create("txtTime", button->transform());
      time->AddComponent<engine::RectTransform>();
      time->AddComponent<engine::Text>();
    }
    button->SetActive(false);
    auto* proxy = button->AddComponent<RewardPlusBtnProxy>();
    proxy->AdType = type;
    proxy->rewardX = -10;
    button->SetActive(true);
    return proxy;
  }

  struct Look {
    bool icon, label, time;
    float labelX;
  };
  static Look LookOf(const RewardPlusBtnProxy& proxy) {
    const GameObject* button = proxy.gameObject();
    const auto shown = [button](const char* child) {
      const engine::Transform* found = button->transform()->Find(child);
      return found != nullptr && found->gameObject()->activeSelf();
    };
    return {shown("imgAd"), shown("txt"), shown("txtTime"),
            button->transform()->Find("txt")->GetComponent<engine::RectTransform>()->anchoredPosition.x};
  }

  test::GameHarness game;
};

TEST_F(RewardPlusBtnProxyTest, TheButtonShowsTheAdFreeOrSpentLookOfTheMoment) {
  RewardPlusBtnProxy* spin = MakeButton(AdType::Spin, true);
  RewardPlusBtnProxy* prestige = MakeButton(AdType::Prestige, false);
  struct Case {
    const char* name;
    void (*set)();
    Look spin, prestige;
  };
  const Case cases[] = {
      {"an ad", [] {}, {true, true, false, 40}, {true, true, false, 40}},
      {"free spins",
       [] { SpinMgr::Instance().SetFreeSpinTicket(2); },
       {false, true, false, -10},
       {true, true, false, 40}},
      {"no ads bought",
       [] { ADHelper::Instance().SetRemoveADType(RemoveADType::NoAds); },
       {false, true, false, -10},
       {false, true, false, -10}},
      {"today's spins spent",
       [] { ADHelper::Instance().AddRewardPlusCount(AdType::Spin, 10); },
       {false, false, true, -10},
       {false, true, false, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    // The entitlement sends nothing the button hears: it shows when the button is shown again, as
    // when its window opens.
    for (RewardPlusBtnProxy* proxy : {spin, prestige}) {
      proxy->gameObject()->SetActive(false);
      proxy->gameObject()->SetActive(true);
    }
    for (const auto& [proxy, expected] : {std::pair{spin, c.spin}, std::pair{prestige, c.prestige}}) {
      const Look look = LookOf(*proxy);
      EXPECT_EQ(look.icon, expected.icon);
      EXPECT_EQ(look.label, expected.label);
      EXPECT_EQ(look.time, expected.time);
      EXPECT_FLOAT_EQ(look.labelX, expected.labelX);
    }
  }
  // Spent for today, the spin button shows the time to the next day as it arrives once a second.
  Send::SendMsg(SendType::RefreshRewardPlusTime, {std::string("03:04:05")});
  EXPECT_EQ(spin->gameObject()->transform()->Find("txtTime")->GetComponent<engine::Text>()->text, "03:04:05");
}

TEST_F(RewardPlusBtnProxyTest, AButtonWithoutItsIconOrLabelIsReportedAndLeftAlone) {
  GameObject* button = GameObject::Create("btnBroken");
  button->AddComponent<engine::RectTransform>();
  button->AddComponent<RewardPlusBtnProxy>();
  bool reported = false;
  for (const auto& record : game.log().Records()) {
    reported = reported || record.message == "RewardPlusBtnProxy  is null : btnBroken";
  }
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace rw
