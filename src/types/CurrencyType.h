#pragma once

namespace rw {

// What a flight of interface icons brings to its counter.
enum class CurrencyType { Gold = 0, Diamond = 1, ADTicket = 2, SpinTicket = 3 };

}  // namespace rw
