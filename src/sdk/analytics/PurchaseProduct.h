// One bought product as the store reports it to the attribution clients.
#pragma once

#include <optional>
#include <string>

namespace Quenvar::Analytics {

struct PurchaseProduct {
  std::string productId;
  std::string transactionId;
  std::string isoCurrencyCode;
  // The price in the player's currency; none without price data.
  std::optional<double> localizedPrice;
};

}  // namespace Quenvar::Analytics
