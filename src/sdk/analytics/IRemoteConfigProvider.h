// Where the A/B test reads its remote definition from.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Quenvar::Analytics {

class IRemoteConfigProvider {
 public:
  using ConfigCallback = std::function<void(const std::optional<std::string>&)>;

  virtual ~IRemoteConfigProvider() = default;
  virtual bool IsInitialized() const = 0;
  // `onComplete` gets the key's value, or none when there is none or the fetch failed.
  virtual void FetchConfig(const std::string& key, ConfigCallback onComplete) = 0;
  virtual std::optional<std::string> GetCachedConfig(const std::string& key) = 0;
  virtual bool HasCachedConfig(const std::string& key) = 0;
  virtual void ClearAllCache() = 0;
};

}  // namespace Quenvar::Analytics
