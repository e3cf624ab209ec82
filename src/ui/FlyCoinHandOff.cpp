/*
 * Turns a button's world position into screen effects: SendFlyCoin broadcasts a coin flight if the
 * main camera sees the button, and PlayCashBurst places a pooled effect there whether it is seen
 * or not.
 */
#include "ui/FlyCoinHandOff.h"

#include "engine/scene/Camera.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"

namespace rw {

namespace {

bool Seen(engine::Vector3 viewport, ScreenEdge edge) {
  // The visible area runs from 0 to 1 on both axes, so a button at x = 1 passes with Included and
  // fails with Excluded.
  if (edge == ScreenEdge::Included)
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
  return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

}  // namespace

void SendFlyCoin(const engine::Transform* button, CurrencyType type, int count, ScreenEdge edge) {
  const engine::Camera* camera = engine::Camera::main();
  if (button == nullptr || camera == nullptr) return;
  const engine::Vector3 world = Util::GetControlPos(button);
  if (!Seen(camera->WorldToViewportPoint(world), edge)) return;
  Send::SendMsg(SendType::ShowFlyCoin, {type, ToolMgr::Instance().GetScreenPos(world), count, true});
}

void PlayCashBurst(const engine::Transform* button) {
  if (button == nullptr) return;
  if (engine::GameObject* fx = ObjectPool::Instance().Get("Particle", "getcash", false)) {
    fx->transform()->SetPosition(Util::GetControlPos(button));
    fx->transform()->SetEulerAngles({120, 0, 0});
  }
}

}  // namespace rw
