// A model's persisted value: one declaration gives its key, default, store encoding and notification.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/NumberText.h"
#include "framework/LocalSave.h"

namespace rw {

// How a type is kept in the store, through LocalSave's encodings: ints, floats and strings natively,
// bools as 1/0, doubles and 64-bit ints as en-US text, enums by member name, lists as JSON, dates as
// their en-US text. A type without an encoding does not compile. `Read` answers the default for an
// absent key and, logged, for a damaged one.
template <class T>
struct SavedCodec;

template <>
struct SavedCodec<int> {
  static int Read(const std::string& key, int fallback) { return LocalSave::GetInt(key, fallback); }
  static void Write(const std::string& key, int value) { LocalSave::SetInt(key, value); }
};

template <>
struct SavedCodec<float> {
  static float Read(const std::string& key, float fallback) { return LocalSave::GetFloat(key, fallback); }
  static void Write(const std::string& key, float value) { LocalSave::SetFloat(key, value); }
};

template <>
struct SavedCodec<std::string> {
  static std::string Read(const std::string& key, const std::string& fallback) {
    return LocalSave::GetString(key, fallback);
  }
  static void Write(const std::string& key, const std::string& value) { LocalSave::SetString(key, value); }
};

template <>
struct SavedCodec<bool> {
  static bool Read(const std::string& key, bool fallback) { return LocalSave::GetBool(key, fallback); }
  static void Write(const std::string& key, bool value) { LocalSave::SetBool(key, value); }
};

// An amount that outgrew a double is saved as the largest one whose text reads back finite.
inline constexpr double kLargestSavedAmount = 1.79769313486231e308;

template <>
struct SavedCodec<double> {
  static double Read(const std::string& key, double fallback) {
    return LocalSave::GetDouble(key, engine::DoubleToText(fallback));
  }
  static void Write(const std::string& key, double value) {
    LocalSave::SetDouble(key, value > kLargestSavedAmount ? kLargestSavedAmount : value);
  }
};

template <>
struct SavedCodec<int64_t> {
  static int64_t Read(const std::string& key, int64_t fallback) {
    return LocalSave::GetLong(key, engine::IntToText(fallback));
  }
  static void Write(const std::string& key, int64_t value) { LocalSave::SetLong(key, value); }
};

template <>
struct SavedCodec<engine::DateTime> {
  static engine::DateTime Read(const std::string& key, engine::DateTime fallback) {
    return LocalSave::GetDateTime(key, fallback);
  }
  static void Write(const std::string& key, engine::DateTime value) { LocalSave::SetDateTime(key, value); }
};

template <class E>
requires std::is_enum_v<E>
struct SavedCodec<E> {
  static E Read(const std::string& key, E fallback) { return LocalSave::GetEnum<E>(key, fallback); }
  static void Write(const std::string& key, E value) { LocalSave::SetEnum(key, value); }
};

template <class U>
struct SavedCodec<std::vector<U>> {
  static std::vector<U> Read(const std::string& key, const std::vector<U>& fallback) {
    return LocalSave::GetList<U>(key, fallback);
  }
  static void Write(const std::string& key, const std::vector<U>& value) { LocalSave::SetList(key, value); }
};

// Every saved field alive, so that a whole save can be walked by key. Fields neither copy nor move:
// each belongs to the one model object that declares it.
class SavedFieldBase {
 public:
  SavedFieldBase(const SavedFieldBase&) = delete;
  SavedFieldBase& operator=(const SavedFieldBase&) = delete;

  const std::string& Key() const { return m_key; }
  // The fields alive now, in the order they were made.
  static std::vector<SavedFieldBase*> All();

 protected:
  explicit SavedFieldBase(std::string key);
  virtual ~SavedFieldBase();

 private:
  std::string m_key;
  SavedFieldBase* m_prev = nullptr;
  SavedFieldBase* m_next = nullptr;
  static inline SavedFieldBase* s_first = nullptr;
  static inline SavedFieldBase* s_last = nullptr;
};

// The values a stored number or date may take. A stored value outside is reported and read as the nearest
// bound, so that no level, count or date beyond what the game can reach gets into its arithmetic.
template <class T>
struct SavedRange {
  T min;
  T max;
};

// Whether a field's notification runs after its value is written to the store or before.
enum class Announce { AfterSave, BeforeSave };

// A value that is saved the moment it is set. It holds its default until its owner loads it:
// records in their constructor, managers in Init. Set stores, writes the store and notifies every
// time, also when the value does not change.
// Reading rejects what the game never writes: a double is an amount, so one that is not finite or is
// negative is reported and read as the default; a value outside the field's range is reported and read as
// the nearest bound. Nothing is written back: the store keeps the damaged value until the next Set.
template <class T>
class SavedField : public SavedFieldBase {
 public:
  using Notify = std::function<void()>;

  SavedField(std::string key, T defaultValue, Notify notify = {}, Announce announce = Announce::AfterSave)
      : SavedFieldBase(std::move(key)),
        m_default(defaultValue),
        m_value(std::move(defaultValue)),
        m_notify(std::move(notify)),
        m_announce(announce) {}
  SavedField(std::string key, T defaultValue, SavedRange<T> range, Notify notify = {},
             Announce announce = Announce::AfterSave)
      : SavedField(std::move(key), std::move(defaultValue), std::move(notify), announce) {
    m_range = range;
  }

  // Reads the stored value, without notifying. False when the store held a damaged value.
  bool Load() { return Load(m_default); }
  // As Load, with a default known only when loading (today's date, the device's language).
  bool Load(const T& fallback) {
    const long long damagedBefore = LocalSave::DamagedReads();
    m_value = SavedCodec<T>::Read(Key(), fallback);
    if (LocalSave::DamagedReads() != damagedBefore) return false;
    if constexpr (std::is_same_v<T, double>) {
      if (!std::isfinite(m_value) || m_value < 0) {
        LocalSave::ReportDamaged(Key(), LocalSave::GetString(Key(), ""), "no amount",
                                 engine::DoubleToText(fallback));
        m_value = fallback;
        return false;
      }
    }
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, engine::DateTime>) {
      if (m_range && (m_value < m_range->min || m_range->max < m_value)) {
        const T nearest = m_value < m_range->min ? m_range->min : m_range->max;
        LocalSave::ReportDamaged(Key(), ToText(m_value), "out of range", ToText(nearest));
        m_value = nearest;
        return false;
      }
    }
    return true;
  }

  void Set(T value) {
    m_value = std::move(value);
    if (m_announce == Announce::BeforeSave && m_notify) m_notify();
    SavedCodec<T>::Write(Key(), m_value);
    if (m_announce == Announce::AfterSave && m_notify) m_notify();
  }

  const T& Get() const { return m_value; }
  const T& Default() const { return m_default; }
  // Reads as its value wherever a T is expected; only Set changes it.
  operator const T&() const { return m_value; }

 private:
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, engine::DateTime>) {
      return value.ToString();
    } else {
      return engine::IntToText(static_cast<int64_t>(value));
    }
  }

  const T m_default;
  T m_value;
  std::optional<SavedRange<T>> m_range;
  const Notify m_notify;
  const Announce m_announce;
};

}  // namespace rw
