// The spin wheel's free spin tickets, which the rewarded-ad gate spends before anything else on a spin.
#pragma once

#include "framework/SavedField.h"
#include "framework/Send.h"
#include "framework/SingletonMonoBehavior.h"

namespace rw {

// Until the wheel itself is built, only its tickets are kept.
class SpinMgr : public SingletonMonoBehavior<SpinMgr> {
 public:
  static constexpr const char* FREE_SPIN_TICKET = "FREE_SPIN_TICKET";

  void Init() { m_freeSpinTicket.Load(); }

  double FreeSpinTicket() const { return m_freeSpinTicket; }
  // Saves the count and sends SpinTicketChange.
  void SetFreeSpinTicket(double value) { m_freeSpinTicket.Set(value); }

 private:
  SavedField<double> m_freeSpinTicket{FREE_SPIN_TICKET, 0, [] { Send::SendMsg(SendType::SpinTicketChange); }};
};

}  // namespace rw
