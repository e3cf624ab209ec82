#pragma once

#include <any>
#include <functional>
#include <vector>

namespace rw {

// The positional arguments of a message: boxed numbers, flags, enum values, positions, objects.
using MsgArgs = std::vector<std::any>;

// A message handler bound to a target object and a method. Two handlers are equal when they
// have the same target and the same method, so a handler built afresh removes the one
// registered earlier.
class BroadcastCallBack {
 public:
  using Function = std::function<void(const MsgArgs&)>;

  // A handler calling `target->*Method(args)`.
  template <auto Method, class T>
  static BroadcastCallBack Of(T* target) {
    return BroadcastCallBack(target, &MethodKey<Method>::key,
                             [target](const MsgArgs& args) { (target->*Method)(args); });
  }

  // A handler for a free function or lambda; `methodKey` tells handlers of one target apart.
  BroadcastCallBack(const void* target, const void* methodKey, Function function)
      : target_(target), method_(methodKey), function_(std::move(function)) {}

  void operator()(const MsgArgs& args) const { function_(args); }
  bool operator==(const BroadcastCallBack& other) const {
    return target_ == other.target_ && method_ == other.method_;
  }

 private:
  template <auto Method>
  struct MethodKey {
    static constexpr char key = 0;
  };

  const void* target_;
  const void* method_;
  Function function_;
};

// Reads argument `index` as T; a missing or differently typed argument throws, like a bad cast.
template <class T>
T ArgAt(const MsgArgs& args, std::size_t index) {
  return std::any_cast<T>(args.at(index));
}

}  // namespace rw
