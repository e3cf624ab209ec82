/*
 * Moves a sand portion in three chained steps, each started by the end of the one before: along x,
 * along z, then the flight, whose landing adds to the machine's count.
 */
#include "actors/SandProxy.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "actors/items/ItemFlyProxy.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/shore/SandMachineProxy.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

RW_REGISTER_COMPONENT(SandProxy);

void SandProxy::MoveTo(Transform* finishPoint, Transform* sandRoot, SandMachineProxy* machine) {
  Transform* self = transform();
  Tweens::KillAll(self);
  const Vector3 end = finishPoint->position();
  // Distance over speed keeps the pace even: 10 units at speed 5 take 2 s. moveSpeed must
  // therefore stay above zero.
  const float alongX = std::abs(end.x - self->position().x) / moveSpeed;
  Tweens::MoveX(self, end.x, alongX)->SetEase(Ease::Linear)->OnComplete([this, self, end, sandRoot, machine] {
    const float alongZ = std::abs(end.z - self->position().z) / moveSpeed;
    Tweens::MoveZ(self, end.z, alongZ)->SetEase(Ease::Linear)->OnComplete([this, sandRoot, machine] {
      flyProxy->FlyTo(sandRoot, false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration,
                      [machine] { machine->AddCount(); });
    });
  });
}

// MoveTo and Recycle both use flyProxy unchecked, so the object needs an ItemFlyProxy.
void SandProxy::Awake() { flyProxy = GetComponent<ItemFlyProxy>(); }

// The flight's recycle ends the slide and the hop alike.
void SandProxy::Recycle() { flyProxy->Recycle(); }

void SandProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

}  // namespace rw
