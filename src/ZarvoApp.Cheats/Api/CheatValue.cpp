/*
 * Converts loosely typed cheat values to a declared type and gives values their text form and
 * their default. ConvertCheatValue picks a helper by the family of the target type, and the helper
 * tries the storage alternatives the value may hold. A helper that refuses stores the reason
 * through Fail and returns false, which becomes an empty result for the caller. The storage must
 * match the target's family, because CheatValueAs later reads it with std::get, which throws when
 * another alternative is held.
 */
#include "ZarvoApp.Cheats/Api/CheatValue.h"

#include "engine/core/Format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ZarvoApp::Cheats::Api {

// These names also appear in the refusal texts below. None and a number outside the enum both give
// "Object".
const char* CheatValueTypeName(CheatValueType type) {
  switch (type) {
    case CheatValueType::None: return "Object";
    case CheatValueType::Boolean: return "Boolean";
    case CheatValueType::SByte: return "SByte";
    case CheatValueType::Int16: return "Int16";
    case CheatValueType::Int32: return "Int32";
    case CheatValueType::Int64: return "Int64";
    case CheatValueType::Byte: return "Byte";
    case CheatValueType::UInt16: return "UInt16";
    case CheatValueType::UInt32: return "UInt32";
    case CheatValueType::UInt64: return "UInt64";
    case CheatValueType::Single: return "Single";
    case CheatValueType::Double: return "Double";
    case CheatValueType::Decimal: return "Decimal";
    case CheatValueType::Char: return "Char";
    case CheatValueType::String: return "String";
    case CheatValueType::Callback: return "Callback";
    case CheatValueType::Message: return "CheatMessageData";
    case CheatValueType::Sequence: return "Sequence";
  }
  return "Object";
}

const CheatSequence* CheatValue::AsSequence() const {
  auto* p = std::get_if<std::shared_ptr<const CheatSequence>>(&value);
  // The variant can hold the sequence alternative with a null pointer inside, so both layers are
  // tested.
  return p && *p ? p->get() : nullptr;
}

// The storage picks the overload, and type tells apart what shares a storage: an int64_t of 65
// reads "A" as a Char but "65" as an Int32.
std::string CheatValue::ToText() const {
  struct Visitor {
    CheatValueType type;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return engine::Str::ToString(v); }
    std::string operator()(int64_t v) const {
      if (type == CheatValueType::Char) return std::string(1, static_cast<char>(v));
      return std::to_string(v);
    }
    std::string operator()(uint64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      // A Single is narrowed back so that the float overload formats it.
      return type == CheatValueType::Single ? engine::Str::ToString(static_cast<float>(v)) : engine::Str::ToString(v);
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const CheatCallback&) const { return "Callback"; }
    std::string operator()(const CheatMessageData& v) const { return v.Message; }
    std::string operator()(const std::shared_ptr<const CheatSequence>&) const { return "Sequence"; }
  };
  return std::visit(Visitor{type}, value);
}

