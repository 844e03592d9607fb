#pragma once
// The value rules of the system's JSON: how each C++ type is written and read. Records (JsonRecord.h) and
// polymorphic families (JsonPolymorphic.h) build on these; include engine/json/Json.h to use them.
//
// Extension points:
//  - a whole type: specialise `engine::json::Codec<T>` with
//      static void Write(Writer&, const T&, const MemberOptions&);
//      static bool Read(const Value&, T&, ReadContext&, const MemberOptions&);   // false after ctx.Fail(...)
//    (and `static constexpr bool kAcceptsNull = true;` when a JSON null means something to it);
//  - a type that is a JSON number of any size (a big integer): specialise `engine::json::NumberText<T>` with
//      static std::string ToText(const T&);                    // the exact digits, e.g. "-1180591620717411303424"
//      static bool FromText(std::string_view text, T& out);    // the number's exact text as it was read
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/EnumNames.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"
#include "engine/time/DateTime.h"

namespace engine::json {

// Per-member options, set on a member's mapping and passed down to the values inside it (list items, map
// values, optional values), but not into nested records.
struct MemberOptions {
  bool enumAsName = false;  // write enum values as their member names instead of numbers
};

// Collects the first read error and the path to it ("$.currencies[0].amount: ...").
class ReadContext {
 public:
  bool Fail(std::string message) {
    message_ = std::move(message);
    path_.clear();
    return false;
  }
  // Called while a failure unwinds, innermost segment first.
  void AtKey(std::string_view key) {
    std::string segment = ".";
    segment += key;
    path_.push_back(std::move(segment));
  }
  void AtIndex(size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }
  std::string Message() const {
    std::string out = "$";
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) out += *it;
    return out + ": " + message_;
  }
  // A map entry whose key the key's enumeration does not know (a newer version's member) is left out, not fatal.
  void SkipKey(std::string key) { skippedKeys_.push_back(std::move(key)); }
  const std::vector<std::string>& SkippedKeys() const { return skippedKeys_; }

 private:
  std::string message_;
  std::vector<std::string> path_;
  std::vector<std::string> skippedKeys_;
};

// Logs one warning per key a read left out (ReadContext::SkipKey).
void LogSkippedKeys(const ReadContext& ctx);

template <class T>
struct Codec;  // specialised below for each supported kind of type

template <class T>
struct NumberText;  // see the header comment

// A JSON number kept as its exact text, for code that wants the digits (e.g. to build a big integer).
struct RawNumber {
  std::string text = "0";
  bool operator==(const RawNumber&) const = default;
};

template <class Base>
class PolymorphicRegistry;  // JsonPolymorphic.h

namespace detail {

inline const char* Describe(const Value& v) {
  switch (v.Type()) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return "a boolean";
    case ValueType::Number: return "a number";
    case ValueType::String: return "a string";
    case ValueType::Array: return "an array";
    case ValueType::Object: return "an object";
  }
  return "?";
}

template <class T>
std::string IntegerName() {
  return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
}

template <class T>
constexpr bool kIsJsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                                !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                                !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T>
bool ReadInteger(const Value& v, T& out, ReadContext& ctx) {
  if (!v.IsNumber()) return ctx.Fail("expected an integer (" + IntegerName<T>() + "), got " + Describe(v));
  const auto outOfRange = [&] {
    return ctx.Fail("value " + v.NumberText() + " is out of range for " + IntegerName<T>());
  };
  switch (v.Kind()) {
    case NumberKind::Int:
      if (!std::in_range<T>(v.IntValue())) return outOfRange();
      out = static_cast<T>(v.IntValue());
      return true;
    case NumberKind::UInt:
      if (!std::in_range<T>(v.UIntValue())) return outOfRange();
      out = static_cast<T>(v.UIntValue());
      return true;
    case NumberKind::Big: return outOfRange();
    case NumberKind::Float: {
      const double d = v.DoubleValue();
      if (!std::isfinite(d) || std::trunc(d) != d) return ctx.Fail(v.NumberText() + " is not an integer");
      constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
      constexpr double hi = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;  // max + 1, exact
      if (d < lo || d >= hi) return outOfRange();
      out = static_cast<T>(d);
      return true;
    }
  }
  return false;
}

