#pragma once

#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"
#include "framework/BaseWindow.h"
#include "framework/WindowMgr.h"

namespace rw {

// Base of a concrete window T: `Instance()` is T's one window, made (closed) through WindowMgr on
// first use; none when its template could not be made.
template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  static T* Instance() {
    if (!instance_) instance_ = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeName<T>()));
    return instance_.get();
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace rw