namespace {

// Char belongs here because it is stored as int64_t, and CheatValueAs reads it back from there.
bool IsSignedType(CheatValueType t) {
  return t == CheatValueType::SByte || t == CheatValueType::Int16 || t == CheatValueType::Int32 ||
         t == CheatValueType::Int64 || t == CheatValueType::Char;
}
bool IsUnsignedType(CheatValueType t) {
  return t == CheatValueType::Byte || t == CheatValueType::UInt16 || t == CheatValueType::UInt32 ||
         t == CheatValueType::UInt64;
}
// Decimal has no storage of its own and is held as a double.
bool IsFloatType(CheatValueType t) {
  return t == CheatValueType::Single || t == CheatValueType::Double || t == CheatValueType::Decimal;
}

void SignedRange(CheatValueType t, int64_t& lo, int64_t& hi) {
  switch (t) {
    case CheatValueType::SByte: lo = INT8_MIN, hi = INT8_MAX; break;
    case CheatValueType::Int16: lo = INT16_MIN, hi = INT16_MAX; break;
    case CheatValueType::Int32: lo = INT32_MIN, hi = INT32_MAX; break;
    // Matches the unsigned char cast in ToSigned, whether or not the platform's char is signed.
    case CheatValueType::Char: lo = 0, hi = 255; break;
    default: lo = INT64_MIN, hi = INT64_MAX; break;
  }
}
uint64_t UnsignedMax(CheatValueType t) {
  switch (t) {
    case CheatValueType::Byte: return UINT8_MAX;
    case CheatValueType::UInt16: return UINT16_MAX;
    case CheatValueType::UInt32: return UINT32_MAX;
    default: return UINT64_MAX;
  }
}

// Returns false so that a caller can report and leave in one statement. With a null error the
// reason is dropped.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

std::string Lower(std::string s) {
  // tolower takes only unsigned char values or EOF, so a byte above 127 in a signed char must be
  // cast first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// A whole-text integer: optional sign, digits, nothing else (spaces around are trimmed).
bool ParseInteger(const std::string& text, bool& negative, uint64_t& magnitude) {
  std::string s = engine::Str::Trim(text);
  size_t i = 0;
  negative = false;
  // Steps past either sign but notes only the minus. In "- 5" the space then fails the digit test.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Nothing left means empty text or a lone sign.
  if (i == s.size()) return false;
  magnitude = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    uint64_t digit = static_cast<uint64_t>(s[i] - '0');
    // Tests for overflow before multiplying. After 1844674407370955161 a digit 5 gives exactly
    // UINT64_MAX and passes; for a digit 6 the limit drops to 1844674407370955160 and the text is
    // refused.
    if (magnitude > (UINT64_MAX - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

// Takes decimal notation only: the letter test below also refuses hexadecimal such as "0x10",
// because of its x.
bool ParseFloating(const std::string& text, double& out) {
  std::string s = engine::Str::Trim(text);
  if (s.empty()) return false;
  const char* begin = s.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not reset it, so an older ERANGE would be mistaken
  // for this call's.
  errno = 0;
  out = std::strtod(begin, &end);
  // strtod stops at the first character it cannot use, so "12abc" ends early and is refused.
  if (end != begin + s.size()) return false;
  // Words strtod accepts but a number field does not ("nan", "inf").
  for (char c : s)
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return false;
  // ERANGE covers both ends: "1e400" overflows to infinity and is refused, while an underflow
  // leaves a finite tiny value or zero and is accepted.
  return errno != ERANGE || std::isfinite(out);
}

/// Round half to even, as the standard numeric conversion does.
double RoundToEven(double v) { return std::nearbyint(v); }

bool ToSigned(const CheatValue& v, CheatValueType t, int64_t& out, std::string* error) {
  int64_t lo = 0, hi = 0;
  SignedRange(t, lo, hi);
  const std::string target = CheatValueTypeName(t);
  auto inRange = [&](long double x) { return x >= static_cast<long double>(lo) && x <= static_cast<long double>(hi); };
  // The comma form assigns out and returns true in one statement; a refusal leaves out untouched.
  if (auto* b = std::get_if<bool>(&v.value)) return out = *b ? 1 : 0, true;
  if (auto* i = std::get_if<int64_t>(&v.value)) {
    if (!inRange(static_cast<long double>(*i))) return Fail(error, "value " + v.ToText() + " is outside the range of " + target);
    return out = *i, true;
  }
  if (auto* u = std::get_if<uint64_t>(&v.value)) {
    if (!inRange(static_cast<long double>(*u))) return Fail(error, "value " + v.ToText() + " is outside the range of " + target);
    return out = static_cast<int64_t>(*u), true;
  }
  if (auto* d = std::get_if<double>(&v.value)) {
    // Rounds before the range test: for SByte 127.4 becomes 127 and passes, 127.5 becomes 128 and
    // is refused. Infinity and NaN survive rounding and fail the finite test.
    double r = RoundToEven(*d);
    if (!std::isfinite(r) || !inRange(static_cast<long double>(r)))
      return Fail(error, "value " + v.ToText() + " is outside the range of " + target);
    return out = static_cast<int64_t>(r), true;
  }
  if (auto* s = std::get_if<std::string>(&v.value)) {
    // Text for a Char is taken as a character, not as a number, and is not trimmed: "7" gives the
    // code 55, and a single space is valid.
    if (t == CheatValueType::Char) {
      if (s->size() != 1) return Fail(error, "'" + *s + "' is not one character");
      return out = static_cast<unsigned char>((*s)[0]), true;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseInteger(*s, negative, magnitude)) return Fail(error, "'" + *s + "' is not a whole number");
    // The sign is applied before the range test, so for SByte "-128" passes while "128" does not.
    long double x = negative ? -static_cast<long double>(magnitude) : static_cast<long double>(magnitude);
    if (!inRange(x)) return Fail(error, "'" + *s + "' is outside the range of " + target);
    // Negates in unsigned arithmetic, where wrapping is defined: 128 becomes 2^64 - 128, which
    // casts to -128. Negating as int64_t would overflow for the magnitude of INT64_MIN.
    return out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude), true;
  }
  return Fail(error, std::string(CheatValueTypeName(v.type)) + " does not convert to " + target);
}

bool ToUnsigned(const CheatValue& v, CheatValueType t, uint64_t& out, std::string* error) {
  const uint64_t hi = UnsignedMax(t);
  const std::string target = CheatValueTypeName(t);
  auto outside = [&] { return Fail(error, "value " + v.ToText() + " is outside the range of " + target); };
  if (auto* b = std::get_if<bool>(&v.value)) return out = *b ? 1 : 0, true;
  if (auto* i = std::get_if<int64_t>(&v.value)) {
    // The sign is tested before the cast, since -1 would turn into UINT64_MAX and pass for UInt64.
    if (*i < 0 || static_cast<uint64_t>(*i) > hi) return outside();
    return out = static_cast<uint64_t>(*i), true;
  }
  if (auto* u = std::get_if<uint64_t>(&v.value)) {
    if (*u > hi) return outside();
    return out = *u, true;
  }
  if (auto* d = std::get_if<double>(&v.value)) {
    double r = RoundToEven(*d);
    // A value such as -0.4 rounds to negative zero, which is not below 0, so it is accepted as 0.
    if (!std::isfinite(r) || r < 0 || static_cast<long double>(r) > static_cast<long double>(hi)) return outside();
    return out = static_cast<uint64_t>(r), true;
  }
  if (auto* s = std::get_if<std::string>(&v.value)) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseInteger(*s, negative, magnitude)) return Fail(error, "'" + *s + "' is not a whole number");
    // "-0" is allowed because its magnitude is zero; any other negative text is refused.
    if ((negative && magnitude != 0) || magnitude > hi) return Fail(error, "'" + *s + "' is outside the range of " + target);
    return out = magnitude, true;
  }
  return Fail(error, std::string(CheatValueTypeName(v.type)) + " does not convert to " + target);
}

// t only names the target in the refusal text. Narrowing to Single is left to ConvertCheatValue.
bool ToFloating(const CheatValue& v, CheatValueType t, double& out, std::string* error) {
  if (auto* b = std::get_if<bool>(&v.value)) return out = *b ? 1.0 : 0.0, true;
  if (auto* i = std::get_if<int64_t>(&v.value)) return out = static_cast<double>(*i), true;
  if (auto* u = std::get_if<uint64_t>(&v.value)) return out = static_cast<double>(*u), true;
  if (auto* d = std::get_if<double>(&v.value)) return out = *d, true;
  if (auto* s = std::get_if<std::string>(&v.value)) {
    // ParseFloating may have written out even when it refuses, so out means something only after
    // true.
    if (!ParseFloating(*s, out)) return Fail(error, "'" + *s + "' is not a number");
    return true;
  }
  return Fail(error, std::string(CheatValueTypeName(v.type)) + " does not convert to " + CheatValueTypeName(t));
}

bool ToBoolean(const CheatValue& v, bool& out, std::string* error) {
  if (auto* b = std::get_if<bool>(&v.value)) return out = *b, true;
  if (auto* i = std::get_if<int64_t>(&v.value)) return out = *i != 0, true;
  if (auto* u = std::get_if<uint64_t>(&v.value)) return out = *u != 0, true;
  if (auto* d = std::get_if<double>(&v.value)) return out = *d != 0.0, true;
  if (auto* s = std::get_if<std::string>(&v.value)) {
    // Text must spell the word, in any letter case and with spaces around it allowed. "1" is
    // refused here, although the number 1 converts to true.
    std::string l = Lower(engine::Str::Trim(*s));
    if (l == "true") return out = true, true;
    if (l == "false") return out = false, true;
    return Fail(error, "'" + *s + "' is neither True nor False");
  }
  return Fail(error, std::string(CheatValueTypeName(v.type)) + " does not convert to Boolean");
}

}  // namespace

std::optional<CheatValue> ConvertCheatValue(const CheatValue& value, CheatValueType type, std::string* error) {
  // Tested before the type, so None and String refuse an absent value too; ToText would otherwise
  // turn it into empty text.
  if (value.IsAbsent()) {
    Fail(error, "no value");
    return std::nullopt;
  }
  CheatValue out;
  out.type = type;
  // None accepts any present value and returns it with its own type instead of the target's.
  if (type == CheatValueType::None) return value;
  if (type == CheatValueType::Boolean) {
    bool b = false;
    if (!ToBoolean(value, b, error)) return std::nullopt;
    out.value = b;
  } else if (IsSignedType(type)) {
    int64_t i = 0;
    if (!ToSigned(value, type, i, error)) return std::nullopt;
    out.value = i;
  } else if (IsUnsignedType(type)) {
    uint64_t u = 0;
    if (!ToUnsigned(value, type, u, error)) return std::nullopt;
    out.value = u;
  } else if (IsFloatType(type)) {
    double d = 0.0;
    if (!ToFloating(value, type, d, error)) return std::nullopt;
    // Rounds to the nearest float, so the stored double equals what a float parameter will
    // receive: 0.1 becomes about 0.1000000015.
    if (type == CheatValueType::Single) d = static_cast<double>(static_cast<float>(d));
    out.value = d;
  } else if (type == CheatValueType::String) {
    // Never refuses a present value: even a callback turns into its text form, "Callback".
    out.value = value.ToText();
  } else if (type == value.type) {
    out.value = value.value;  // callbacks, messages, sequences: only as themselves
  } else {
    Fail(error, std::string(CheatValueTypeName(value.type)) + " does not convert to " + CheatValueTypeName(type));
    return std::nullopt;
  }
  return out;
}

// Each type gets the storage that CheatValueAs expects for it. None matches no branch and stays
// absent. A Sequence gets an empty vector rather than a null pointer, because CheatValueAs
// dereferences it.
CheatValue DefaultCheatValue(CheatValueType type) {
  CheatValue v;
  v.type = type;
  if (type == CheatValueType::Boolean) v.value = false;
  else if (IsSignedType(type)) v.value = int64_t{0};
  else if (IsUnsignedType(type)) v.value = uint64_t{0};
  else if (IsFloatType(type)) v.value = 0.0;
  else if (type == CheatValueType::String) v.value = std::string();
  else if (type == CheatValueType::Callback) v.value = CheatCallback{};
  else if (type == CheatValueType::Message) v.value = CheatMessageData{};
  else if (type == CheatValueType::Sequence) v.value = std::make_shared<const CheatSequence>();
  return v;
}

}  // namespace ZarvoApp::Cheats::Api
