// AValueCollection: a series of values by level. The level minus the index offset (at least 0)
// is the series index; every computed index is cached for the life of the series, so a level's
// value is computed once (later calls return the same value, the same object for pointers).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>

namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common {

template <class TValue>
class AValueCollection {
 public:
  AValueCollection(int32_t indexOffset, int32_t startIndex, int32_t endIndex)
      : _indexOffset(indexOffset), _startIndex(startIndex), _endIndex(endIndex) {}
  virtual ~AValueCollection() = default;

  /// The value at the level of the last Update.
  const TValue& Value() const { return _value; }
  /// Sets Value to Calculate(level).
  virtual void Update(int32_t level) = 0;
  virtual TValue Calculate(int32_t level) = 0;

 protected:
  int64_t IndexOf(int32_t level) const {
    return std::max<int64_t>(0, static_cast<int64_t>(level) - _indexOffset);
  }
  /// Negative end: no upper end.
  bool InRange(int64_t index) const { return index >= _startIndex && (_endIndex < 0 || index <= _endIndex); }

  int32_t _indexOffset;
  int32_t _startIndex;
  int32_t _endIndex;
  TValue _value{};
  std::map<int64_t, TValue> _calculatedValues;
};

}  // namespace ZarvoApp::Balance::Impl::Default::UnitModel::Common
