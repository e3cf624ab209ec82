// What a facility may take from the wallet and what it may pay into it.
#pragma once

#include <cmath>

namespace rw {

// A price that overflowed to infinity, or is NaN, is never affordable: paying it would leave no
// number in the wallet.
inline bool CanAfford(double price, double balance) { return std::isfinite(price) && balance >= price; }

// NaN would stick to the wallet for good, so such a payout is dropped (it compares false); an
// infinite one is paid and the wallet saturates, as the dam floors do.
inline bool IsPayable(double gain) { return gain > 0; }

}  // namespace rw
