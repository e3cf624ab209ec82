#include "actors/SandProxy.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/shore/SandMachineProxy.h"
#include "framework/EMath.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

RW_REGISTER_COMPONENT(SandProxy);

namespace {
constexpr float kFlyHeight = 0.5f;
constexpr float kFlySeconds = 0.3f;
}  // namespace

void SandProxy::MoveTo(Transform* finishPoint, Transform* sandRoot, SandMachineProxy* machine) {
  Transform* self = transform();
  Tweens::KillAll(self);
  const Vector3 end = finishPoint->position();
  const float alongX = std::abs(end.x - self->position().x) / moveSpeed;
  Tweens::MoveX(self, end.x, alongX)->SetEase(Ease::Linear)->OnComplete([this, self, end, sandRoot, machine] {
    const float alongZ = std::abs(end.z - self->position().z) / moveSpeed;
    Tweens::MoveZ(self, end.z, alongZ)->SetEase(Ease::Linear)->OnComplete([this, sandRoot, machine] {
      FlyOnto(sandRoot, machine);
    });
  });
}

void SandProxy::FlyOnto(Transform* sandRoot, SandMachineProxy* machine) {
  Transform* self = transform();
  const Vector3 start = self->position();
  const Vector3 end = sandRoot->TransformPoint(SandMachineProxy::SandSlot(sandRoot->childCount()));
  auto progress = std::make_shared<float>(0.0f);
  Tweens::To([progress] { return *progress; },
             [progress, self, start, end](float t) {
               *progress = t;
               self->SetPosition(EMath::Parabola(start, end, kFlyHeight, t));
             },
             1.0f, kFlySeconds)
      ->SetEase(Ease::Linear)
      ->SetTarget(self)
      ->OnComplete([self, sandRoot, machine] {
        self->SetParent(sandRoot, true);
        machine->AddCount();
      });
}

void SandProxy::Recycle() {
  Tweens::KillAll(transform());
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void SandProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

}  // namespace rw
