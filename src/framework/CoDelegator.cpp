/*
 * Passes routines to the current scene's runner, with the singleton as their owner. The scene is
 * looked up on each call, so a stop reaches only the runner of the scene current at that moment.
 */
#include "framework/CoDelegator.h"

#include "engine/scene/Scene.h"

namespace rw {

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine&& routine, std::string name) {
  return engine::Scene::Current().routines().Start(&Instance(), std::move(routine), std::move(name));
}

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine& routine, std::string name) {
  return engine::Scene::Current().routines().Start(&Instance(), routine, std::move(name));
}

void CoDelegator::StopRoutine(engine::RoutineHandle handle) {
  engine::Scene::Current().routines().Stop(handle);
}

void CoDelegator::StopRoutine(const engine::Routine& routine) {
  engine::Scene::Current().routines().Stop(routine);
}

// Looks under the same owner the starts used. All callers share it, so names should differ between
// them.
void CoDelegator::StopRoutine(const std::string& name) {
  engine::Scene::Current().routines().StopByName(&Instance(), name);
}

}  // namespace rw
