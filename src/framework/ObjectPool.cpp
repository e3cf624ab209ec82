/*
 * Keeps scene objects for reuse instead of making new ones each time. The Get overloads all end in
 * GetGO, which takes the longest idle object of the wanted name or instantiates its cached
 * template; Recycle files an object back under its name. Three pieces of state must agree: the
 * idle lists, the flag per instance id, and the shortcut to the last list used. Init must run
 * first, since it makes the root that Get without a parent uses.
 */
#include "framework/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/LocalAssetMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void ObjectPool::Init() { poolTrans = GameObject::Create("Pool")->transform(); }

void ObjectPool::Clear() {
  poolDic.clear();
  // Points into poolDic, so it must be dropped along with the entries or the next ListOf would
  // read a destroyed one.
  lastUsed = nullptr;
  idleIds.clear();
  GODic.clear();
}

GameObject* ObjectPool::Get(const std::string& name, Transform* parent, bool isResetPos) {
  return GetGO("", name, parent, isResetPos);
}

GameObject* ObjectPool::Get(const std::string& name, bool isResetPos) {
  return GetGO("", name, poolTrans.get(), isResetPos);
}

GameObject* ObjectPool::Get(const std::string& path, const std::string& name, Transform* parent,
                            bool isResetPos) {
  return GetGO(path, name, parent, isResetPos);
}

GameObject* ObjectPool::Get(const std::string& path, const std::string& name, bool isResetPos) {
  return GetGO(path, name, poolTrans.get(), isResetPos);
}

GameObject* ObjectPool::GetGO(const std::string& path, const std::string& name, Transform* parent,
                              bool isResetPos) {
  lookupName.assign(name).append("(Clone)");
  GameObject* go = nullptr;

  if (IdleList* idle = ListOf(lookupName, false)) {
    IdleList& list = *idle;
    // Objects destroyed while idle are dropped on the way.
    while (list.head < list.items.size() && !go) go = list.items[list.head++].get();
    // Taken slots are erased only once they reach half the list: with 4 items, the first take
    // leaves head at 1, and the second erases two and sets head back to 0.
    if (list.head * 2 >= list.items.size()) {
      list.items.erase(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(list.head));
      list.head = 0;
    }
    if (go) {
      SetIdle(go->GetInstanceID(), false);
      // Idle objects are filed under the name they carry.
      if (go->name() != lookupName) go->SetName(lookupName);
      go->transform()->SetParent(parent, true);
    }
  }

  if (!go) {
    // A new object's components may take pooled objects of their own while it is made.
    const std::string instanceName = lookupName;
    // Folder "A" and name "B" give "A/B"; without a folder the name alone is the key.
    const std::string templatePath = path.empty() ? name : path + "/" + name;
    auto& cached = GODic[templatePath];
    if (!cached) cached = LocalAssetMgr::Instance().Load_Prefab(templatePath);
    if (!cached) {
      // The lookup above made an empty entry; removing it keeps failed loads out of the cache, and
      // the next Get tries again.
      GODic.erase(templatePath);
      return nullptr;
    }
    go = engine::Instantiate(*cached, parent);
    go->SetName(instanceName);
  }

  if (isResetPos) {
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  go->SetActive(true);
  return go;
}

void ObjectPool::Recycle(GameObject* o, bool isResetParent) {
  if (!engine::Object::IsAlive(o)) return;
  if (IsIdle(o->GetInstanceID())) {
    engine::Log::Error("ObjectPool: " + o->name() + " is recycled twice; the second time is ignored");
    return;
  }
  // Flagged before the object is deactivated, so a second Recycle of it made during that step is
  // already caught.
  SetIdle(o->GetInstanceID(), true);
  ListOf(o->name(), true)->items.emplace_back(o);
  if (isResetParent) o->transform()->SetParent(poolTrans.get(), true);
  o->SetActive(false);
}

// The kept pointer stays valid while other names are added, because a std::map never moves its
// entries.
ObjectPool::IdleList* ObjectPool::ListOf(const std::string& name, bool make) {
  if (lastUsed == nullptr || lastUsed->first != name) {
    auto found = make ? poolDic.try_emplace(name).first : poolDic.find(name);
    if (found == poolDic.end()) return nullptr;
    lastUsed = &*found;
  }
  return &lastUsed->second;
}

bool ObjectPool::IsIdle(int64_t instanceId) const {
  const auto at = static_cast<std::size_t>(instanceId);
  return at < idleIds.size() && idleIds[at];
}

void ObjectPool::SetIdle(int64_t instanceId, bool isIdle) {
  const auto at = static_cast<std::size_t>(instanceId);
  if (at >= idleIds.size()) {
    // An id past the end already reads as not idle, so clearing it needs no growth.
    if (!isIdle) return;
    idleIds.resize(at + 1);
  }
  idleIds[at] = isIdle;
}

}  // namespace rw
