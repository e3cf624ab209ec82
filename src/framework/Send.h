/*
 * Gives the message bus static calls that forward to its single instance, so senders and listeners
 * meet in the same registrations without holding the bus themselves.
 */
#pragma once

#include "framework/BaseSend.h"
#include "framework/SendType.h"

namespace rw {

// The game's message bus.
class Send : public BaseSend<SendType, Send> {
 public:
  static void SendMsg(SendType type, const MsgArgs& args = {}) { Instance().BaseSendMsg(type, args); }
  static void RegisterMsg(SendType type, BroadcastCallBack callback) {
    Instance().BaseRegisterMsg(type, std::move(callback));
  }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(type, callback);
  }
};

}  // namespace rw
