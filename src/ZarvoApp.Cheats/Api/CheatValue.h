// CheatValue: what goes into and comes out of a cheat method - nothing, a boolean, a number, a
// text, a callback (listeners), a message record or a sequence (enumerators). Arguments typed by
// a user or a script arrive as text; ConvertCheatValue turns a value into a parameter's declared
// type with the usual conversions between text, numbers and booleans, and refuses (returns
// nothing, with the reason) what does not convert. Plain values, main thread only.
#pragma once

#include "ZarvoApp.Utils/ObserverList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ZarvoApp::Cheats::Api {

/// A callback without arguments whose identity lets a listener entry remove it again.
using CheatCallback = ::ZarvoApp::Utils::Observer<>;

enum class CheatMessageTypes : int32_t { None = 0, Info = 1, Warning = 2, Error = 3 };

struct CheatMessageData {
  CheatMessageTypes MessageType = CheatMessageTypes::None;
  std::string Message;
  bool operator==(const CheatMessageData&) const = default;
};

/// The declared type of a cheat method's parameter (or result).
enum class CheatValueType : int32_t {
  None = 0,
  Boolean,
  SByte, Int16, Int32, Int64,
  Byte, UInt16, UInt32, UInt64,
  Single, Double, Decimal,
  Char, String,
  Callback,
  Message,
  Sequence,
};

/// The type's kind name as log lines show it ("Int32", "Callback").
const char* CheatValueTypeName(CheatValueType type);

struct CheatValue;
using CheatSequence = std::vector<CheatValue>;

struct CheatValue {
  using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, CheatCallback,
                               CheatMessageData, std::shared_ptr<const CheatSequence>>;
  Storage value;
  /// The declared type the value stands for (an int64_t storage may hold an Int16, a double a Single).
  CheatValueType type = CheatValueType::None;

  CheatValue() = default;
  CheatValue(bool v) : value(v), type(CheatValueType::Boolean) {}                         // NOLINT
  CheatValue(int32_t v) : value(int64_t{v}), type(CheatValueType::Int32) {}               // NOLINT
  CheatValue(int64_t v) : value(v), type(CheatValueType::Int64) {}                        // NOLINT
  CheatValue(uint32_t v) : value(uint64_t{v}), type(CheatValueType::UInt32) {}            // NOLINT
  CheatValue(uint64_t v) : value(v), type(CheatValueType::UInt64) {}                      // NOLINT
  CheatValue(float v) : value(double{v}), type(CheatValueType::Single) {}                 // NOLINT
  CheatValue(double v) : value(v), type(CheatValueType::Double) {}                        // NOLINT
  CheatValue(std::string v) : value(std::move(v)), type(CheatValueType::String) {}        // NOLINT
  CheatValue(const char* v) : value(std::string(v ? v : "")), type(CheatValueType::String) {}  // NOLINT
  CheatValue(CheatCallback v) : value(std::move(v)), type(CheatValueType::Callback) {}    // NOLINT
  CheatValue(CheatMessageData v) : value(std::move(v)), type(CheatValueType::Message) {}  // NOLINT
  CheatValue(CheatSequence v)                                                             // NOLINT
      : value(std::make_shared<const CheatSequence>(std::move(v))), type(CheatValueType::Sequence) {}

  bool IsAbsent() const { return std::holds_alternative<std::monostate>(value); }
  /// The value's default text form ("True", "12", "0.5", the text itself; empty when absent).
  std::string ToText() const;
  const CheatCallback* AsCallback() const { return std::get_if<CheatCallback>(&value); }
  const CheatMessageData* AsMessage() const { return std::get_if<CheatMessageData>(&value); }
  /// The elements of a sequence, or nullptr.
  const CheatSequence* AsSequence() const;
};

/// The value converted to `type`, or nothing with `error` set to the reason. Absent values
/// convert to nothing as well (the caller decides on a default).
std::optional<CheatValue> ConvertCheatValue(const CheatValue& value, CheatValueType type, std::string* error = nullptr);
/// The default of a type: false, 0, empty text, no callback.
CheatValue DefaultCheatValue(CheatValueType type);

/// Reads a converted value as a C++ type (after ConvertCheatValue to the matching type).
template <class T>
T CheatValueAs(const CheatValue& v);

}  // namespace ZarvoApp::Cheats::Api