template <class F>
bool ReadFloating(const Value& v, F& out, ReadContext& ctx) {
  const char* name = std::is_same_v<F, float> ? "float" : "double";
  if (v.IsString()) {
    const auto& s = v.StringValue();
    if (s == "NaN") {
      out = std::numeric_limits<F>::quiet_NaN();
    } else if (s == "Infinity") {
      out = std::numeric_limits<F>::infinity();
    } else if (s == "-Infinity") {
      out = -std::numeric_limits<F>::infinity();
    } else {
      return ctx.Fail(std::string("expected a number (") + name + "), got the string \"" + s.substr(0, 64) + "\"");
    }
    return true;
  }
  if (!v.IsNumber()) return ctx.Fail(std::string("expected a number (") + name + "), got " + Describe(v));
  switch (v.Kind()) {
    case NumberKind::Int: out = static_cast<F>(v.IntValue()); return true;
    case NumberKind::UInt: out = static_cast<F>(v.UIntValue()); return true;
    case NumberKind::Float:
    case NumberKind::Big: {
      if constexpr (std::is_same_v<F, double>) {
        out = v.DoubleValue();
      } else {
        // From the text, not through the double: one rounding, not two.
        const std::string text = v.NumberText();
        F value{};
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc::result_out_of_range) {
          if (std::fabs(v.DoubleValue()) >= 1.0) return ctx.Fail("value " + text + " is out of range for float");
          value = std::signbit(v.DoubleValue()) ? -F(0) : F(0);  // underflow reads as zero
        }
        out = value;
      }
      if (!std::isfinite(out)) return ctx.Fail("value " + v.NumberText() + " is out of range for " + name);
      return true;
    }
  }
  return false;
}

// Map keys: strings as they are, integers in decimal, enums by member name (or decimal when unnamed).
template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return EnumToString(key);
  } else {
    static_assert(kIsJsonInteger<K>, "map keys must be strings, integers or enums");
    return std::to_string(key);
  }
}

template <class I>
bool ParseDecimal(std::string_view text, I& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

template <class K>
bool KeyFromText(const std::string& text, K& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<K, std::string>) {
    out = text;
    return true;
  } else if constexpr (std::is_enum_v<K>) {
    if (FindEnumByName(text, out, true)) return true;
    std::underlying_type_t<K> raw{};
    if (ParseDecimal(text, raw)) {
      out = static_cast<K>(raw);
      return true;
    }
    return ctx.Fail("'" + text.substr(0, 64) + "' is neither a member name nor a number of the key's enumeration");
  } else {
    if (ParseDecimal(text, out)) return true;
    return ctx.Fail("key '" + text.substr(0, 64) + "' is not an integer of type " + IntegerName<K>());
  }
}

template <class T>
concept Nullable = requires { Codec<T>::kAcceptsNull; } && Codec<T>::kAcceptsNull;

template <class T>
concept PolymorphicFamily = requires { EngineJsonFamilyKey(std::type_identity<T>{}); };

}  // namespace detail

template <class T>
concept HasCodec = requires { sizeof(Codec<T>); };

template <class T>
void WriteValue(Writer& w, const T& value, const MemberOptions& options = {}) {
  static_assert(HasCodec<T>,
                "no JSON mapping for this type: declare ENGINE_JSON(...) right after it, or specialise "
                "engine::json::Codec / engine::json::NumberText");
  Codec<T>::Write(w, value, options);
}

// Reads `v` into `out`. A null read into a type that cannot be null leaves `out` as it was (its default).
template <class T>
bool ReadValue(const Value& v, T& out, ReadContext& ctx, const MemberOptions& options = {}) {
  static_assert(HasCodec<T>,
                "no JSON mapping for this type: declare ENGINE_JSON(...) right after it, or specialise "
                "engine::json::Codec / engine::json::NumberText");
  if constexpr (!detail::Nullable<T>) {
    if (v.IsNull()) return true;
  }
  return Codec<T>::Read(v, out, ctx, options);
}

// ---- scalars ----

template <>
struct Codec<bool> {
  static void Write(Writer& w, bool v, const MemberOptions&) { w.Bool(v); }
  static bool Read(const Value& v, bool& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsBool()) return ctx.Fail(std::string("expected a boolean, got ") + detail::Describe(v));
    out = v.BoolValue();
    return true;
  }
};

template <class T>
  requires detail::kIsJsonInteger<T>
struct Codec<T> {
  static void Write(Writer& w, T v, const MemberOptions&) {
    if constexpr (std::is_signed_v<T>) {
      w.Int(v);
    } else {
      w.UInt(v);
    }
  }
  static bool Read(const Value& v, T& out, ReadContext& ctx, const MemberOptions&) {
    return detail::ReadInteger(v, out, ctx);
  }
};

template <class T>
  requires std::is_same_v<T, float> || std::is_same_v<T, double>
