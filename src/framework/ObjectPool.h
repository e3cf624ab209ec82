#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTemplate.h"
#include "framework/Singleton.h"

namespace rw {

// Hands out scene objects made from templates "Prefab/<folder>/<name>" and takes them back for
// reuse. Idle objects are kept by the name they carry, "<name>(Clone)".
class ObjectPool : public Singleton<ObjectPool> {
 public:
  void Init();
  void Clear();

  engine::GameObject* Get(const std::string& name, engine::Transform* parent, bool isResetPos);
  engine::GameObject* Get(const std::string& name, bool isResetPos);
  engine::GameObject* Get(const std::string& path, const std::string& name, engine::Transform* parent,
                          bool isResetPos);
  engine::GameObject* Get(const std::string& path, const std::string& name, bool isResetPos);
  // The body of every Get: an idle object of that name, else a new one; nullptr (logged) when
  // the template does not exist. `path` empty means no folder.
  engine::GameObject* GetGO(const std::string& path, const std::string& name, engine::Transform* parent,
                            bool isResetPos);

  // Files the object under its current name and deactivates it; under the pool root when
  // `isResetParent`. An object that is idle already is not filed twice.
  void Recycle(engine::GameObject* o, bool isResetParent);

  engine::Transform* GetTrans() const { return poolTrans.get(); }
  engine::Transform* PoolTrans() const { return poolTrans.get(); }

 private:
  // The idle objects of one name, the longest idle first from `head` on; those before `head` were
  // taken, and are dropped once they are half the list, so that taking one moves nothing.
  struct IdleList {
    std::vector<engine::Ref<engine::GameObject>> items;
    std::size_t head = 0;
  };
  bool IsIdle(int64_t instanceId) const;
  void SetIdle(int64_t instanceId, bool isIdle);
  // The idle list of `name`, made when missing and `make`; else none.
  IdleList* ListOf(const std::string& name, bool make);

  // Idle objects by name. Lists and flags are plain vectors, so that taking and recycling objects
  // allocates nothing once they have grown to the game's need.
  std::map<std::string, IdleList> poolDic;
  // The entry of poolDic used last: objects mostly come and go in runs of one name.
  std::pair<const std::string, IdleList>* lastUsed = nullptr;
  // A flag for every instance id up to the highest recycled: set while the object is in poolDic,
  // so that a recycle of an idle object is caught at once.
  std::vector<bool> idleIds;
  // Loaded templates by their full path, so that equal names in two folders stay apart.
  std::map<std::string, std::shared_ptr<const engine::SceneTemplate>> GODic;
  // The instance name being looked up, kept so that taking an idle object allocates nothing.
  std::string lookupName;
  engine::Ref<engine::Transform> poolTrans;
};

}  // namespace rw
