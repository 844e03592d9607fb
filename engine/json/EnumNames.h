#pragma once
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/ForEachMacro.h"

// Member names for enumerations, declared next to the enum:
//
//   enum class FormationSlots { None = -1, Slot01 = 0, Slot02, Slot03, Slot04 };
//   ENGINE_ENUM(FormationSlots, None, Slot01, Slot02, Slot03, Slot04)
//
// The macro goes at namespace scope in the enum's namespace (also for an enum nested in a class: name it
// `Outer::Inner`). Listing order is the iteration order; the first name listed for a value is its name.
// A member whose name cannot be its C++ spelling (a keyword or a macro such as NULL) is listed as a pair of
// its C++ spelling and its name, which is then the only name it is written, read and shown by:
//
//   enum class DamageTypes { NULL_ = 0, PHYSICAL = 1 };
//   ENGINE_ENUM(DamageTypes, (NULL_, "NULL"), PHYSICAL)
#define ENGINE_ENUM(Type, ...)                                                                             \
  [[maybe_unused]] inline ::std::span<const ::engine::EnumEntry<Type>> EngineEnumEntries(Type) {           \
    static constexpr ::engine::EnumEntry<Type> kEntries[] = {                                              \
        ENGINE_PP_FOR_EACH(ENGINE_ENUM_ENTRY_, Type, __VA_ARGS__)};                                        \
    return kEntries;                                                                                       \
  }
// An entry is either a bare member (named by its spelling) or a parenthesised (member, "name") pair.
#define ENGINE_ENUM_ENTRY_(Type, item) ENGINE_ENUM_CAT_(ENGINE_ENUM_ENTRY_, ENGINE_ENUM_IS_PAIR_(item))(Type, item)
#define ENGINE_ENUM_ENTRY_0(Type, name) ::engine::EnumEntry<Type>{Type::name, #name}
#define ENGINE_ENUM_ENTRY_1(Type, pair) \
  ::engine::EnumEntry<Type>{Type::ENGINE_ENUM_PAIR_MEMBER_ pair, ENGINE_ENUM_PAIR_NAME_ pair}
#define ENGINE_ENUM_PAIR_MEMBER_(member, name) member
#define ENGINE_ENUM_PAIR_NAME_(member, name) name
#define ENGINE_ENUM_CAT_(a, b) ENGINE_ENUM_CAT_I_(a, b)
#define ENGINE_ENUM_CAT_I_(a, b) a##b
#define ENGINE_ENUM_IS_PAIR_(item) ENGINE_ENUM_SECOND_(ENGINE_ENUM_PROBE_ item, 0, ~)
#define ENGINE_ENUM_PROBE_(...) ~, 1
#define ENGINE_ENUM_SECOND_(...) ENGINE_ENUM_SECOND_I_(__VA_ARGS__)
#define ENGINE_ENUM_SECOND_I_(a, b, ...) b

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EngineEnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
}  // namespace detail

// The declared members, in declaration order (empty for an enum without ENGINE_ENUM).
template <class E>
std::span<const EnumEntry<E>> EnumEntries() {
  static_assert(std::is_enum_v<E>);
  if constexpr (NamedEnum<E>) {
    return EngineEnumEntries(E{});
  } else {
    return {};
  }
}

template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EnumEntries<E>()) values.push_back(entry.value);
  return values;
}

// The member name of `value`, or an empty view when it has none.
template <class E>
std::string_view EnumName(E value) {
  for (const auto& entry : EnumEntries<E>())
    if (entry.value == value) return entry.name;
  return {};
}

template <class E>
bool IsEnumDefined(E value) {
  return !EnumName(value).empty();
}

// The member name, or the decimal value when the value has no name (as the platform's enum ToString does).
template <class E>
std::string EnumToString(E value) {
  if (const auto name = EnumName(value); !name.empty()) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Finds a member by name (exactly, or ignoring ASCII letter case when asked; an exact match wins).
template <class E>
bool FindEnumByName(std::string_view name, E& out, bool ignoreCase) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.name == name) {
      out = entry.value;
      return true;
    }
  }
  if (!ignoreCase) return false;
  for (const auto& entry : EnumEntries<E>()) {
    if (detail::EqualsIgnoreCase(entry.name, name)) {
      out = entry.value;
      return true;
    }
  }
  return false;
}

// Like the platform's enum parse: surrounding white space is ignored; a decimal number (with an optional
// sign) is accepted as the value even when no member has it, as long as it fits the underlying type;
// otherwise the text must be a member name. `out` is changed only on success.
template <class E>
bool TryParseEnum(std::string_view text, E& out, bool ignoreCase = false) {
  static_assert(std::is_enum_v<E>);
  using U = std::underlying_type_t<E>;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    if (first == '+') text.remove_prefix(1);
    U value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = static_cast<E>(value);
    return true;
  }
  return FindEnumByName(text, out, ignoreCase);
}

}  // namespace engine