struct Codec<T> {
  static void Write(Writer& w, T v, const MemberOptions&) {
    if constexpr (std::is_same_v<T, float>) {
      w.Float(v);
    } else {
      w.Double(v);
    }
  }
  static bool Read(const Value& v, T& out, ReadContext& ctx, const MemberOptions&) {
    return detail::ReadFloating(v, out, ctx);
  }
};

template <>
struct Codec<std::string> {
  static void Write(Writer& w, const std::string& v, const MemberOptions&) { w.String(v); }
  static bool Read(const Value& v, std::string& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsString()) return ctx.Fail(std::string("expected a string, got ") + detail::Describe(v));
    out = v.StringValue();
    return true;
  }
};

// Enums: written as their number (or member name with MemberOptions::enumAsName); read from a number or
// from a member name, ignoring letter case (a number in a string is accepted too).
template <class E>
  requires std::is_enum_v<E>
struct Codec<E> {
  using U = std::underlying_type_t<E>;
  static void Write(Writer& w, E v, const MemberOptions& options) {
    if (options.enumAsName) {
      if (const auto name = EnumName(v); !name.empty()) {
        w.String(name);
        return;
      }
    }
    Codec<U>::Write(w, static_cast<U>(v), options);
  }
  static bool Read(const Value& v, E& out, ReadContext& ctx, const MemberOptions&) {
    if (v.IsString()) {
      if (TryParseEnum(v.StringValue(), out, true)) return true;
      return ctx.Fail("'" + v.StringValue().substr(0, 64) + "' is not a member of the enumeration");
    }
    if (!v.IsNumber()) return ctx.Fail(std::string("expected an enumeration value, got ") + detail::Describe(v));
    U raw{};
    if (!detail::ReadInteger(v, raw, ctx)) return false;
    out = static_cast<E>(raw);
    return true;
  }
};

template <>
struct Codec<DateTime> {
  static void Write(Writer& w, const DateTime& v, const MemberOptions&) { w.String(v.ToString()); }
  static bool Read(const Value& v, DateTime& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsString()) return ctx.Fail(std::string("expected a date-time string, got ") + detail::Describe(v));
    if (DateTime::TryParse(v.StringValue(), out)) return true;
    return ctx.Fail("'" + v.StringValue().substr(0, 64) + "' is not an ISO 8601 date-time");
  }
};

template <>
struct Codec<TimeSpan> {
  static void Write(Writer& w, const TimeSpan& v, const MemberOptions&) { w.String(v.ToString()); }
  static bool Read(const Value& v, TimeSpan& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsString()) return ctx.Fail(std::string("expected a time span string, got ") + detail::Describe(v));
    if (TimeSpan::TryParse(v.StringValue(), out)) return true;
    return ctx.Fail("'" + v.StringValue().substr(0, 64) + "' is not a time span");
  }
};

// The DOM itself: a member of type Value keeps that part of the document as it is (for loose reading).
template <>
struct Codec<Value> {
  static constexpr bool kAcceptsNull = true;
  static void Write(Writer& w, const Value& v, const MemberOptions&) { w.Write(v); }
  static bool Read(const Value& v, Value& out, ReadContext&, const MemberOptions&) {
    out = v;
    return true;
  }
};

template <>
struct Codec<RawNumber> {
  static void Write(Writer& w, const RawNumber& v, const MemberOptions&) { w.Number(v.text); }
  static bool Read(const Value& v, RawNumber& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsNumber()) return ctx.Fail(std::string("expected a number, got ") + detail::Describe(v));
    out.text = v.NumberText();
    return true;
  }
};

template <class T>
  requires requires(const T& c, T& m, std::string_view s) {
    { NumberText<T>::ToText(c) } -> std::convertible_to<std::string>;
    { NumberText<T>::FromText(s, m) } -> std::same_as<bool>;
  }
struct Codec<T> {
  static void Write(Writer& w, const T& v, const MemberOptions&) { w.Number(NumberText<T>::ToText(v)); }
  static bool Read(const Value& v, T& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsNumber()) return ctx.Fail(std::string("expected a number, got ") + detail::Describe(v));
    const std::string text = v.NumberText();
    if (NumberText<T>::FromText(text, out)) return true;
    return ctx.Fail("'" + text.substr(0, 64) + "' is not a valid value here");
  }
};

// ---- nullable wrappers ----

template <class T>
struct Codec<std::optional<T>> {
  static constexpr bool kAcceptsNull = true;
  static void Write(Writer& w, const std::optional<T>& v, const MemberOptions& options) {
    if (v) {
      WriteValue(w, *v, options);
    } else {
      w.Null();
    }
  }
  static bool Read(const Value& v, std::optional<T>& out, ReadContext& ctx, const MemberOptions& options) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    std::optional<T> value{std::in_place};
    if (!ReadValue(v, *value, ctx, options)) return false;
    out = std::move(value);
    return true;
  }
};

