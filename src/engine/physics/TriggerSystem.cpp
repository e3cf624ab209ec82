#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

TriggerSystem& TriggerSystem::Instance() {
  // Never destroyed: colliders of a scene that outlives the statics still leave it.
  static TriggerSystem* instance = new TriggerSystem;
  return *instance;
}

void TriggerSystem::Add(Collider* collider) {
  Scene* colliderScene = collider->gameObject()->scene();
  if (scene() != colliderScene) {
    // The first collider of a new scene: the old scene's went with it.
    if (scene()) scene()->RemoveFrameService(this);
    colliders_.clear();
    triggerCount_ = 0;
    contacts_.clear();
    colliderScene->AddFrameService(this);
  }
  if (std::find(colliders_.begin(), colliders_.end(), collider) != colliders_.end()) return;
  colliders_.push_back(collider);
  if (collider->isTrigger()) ++triggerCount_;
}

void TriggerSystem::TriggerChanged(Collider* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) return;
  if (collider->isTrigger()) {
    ++triggerCount_;
  } else {
    --triggerCount_;
  }
}

void TriggerSystem::Remove(Collider* collider) {
  if (std::erase(colliders_, collider) != 0 && collider->isTrigger()) --triggerCount_;
  for (Notice& notice : notices_) {
    // A change still to be told about a collider that has gone is void.
    if (notice.contact.trigger == collider || notice.contact.other == collider)
      notice.contact = {nullptr, nullptr};
  }
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& contact) {
    bool ends = contact.trigger == collider || contact.other == collider;
    if (ends) ended.push_back(contact);
    return ends;
  });
  for (const Contact& contact : ended) Tell({contact, Change::Exit});
}

bool TriggerSystem::Notices(const Collider& trigger, const Collider& other) {
  const GameObject* otherObject = other.gameObject();
  if (otherObject == trigger.gameObject() || otherObject->IsDestroyed() ||
      trigger.gameObject()->IsDestroyed()) {
    return false;
  }
  int layer = otherObject->layer();
  return layer >= 0 && layer < LayerMask::kLayerCount && (trigger.triggerLayers & (1 << layer)) != 0;
}

const ColliderShape& TriggerSystem::ShapeOf(std::size_t index) {
  if (!shaped_[index]) {
    shapes_[index] = colliders_[index]->WorldShape();
    shaped_[index] = true;
  }
  return shapes_[index];
}

void TriggerSystem::RunFrame() {
  // With no trigger taking part nothing can be found, and no overlap is left to end.
  if (triggerCount_ == 0 && contacts_.empty()) return;
  found_.clear();
  // Each collider's world volume is worked out once a frame, and only if a trigger asks for it.
  shapes_.resize(colliders_.size());
  shaped_.assign(colliders_.size(), false);
  for (std::size_t t = 0; t < colliders_.size(); ++t) {
    if (!colliders_[t]->isTrigger()) continue;
    for (std::size_t o = 0; o < colliders_.size(); ++o) {
      if (o == t || !Notices(*colliders_[t], *colliders_[o])) continue;
      if (Overlaps(ShapeOf(t), ShapeOf(o))) found_.push_back({colliders_[t], colliders_[o]});
    }
  }
  notices_.clear();
  for (const Contact& contact : contacts_) {
    if (std::find(found_.begin(), found_.end(), contact) == found_.end())
      notices_.push_back({contact, Change::Exit});
  }
  for (const Contact& contact : found_) {
    if (std::find(contacts_.begin(), contacts_.end(), contact) == contacts_.end()) {
      notices_.push_back({contact, Change::Enter});
    }
  }
  contacts_.swap(found_);
  // A receiver may disable colliders while it is told; Remove voids what concerns them.
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    if (notices_[i].contact.trigger) Tell(notices_[i]);
  }
  notices_.clear();
}

void TriggerSystem::Tell(const Notice& notice) {
  GameObject* object = notice.contact.trigger->gameObject();
  const auto& components = object->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    auto* receiver = dynamic_cast<TriggerReceiver*>(behaviour);
    if (!receiver) continue;
    if (notice.change == Change::Enter) {
      receiver->OnTriggerEnter(*notice.contact.other);
    } else {
      receiver->OnTriggerExit(*notice.contact.other);
    }
  }
}

}  // namespace engine
