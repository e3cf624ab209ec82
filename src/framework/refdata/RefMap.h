#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace rw {

// The rows of one row type by key, iterated in the order in which their keys were first stored
// (file order). Storing under a key already present replaces that row in its place.
template <class TKey, class TValue>
class RefMap {
 public:
  struct Entry {
    TKey key;
    std::unique_ptr<TValue> row;
  };

  template <class K>
  const TValue* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].row.get();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

  void Store(TKey key, std::unique_ptr<TValue> row) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.push_back({std::move(key), std::move(row)});
    } else {
      entries_[it->second].row = std::move(row);
    }
  }

 private:
  std::vector<Entry> entries_;
  std::map<TKey, std::size_t, std::less<>> index_;
};

}  // namespace rw