namespace detail {
template <class Ptr, class T>
struct PointerCodec {
  static constexpr bool kAcceptsNull = true;
  static void Write(Writer& w, const Ptr& p, const MemberOptions& options) {
    if (!p) {
      w.Null();
    } else if constexpr (PolymorphicFamily<T>) {
      PolymorphicRegistry<T>::Instance().Write(w, *p);
    } else {
      WriteValue(w, *p, options);
    }
  }
  static bool Read(const Value& v, Ptr& out, ReadContext& ctx, const MemberOptions& options) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    if constexpr (PolymorphicFamily<T>) {
      std::unique_ptr<T> made;
      if (!PolymorphicRegistry<T>::Instance().Read(v, made, ctx)) return false;
      out = std::move(made);
    } else {
      auto made = std::make_unique<T>();
      if (!ReadValue(v, *made, ctx, options)) return false;
      out = std::move(made);
    }
    return true;
  }
};
}  // namespace detail

// A null pointer is JSON null; a read makes a new object (of the registered kind for a polymorphic family).
template <class T>
struct Codec<std::unique_ptr<T>> : detail::PointerCodec<std::unique_ptr<T>, T> {};
template <class T>
struct Codec<std::shared_ptr<T>> : detail::PointerCodec<std::shared_ptr<T>, T> {};

// ---- containers ----

// Lists are replaced by what the text holds.
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static void Write(Writer& w, const std::vector<T, A>& v, const MemberOptions& options) {
    w.BeginArray();
    for (const auto& item : v) WriteValue<T>(w, item, options);
    w.EndArray();
  }
  static bool Read(const Value& v, std::vector<T, A>& out, ReadContext& ctx, const MemberOptions& options) {
    if (!v.IsArray()) return ctx.Fail(std::string("expected an array, got ") + detail::Describe(v));
    std::vector<T, A> result;
    result.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      bool ok;
      if constexpr (std::is_same_v<T, bool>) {
        bool item = false;
        ok = ReadValue(v[i], item, ctx, options);
        result.push_back(item);
      } else {
        ok = ReadValue(v[i], result.emplace_back(), ctx, options);
      }
      if (!ok) {
        ctx.AtIndex(i);
        return false;
      }
    }
    out = std::move(result);
    return true;
  }
};

// Fixed arrays: items beyond the text's keep their defaults; more items than the array holds is an error.
template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Write(Writer& w, const std::array<T, N>& v, const MemberOptions& options) {
    w.BeginArray();
    for (const auto& item : v) WriteValue(w, item, options);
    w.EndArray();
  }
  static bool Read(const Value& v, std::array<T, N>& out, ReadContext& ctx, const MemberOptions& options) {
    if (!v.IsArray()) return ctx.Fail(std::string("expected an array, got ") + detail::Describe(v));
    if (v.Size() > N) return ctx.Fail("expected at most " + std::to_string(N) + " items, got " + std::to_string(v.Size()));
    for (size_t i = 0; i < v.Size(); ++i) {
      if (!ReadValue(v[i], out[i], ctx, options)) {
        ctx.AtIndex(i);
        return false;
      }
    }
    return true;
  }
};

namespace detail {
// Maps are JSON objects keyed by the key's text. A read stores each member into the existing map by key
// (an existing key is overwritten; keys the text does not name stay).
template <class M>
struct MapCodec {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static void Write(Writer& w, const M& m, const MemberOptions& options) {
    w.BeginObject();
    for (const auto& [key, value] : m) {
      w.Key(KeyText(key));
      WriteValue(w, value, options);
    }
    w.EndObject();
  }
  static bool Read(const Value& v, M& out, ReadContext& ctx, const MemberOptions& options) {
    if (!v.IsObject()) return ctx.Fail(std::string("expected an object (a map), got ") + Describe(v));
    for (size_t i = 0; i < v.Size(); ++i) {
      K key{};
      V value{};
      if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> raw{};
        if (!FindEnumByName(v.Keys()[i], key, true) && !ParseDecimal(v.Keys()[i], raw)) {
          ctx.SkipKey(v.Keys()[i].substr(0, 64));
          continue;
        }
      }
      if (!KeyFromText(v.Keys()[i], key, ctx) || !ReadValue(v.Items()[i], value, ctx, options)) {
        ctx.AtKey(v.Keys()[i]);
        return false;
      }
      out.insert_or_assign(std::move(key), std::move(value));
    }
    return true;
  }
};
}  // namespace detail

template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Codec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>> {};

}  // namespace engine::json
