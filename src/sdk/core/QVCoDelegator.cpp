/*
 * Starts and stops routines on one hidden scene object, on behalf of classes that have none. The
 * static calls pass through Host, which sets the hide flags before the scene's routine runner is
 * used.
 */
#include "sdk/core/QVCoDelegator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Quenvar::Bundles {

void QVCoDelegator::Awake() {
  SingletonMonoBehavior::Awake();
  // The base Awake may have marked this object as destroyed, in which case the flags are left
  // alone.
  if (!gameObject()->IsDestroyed()) SetFlag();
}

QVCoDelegator& QVCoDelegator::Host() {
  SetFlag();
  return Instance();
}

void QVCoDelegator::SetFlag() {
  engine::GameObject* host = Instance().gameObject();
  // Writes the flags only when they differ, as this runs on every start and stop.
  if (host->hideFlags() != engine::HideFlags::HideAndDontSave)
    host->SetHideFlags(engine::HideFlags::HideAndDontSave);
}

engine::RoutineHandle QVCoDelegator::Coroutine(engine::Routine&& routine, std::string name) {
  QVCoDelegator& host = Host();
  return engine::Scene::Current().routines().Start(&host, std::move(routine), std::move(name));
}

engine::RoutineHandle QVCoDelegator::Coroutine(engine::Routine& routine, std::string name) {
  QVCoDelegator& host = Host();
  return engine::Scene::Current().routines().Start(&host, routine, std::move(name));
}

void QVCoDelegator::StopCoroutineEx(engine::RoutineHandle handle) {
  // Called for its effect on the flags; the handle alone identifies the routine.
  Host();
  engine::Scene::Current().routines().Stop(handle);
}

void QVCoDelegator::StopCoroutineEx(const engine::Routine& routine) {
  Host();
  engine::Scene::Current().routines().Stop(routine);
}

void QVCoDelegator::StopCoroutineEx(const std::string& name) {
  engine::Scene::Current().routines().StopByName(&Host(), name);
}

}  // namespace Quenvar::Bundles
